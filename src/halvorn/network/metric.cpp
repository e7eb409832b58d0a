#include "halvorn/network/metric.h"

#include "halvorn/network/rest_api.h"
#include "halvorn/network/services_settings.h"

#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string Metric_GetCounter::Request(const std::optional<std::string>& key, const std::optional<std::string>& token) {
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
    using Hub = Events::Metric_GetCounterEvent;
    auto answer = Read<Metric_GetCounter>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::GetCounter, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    if (answer.data.status == "ERROR") {
        response.eventStatus = ResultStatus::Error;
    } else {
        response.eventStatus = ResultStatus::Ok;
        response.key = answer.data.key;
        response.count = answer.data.count;
    }
    Hub::InvokeEvent(Hub::Type::GetCounter, std::move(response));
}

engine::Routine Metric::IncrementCounterRoutine(std::string json) {
    using Hub = Events::Metric_IncrementCounterEvent;
    auto answer = Read<Metric_IncrementCounter>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::IncrementCounter, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    response.eventStatus = answer.data.status == "ERROR" ? ResultStatus::Error : ResultStatus::Ok;
    Hub::InvokeEvent(Hub::Type::IncrementCounter, std::move(response));
}

}  // namespace Halvorn::Network
