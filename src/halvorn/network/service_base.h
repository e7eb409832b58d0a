#pragma once
// What the six services share: the network-services switch, the HTTP request of one call, and
// the exchange that sends it and reads the answer.
//
// An operation is a public method that returns nothing: it asks NetworkServicesEnabled, then
// starts its routine, owned by the service's component on the application root. The routine
// reads Read<Record>(co_await Exchange(json)) and hands it to Raise<Hub>, with what the
// operation makes of a readable answer:
//
//   void Ranking::SaveRank(std::int32_t slotNumber, std::int32_t score, std::optional<std::string> token) {
//       if (!NetworkServicesEnabled()) return;
//       StartRoutine(SaveRankRoutine(Ranking_SaveRank::Request(slotNumber, score, token)));
//   }
//   engine::Routine Ranking::SaveRankRoutine(std::string json) {
//       auto answer = Read<Ranking_SaveRank>(co_await Exchange(std::move(json)));
//       Raise<Events::Ranking_SaveRankEvent>(answer, [](auto& response, const auto& data) {
//           if (TakeStatus(response, data.status)) response.credit = data.credit;
//       });
//   }
#include "engine/http_transport.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "halvorn/network/events/network_event.h"
#include "halvorn/network/json_record.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

    // Raises the outcome of one exchange on the operation's hub. A network or HTTP error, or an
    // answer that could not be read, is raised as such; a readable answer goes to
    // `decide(response, data)`, which sets the status, applies the operation's session effects and
    // copies its result values, in that order. A value `decide` cannot use is thrown as a
    // JsonReadError: one error line, and the call is raised as not understood (effects already
    // made stay). `networkErrorText` is the operation's words for a network error.
    template <class Hub, class Record, class Decide>
    void Raise(Exchanged<Record>& answer, Decide&& decide, std::string_view networkErrorText = "Network error") const;

    // The outcome most operations read from their answer's status text: "ERROR" alone fails.
    // True when the call succeeded.
    template <class Response>
    static bool TakeStatus(Response& response, const std::optional<std::string>& status);

    // No answer to read: the connection failed, or the gateway answered with an HTTP error.
    static bool TransportFailed(ExchangeOutcome outcome) {
        return outcome == ExchangeOutcome::NetworkError || outcome == ExchangeOutcome::HttpError;
    }

private:
    std::string service;
};

namespace detail {

// The part of a hub response that the outcome fills: the common base, or the server time's
// record itself, whose four stand in another order. One filler for all the records that share
// the base.
template <class Response>
using OutcomeFields =
    std::conditional_t<std::derived_from<Response, Events::ResultFields>, Events::ResultFields, Response>;

// Sets `error` and `code` from the transport and, for an exchange that did not end in a readable
// answer, its event status and status text. False for a readable answer, which its operation
// decides.
template <class Fields>
bool Conclude(Fields& response, const engine::HttpResponse& http, ExchangeOutcome outcome,
              std::string_view networkErrorText) {
    using Events::ResultStatus;
    if (!http.errorText.empty()) response.error = http.errorText;
    response.code = http.code;
    switch (outcome) {
        case ExchangeOutcome::NetworkError:
            response.eventStatus = ResultStatus::NetworkError;
            response.status = std::string(networkErrorText);
            return true;
        case ExchangeOutcome::HttpError:
            response.eventStatus = ResultStatus::HttpError;
            response.status = "Http error";
            return true;
        case ExchangeOutcome::NotUnderstood:
            response.eventStatus = ResultStatus::Error;
            response.status = std::string(kAnswerNotUnderstood);
            return true;
        case ExchangeOutcome::Answered:
            break;
    }
    return false;
}

}  // namespace detail

template <class Hub, class Record, class Decide>
void ServiceBase::Raise(Exchanged<Record>& answer, Decide&& decide, std::string_view networkErrorText) const {
    using Response = typename Hub::Response;
    using Fields = detail::OutcomeFields<Response>;
    Response response;
    if (!detail::Conclude<Fields>(response, answer.http, answer.outcome, networkErrorText)) {
        try {
            decide(response, answer.data);
        } catch (const JsonReadError& unusable) {
            LogNotUnderstood(Record::targetURI, unusable.what());
            response = Response{};
            detail::Conclude<Fields>(response, answer.http, ExchangeOutcome::NotUnderstood, networkErrorText);
        }
    }
    // A service hub carries one type, its operation, numbered 0.
    Hub::InvokeEvent(typename Hub::Type{}, std::move(response));
}

template <class Response>
bool ServiceBase::TakeStatus(Response& response, const std::optional<std::string>& status) {
    response.status = status;
    const bool ok = status != "ERROR";
    response.eventStatus = ok ? Events::ResultStatus::Ok : Events::ResultStatus::Error;
    return ok;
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
