/*
 * Builds the two ranking requests and turns their answers into events. Each public method makes
 * its JSON text before its routine starts; the routine suspends in Exchange, and Raise reports the
 * end on the hub, a transport failure included.
 */
#include "halvorn/network/ranking.h"

#include <utility>

namespace Halvorn::Network {

std::string Ranking_GetRanking::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

std::string Ranking_SaveRank::Request(std::int32_t slotNumber, std::int32_t score,
                                      const std::optional<std::string>& token) {
    // Set by name because time, finished, answer and level have no parameter and must keep the
    // record's defaults in the text sent.
    RequestData data;
    data.token = token;
    data.slotNumber = slotNumber;
    data.score = score;
    return Wrap(targetURI, std::move(data));
}

void Ranking::GetRanking(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetRankingRoutine(Ranking_GetRanking::Request(token)));
}

void Ranking::SaveRank(std::int32_t slotNumber, std::int32_t score, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(SaveRankRoutine(Ranking_SaveRank::Request(slotNumber, score, token)));
}

engine::Routine Ranking::GetRankingRoutine(std::string json) {
    auto answer = Read<Ranking_GetRanking>(co_await Exchange(std::move(json)));
    Raise<Events::Ranking_GetRankingEvent>(answer,
                                           [](auto& response, const auto& data) { TakeStatus(response, data.status); });
}

engine::Routine Ranking::SaveRankRoutine(std::string json) {
    auto answer = Read<Ranking_SaveRank>(co_await Exchange(std::move(json)));
    Raise<Events::Ranking_SaveRankEvent>(answer, [](auto& response, const auto& data) {
        // Credit is copied only on success; after "ERROR" the response keeps its default.
        if (TakeStatus(response, data.status)) response.credit = data.credit;
    });
}

}  // namespace Halvorn::Network
