#pragma once
// Result hubs of the service calls. The ranking: reading it and saving a rank.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct Ranking_GetRanking : OnRootWarned {
    enum class Type : std::int32_t { GetRanking = 0 };
    struct Response : ResultFields {};
};
struct Ranking_SaveRank : OnRootWarned {
    enum class Type : std::int32_t { SaveRank = 0 };
    struct Response : ResultFields {
        std::int32_t credit = 0;
    };
};
}  // namespace Shapes

class Ranking_GetRankingEvent final
    : public Halvorn::Events::EventHub<Ranking_GetRankingEvent, Shapes::Ranking_GetRanking> {};
class Ranking_SaveRankEvent final : public Halvorn::Events::EventHub<Ranking_SaveRankEvent, Shapes::Ranking_SaveRank> {
};

}  // namespace Halvorn::Network::Events
