#pragma once
// The counter service: reading a named counter, and counting it up with a signature made from
// the session ticket, so that the gateway can tell an increment of this session from a forged one.
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/metric_events.h"
#include "halvorn/network/service_base.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Halvorn::Network {

namespace Records {
struct Metric_GetCounterRequest {
    std::optional<std::string> token;
    std::optional<std::string> key;
    static constexpr auto Fields() {
        using R = Metric_GetCounterRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"key", &R::key});
    }
};
struct Metric_GetCounterResponse {
    std::optional<std::string> status;
    std::optional<std::string> key;
    std::int32_t count = 0;
    static constexpr auto Fields() {
        using R = Metric_GetCounterResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"key", &R::key},
                               JsonField{"count", &R::count});
    }
};
// The token stands last here, unlike everywhere else.
struct Metric_IncrementCounterRequest {
    std::optional<std::string> key;
    std::int32_t increment = 0;
    std::int32_t signature = 0;
    std::optional<std::string> token;
    static constexpr auto Fields() {
        using R = Metric_IncrementCounterRequest;
        return std::make_tuple(JsonField{"key", &R::key}, JsonField{"increment", &R::increment},
                               JsonField{"signature", &R::signature}, JsonField{"token", &R::token});
    }
};
// `code` is read and goes no further.
struct Metric_IncrementCounterResponse {
    std::optional<std::string> status;
    std::optional<std::string> code;
    static constexpr auto Fields() {
        using R = Metric_IncrementCounterResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"code", &R::code});
    }
};
}  // namespace Records

struct Metric_GetCounter : Envelope<Records::Metric_GetCounterRequest, Records::Metric_GetCounterResponse> {
    static constexpr const char* targetURI = "getCounter";
    static std::string Request(const std::optional<std::string>& key, const std::optional<std::string>& token);
};

struct Metric_IncrementCounter
    : Envelope<Records::Metric_IncrementCounterRequest, Records::Metric_IncrementCounterResponse> {
    static constexpr const char* targetURI = "incrementCounter";
    static std::string Request(const std::optional<std::string>& key, std::int32_t increment, std::int32_t signature,
                               const std::optional<std::string>& token);
};

class Metric final : public ServiceBase {
public:
    void GetCounter(std::optional<std::string> key, std::optional<std::string> token);
    // Signed with the session ticket as it is at this call.
    void IncrementCounter(std::optional<std::string> key, std::int32_t increment, std::optional<std::string> token);

    // The ticket exclusive-or the counter signature constant, plus the increment, wrapping in 32 bits.
    static std::int32_t Signature(std::int32_t sessionTicket, std::int32_t increment);

protected:
    std::string Service() const override { return "Metric"; }

private:
    engine::Routine GetCounterRoutine(std::string json);
    engine::Routine IncrementCounterRoutine(std::string json);
};

}  // namespace Halvorn::Network
