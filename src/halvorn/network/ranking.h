/*
 * Ties together the wire form and the calls of the ranking service. Records give the JSON keys
 * through Fields(), the two Envelope types pair a request record with a response record under a
 * target name, and Ranking, a component, sends them and raises the answers as events. A member
 * left out of Fields() is neither written nor read, so a member and its entry there must be added
 * together.
 */
#pragma once
// The ranking service: saving a score into a ranking slot, and asking for the ranking (whose
// answer carries only its status).
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/ranking_events.h"
#include "halvorn/network/service_base.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Halvorn::Network {

namespace Records {
struct Ranking_TokenOnly {
    std::optional<std::string> token;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"token", &Ranking_TokenOnly::token}); }
};
// A missing or null status stays without value, which TakeStatus counts as success, since only
// "ERROR" fails.
struct Ranking_StatusOnly {
    std::optional<std::string> status;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"status", &Ranking_StatusOnly::status}); }
};
struct Ranking_SaveRankRequest {
    std::optional<std::string> token;
    std::int32_t slotNumber = 0;
    std::int32_t score = 0;
    // Never set by the client, always sent with these values.
    std::int32_t time = 0;
    bool finished = false;
    std::optional<std::string> answer;
    std::int32_t level = 0;
    // The order here is the key order sent: slot 2 with score 500 gives the token, then
    // "slotNumber":2,"score":500,"time":0,"finished":false,"answer":null,"level":0.
    static constexpr auto Fields() {
        using R = Ranking_SaveRankRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"slotNumber", &R::slotNumber},
                               JsonField{"score", &R::score}, JsonField{"time", &R::time},
                               JsonField{"finished", &R::finished}, JsonField{"answer", &R::answer},
                               JsonField{"level", &R::level});
    }
};
struct Ranking_SaveRankResponse {
    std::optional<std::string> status;
    // A credit above 2147483647 does not fit, so the whole answer is raised as not understood.
    std::int32_t credit = 0;
    static constexpr auto Fields() {
        using R = Ranking_SaveRankResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"credit", &R::credit});
    }
};
}  // namespace Records

struct Ranking_GetRanking : Envelope<Records::Ranking_TokenOnly, Records::Ranking_StatusOnly> {
    static constexpr const char* targetURI = "getRanking";
    static std::string Request(const std::optional<std::string>& token);
};

struct Ranking_SaveRank : Envelope<Records::Ranking_SaveRankRequest, Records::Ranking_SaveRankResponse> {
    static constexpr const char* targetURI = "saveRank";
    static std::string Request(std::int32_t slotNumber, std::int32_t score, const std::optional<std::string>& token);
};

class Ranking final : public ServiceBase {
public:
    void GetRanking(std::optional<std::string> token);
    void SaveRank(std::int32_t slotNumber, std::int32_t score, std::optional<std::string> token);

protected:
    std::string Service() const override { return "Ranking"; }

private:
    // The text is taken by value so that the coroutine owns it while suspended; a reference to the
    // caller's temporary would dangle.
    engine::Routine GetRankingRoutine(std::string json);
    engine::Routine SaveRankRoutine(std::string json);
};

}  // namespace Halvorn::Network
