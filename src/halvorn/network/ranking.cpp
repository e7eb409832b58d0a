#include "halvorn/network/ranking.h"

#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string Ranking_GetRanking::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

std::string Ranking_SaveRank::Request(std::int32_t slotNumber, std::int32_t score,
                                      const std::optional<std::string>& token) {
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
    using Hub = Events::Ranking_GetRankingEvent;
    auto answer = Read<Ranking_GetRanking>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::GetRanking, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    response.eventStatus = answer.data.status == "ERROR" ? ResultStatus::Error : ResultStatus::Ok;
    Hub::InvokeEvent(Hub::Type::GetRanking, std::move(response));
}

engine::Routine Ranking::SaveRankRoutine(std::string json) {
    using Hub = Events::Ranking_SaveRankEvent;
    auto answer = Read<Ranking_SaveRank>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::SaveRank, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "ERROR") {
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
        response.credit = answer.data.credit;
    }
    Hub::InvokeEvent(Hub::Type::SaveRank, std::move(response));
}

}  // namespace Halvorn::Network
