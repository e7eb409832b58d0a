#pragma once
// What the six services share: the network-services switch, the HTTP request of one call, and
// the exchange that sends it and reads the answer.
//
// An operation is a public method that returns nothing: it asks NetworkServicesEnabled, then
// starts its routine, owned by the service's component on the application root. The routine
// reads Read<Record>(co_await Exchange(json)), decides the outcome, applies its session effects
// and raises its hub's response, in that order:
//
//   void AppConfig::GetAppConfig(std::optional<std::string> token) {
//       if (!NetworkServicesEnabled()) return;
//       StartRoutine(GetAppConfigRoutine(AppConfig_GetAppConfig::Request(token)));
//   }
#include "engine/http_transport.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "halvorn/network/events/network_event.h"
#include "halvorn/network/json_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Halvorn::Network {

// The status of an answer the client could not read (not JSON, not the envelope, no body or
// data record, or a value its operation cannot use), raised as an Error after the log line.
inline constexpr std::string_view kAnswerNotUnderstood = "The answer was not understood";

// How one exchange ended, before the operation looks at its data.
enum class ExchangeOutcome { NetworkError, HttpError, Answered, NotUnderstood };

// An exchange as the transport ended it: Answered means an answer with a status below 400, its
// text not yet read.
struct SentExchange {
    ExchangeOutcome outcome = ExchangeOutcome::NetworkError;
    engine::HttpResponse http;
};

template <class Record>
struct Exchanged {
    ExchangeOutcome outcome = ExchangeOutcome::NetworkError;
    engine::HttpResponse http;
    // Answered: the first data record of the first body.
    typename Record::ResponseData data{};
};

class ServiceBase : public engine::Component {
protected:
    // The service's name in the gateway's path; each service answers its own.
    virtual std::string Service() const { return service; }

    // True when the settings record enables network services; otherwise says so (when verbose).
    bool NetworkServicesEnabled() const;

    // POST of the UTF-8 text to the service's path, as application/json.
    engine::HttpRequest Request(std::string jsonRequest) const;

    // Sends the request and tells a network error and an HTTP error from an answer. One coroutine
    // serves every record: only the reading below is made once per record type.
    engine::Task<SentExchange> Exchange(std::string jsonRequest);

    // Reads an answer as the record's envelope. An answer that cannot be read leaves one error
    // line, naming the service, the record's target and what is wrong, and comes back
    // NotUnderstood.
    template <class Record>
    Exchanged<Record> Read(SentExchange sent) const;

    // The error line of an answer that cannot be used; never quotes the answer.
    void LogNotUnderstood(std::string_view target, std::string_view why) const;

    // The common four of a hub response for an exchange that ended in a network or HTTP error, or
    // an answer not understood; nullopt for a readable answer, which the operation decides.
    // `networkErrorText` is the operation's words for a network error.
    template <class Response>
    static std::optional<Response> Failure(const engine::HttpResponse& http, ExchangeOutcome outcome,
                                           std::string_view networkErrorText = "Network error");
    // `error` and `code` of any outcome.
    template <class Response>
    static void Common(Response& response, const engine::HttpResponse& http);

private:
    std::string service;
};

template <class Response>
void ServiceBase::Common(Response& response, const engine::HttpResponse& http) {
    if (!http.errorText.empty()) response.error = http.errorText;
    response.code = http.code;
}

template <class Response>
std::optional<Response> ServiceBase::Failure(const engine::HttpResponse& http, ExchangeOutcome outcome,
                                             std::string_view networkErrorText) {
    using Events::ResultStatus;
    Response response;
    Common(response, http);
    switch (outcome) {
        case ExchangeOutcome::NetworkError:
            response.eventStatus = ResultStatus::NetworkError;
            response.status = std::string(networkErrorText);
            return response;
        case ExchangeOutcome::HttpError:
            response.eventStatus = ResultStatus::HttpError;
            response.status = "Http error";
            return response;
        case ExchangeOutcome::NotUnderstood:
            response.eventStatus = ResultStatus::Error;
            response.status = std::string(kAnswerNotUnderstood);
            return response;
        case ExchangeOutcome::Answered:
            break;
    }
    return std::nullopt;
}

template <class Record>
Exchanged<Record> ServiceBase::Read(SentExchange sent) const {
    Exchanged<Record> result;
    result.outcome = sent.outcome;
    result.http = std::move(sent.http);
    if (result.outcome != ExchangeOutcome::Answered) return result;
    try {
        const auto answer = Record::Response(result.http.body);
        result.data = Record::FirstData(answer);
    } catch (const JsonReadError& e) {
        LogNotUnderstood(Record::targetURI, e.what());
        result.outcome = ExchangeOutcome::NotUnderstood;
    }
    return result;
}

}  // namespace Halvorn::Network
