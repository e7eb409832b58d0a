/*
 * Sends counter reads and increments to the gateway and raises the outcome on the operation's
 * event hub. The public methods wrap the request as JSON text at once and hand it to a routine,
 * which waits for Exchange, lets Read pick out the data record and passes that to Raise. Callers
 * get results only through the hubs, and with network services off no event comes at all.
 */
#include "halvorn/network/metric.h"

#include "halvorn/network/rest_api.h"
#include "halvorn/network/services_settings.h"

#include <utility>

namespace Halvorn::Network {

std::string Metric_GetCounter::Request(const std::optional<std::string>& key, const std::optional<std::string>& token) {
    // Filled by position in the record's order, token before key, the reverse of the parameters;
    // both have one type, so a swap would still compile.
    return Wrap(targetURI, RequestData{token, key});
}

std::string Metric_IncrementCounter::Request(const std::optional<std::string>& key, std::int32_t increment,
                                             std::int32_t signature, const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{key, increment, signature, token});
}

std::int32_t Metric::Signature(std::int32_t sessionTicket, std::int32_t increment) {
    // Unsigned arithmetic wraps by definition; the signed result is its two's-complement reading.
    const auto mixed =
        static_cast<std::uint32_t>(sessionTicket) ^ static_cast<std::uint32_t>(ServicesSettings::CounterSignature());
    // If the exclusive-or gives 0x7FFFFFFF and the increment is 1, the sum 0x80000000 is returned
    // as -2147483648, where a signed addition would overflow.
    return static_cast<std::int32_t>(mixed + static_cast<std::uint32_t>(increment));
}

void Metric::GetCounter(std::optional<std::string> key, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetCounterRoutine(Metric_GetCounter::Request(key, token)));
}

void Metric::IncrementCounter(std::optional<std::string> key, std::int32_t increment,
                              std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    const std::int32_t signature = Signature(RestAPI::SessionTicket(), increment);
    StartRoutine(IncrementCounterRoutine(Metric_IncrementCounter::Request(key, increment, signature, token)));
}

engine::Routine Metric::GetCounterRoutine(std::string json) {
    auto answer = Read<Metric_GetCounter>(co_await Exchange(std::move(json)));
    Raise<Events::Metric_GetCounterEvent>(answer, [](auto& response, const auto& data) {
        // After "ERROR" the key and count keep the response's defaults.
        if (!TakeStatus(response, data.status)) return;
        response.key = data.key;
        response.count = data.count;
    });
}

engine::Routine Metric::IncrementCounterRoutine(std::string json) {
    auto answer = Read<Metric_IncrementCounter>(co_await Exchange(std::move(json)));
    Raise<Events::Metric_IncrementCounterEvent>(
        answer, [](auto& response, const auto& data) { TakeStatus(response, data.status); });
}

}  // namespace Halvorn::Network
