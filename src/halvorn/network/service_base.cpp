/*
 * Gates, builds, sends and sorts the HTTP exchange for a service. An operation asks
 * NetworkServicesEnabled first; its routine then awaits Exchange, which posts what Request built
 * and labels the reply by transport result and status code, leaving the body unread.
 */
#include "halvorn/network/service_base.h"

#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/tools/trace.h"

#include <utility>
#include <vector>

namespace Halvorn::Network {

bool ServiceBase::NetworkServicesEnabled() const {
    const Core::Pomvik* root = Core::Pomvik::Instance();
    // A service lives on the root, so a root without its settings record cannot enable anything.
    const bool enabled = root && root->applicationConfig &&
                         root->applicationConfig->networkServises == RestAPI::NetworkServices::Enabled;
    if (!enabled) Tools::Trace::LogWarning("Network services are disabled!");
    return enabled;
}

engine::HttpRequest ServiceBase::Request(std::string jsonRequest) const {
    std::string url = RestAPI::URL();
    const auto slot = url.find("{0}");
    // Three is the length of "{0}": for ServerStatus, "/rest/{0}/amfJson" becomes
    // "/rest/ServerStatus/amfJson".
    if (slot != std::string::npos) url.replace(slot, 3, Service());
    engine::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = std::move(jsonRequest);
    return request;
}

engine::Task<SentExchange> ServiceBase::Exchange(std::string jsonRequest) {
    SentExchange sent;
    sent.http = co_await GetEngine().Http().Send(Request(std::move(jsonRequest)));
    // The network error is tested first, so the status code counts only when the transport reports
    // none. A code of 399 is still Answered; 400 is an HttpError.
    if (sent.http.networkError) {
        sent.outcome = ExchangeOutcome::NetworkError;
    } else if (sent.http.code >= 400) {
        sent.outcome = ExchangeOutcome::HttpError;
    } else {
        sent.outcome = ExchangeOutcome::Answered;
    }
    co_return sent;
}

void ServiceBase::LogNotUnderstood(std::string_view target, std::string_view why) const {
    engine::Debug::LogError(Service() + "." + std::string(target) +
                            ": the answer could not be read: " + std::string(why));
}

}  // namespace Halvorn::Network
