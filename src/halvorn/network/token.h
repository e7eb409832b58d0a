#pragma once
// The token service: the application token every call carries, its state and its end, the
// user's sign-in, and the switch-user tokens that sign the same user in again without a password.
// Each operation writes its session effects into RestAPI before it raises its hub.
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/token_events.h"
#include "halvorn/network/service_base.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Halvorn::Network {

namespace Data {
class Credentials;
}

using Texts = std::vector<std::optional<std::string>>;

namespace Records {
struct Token_TokenOnly {
    std::optional<std::string> token;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"token", &Token_TokenOnly::token}); }
};
struct Token_TokenStatus {
    std::optional<std::string> tokenStatus;
    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"tokenStatus", &Token_TokenStatus::tokenStatus});
    }
};
struct Token_StatusOnly {
    std::optional<std::string> status;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"status", &Token_StatusOnly::status}); }
};

struct Token_CreateTokenRequest {
    std::optional<std::string> appUuid;
    bool posterEnabled = false;
    bool closeButtonEnabled = false;
    bool controllerEnabled = false;
    static constexpr auto Fields() {
        using R = Token_CreateTokenRequest;
        return std::make_tuple(JsonField{"appUuid", &R::appUuid}, JsonField{"posterEnabled", &R::posterEnabled},
                               JsonField{"closeButtonEnabled", &R::closeButtonEnabled},
                               JsonField{"controllerEnabled", &R::controllerEnabled});
    }
};
struct Token_ResponseFlashvars {
    std::optional<std::string> token;
    std::int32_t sessionTicket = 0;
    static constexpr auto Fields() {
        using R = Token_ResponseFlashvars;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"sessionTicket", &R::sessionTicket});
    }
};
struct Token_CreateTokenResponse {
    Token_ResponseFlashvars flashvars;
    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"flashvars", &Token_CreateTokenResponse::flashvars});
    }
};

struct Token_LoginRequest {
    std::optional<std::string> token;
    std::optional<std::string> login;
    std::optional<std::string> password;
    bool loginOnWeb = false;
    static constexpr auto Fields() {
        using R = Token_LoginRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"login", &R::login},
                               JsonField{"password", &R::password}, JsonField{"loginOnWeb", &R::loginOnWeb});
    }
};

struct Token_CreateSwitchUserTokenRequest {
    std::optional<std::string> token;
    std::int32_t secret = 0;
    static constexpr auto Fields() {
        using R = Token_CreateSwitchUserTokenRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"secret", &R::secret});
    }
};
struct Token_ResponseSwitchUserToken {
    std::optional<std::string> login;
    std::int32_t userId = 0;
    std::optional<std::string> token;
    static constexpr auto Fields() {
        using R = Token_ResponseSwitchUserToken;
        return std::make_tuple(JsonField{"login", &R::login}, JsonField{"userId", &R::userId},
                               JsonField{"token", &R::token});
    }
};
struct Token_CreateSwitchUserTokenResponse {
    std::optional<std::string> status;
    Token_ResponseSwitchUserToken switchUserToken;
    static constexpr auto Fields() {
        using R = Token_CreateSwitchUserTokenResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"switchUserToken", &R::switchUserToken});
    }
};

struct Token_ApplySwitchUserTokenRequest {
    std::optional<std::string> token;
    std::optional<std::string> switchUserToken;
    std::int32_t clientIdHash = 0;
    static constexpr auto Fields() {
        using R = Token_ApplySwitchUserTokenRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"switchUserToken", &R::switchUserToken},
                               JsonField{"clientIdHash", &R::clientIdHash});
    }
};

struct Token_UpdateSwitchUserTokensRequest {
    std::optional<std::string> token;
    std::int32_t clientIdHash = 0;
    Texts switchUserTokens;
    static constexpr auto Fields() {
        using R = Token_UpdateSwitchUserTokensRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"clientIdHash", &R::clientIdHash},
                               JsonField{"switchUserTokens", &R::switchUserTokens});
    }
};
struct Token_UpdateSwitchUserTokensResponse {
    std::optional<std::string> status;
    Texts switchUserTokens;
    static constexpr auto Fields() {
        using R = Token_UpdateSwitchUserTokensResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"switchUserTokens", &R::switchUserTokens});
    }
};
}  // namespace Records

struct Token_CreateToken : Envelope<Records::Token_CreateTokenRequest, Records::Token_CreateTokenResponse> {
    using ResponseFlashvars = Records::Token_ResponseFlashvars;
    static constexpr const char* targetURI = "createToken";
    // The three flags are always false.
    static std::string Request(const std::optional<std::string>& uuid);
};

struct Token_GetStatus : Envelope<Records::Token_TokenOnly, Records::Token_TokenStatus> {
    static constexpr const char* targetURI = "getStatus";
    static std::string Request(const std::optional<std::string>& token);
};

struct Token_KillToken : Envelope<Records::Token_TokenOnly, Records::Token_TokenStatus> {
    static constexpr const char* targetURI = "killToken";
    static std::string Request(const std::optional<std::string>& token);
};

struct Token_Login : Envelope<Records::Token_LoginRequest, Records::Token_StatusOnly> {
    static constexpr const char* targetURI = "login";
    static std::string Request(const std::optional<std::string>& token, const std::optional<std::string>& login,
                               const std::optional<std::string>& password, bool loginOnWeb);
};

struct Token_CreateSwitchUserToken
    : Envelope<Records::Token_CreateSwitchUserTokenRequest, Records::Token_CreateSwitchUserTokenResponse> {
    using ResponseSwitchUserToken = Records::Token_ResponseSwitchUserToken;
    static constexpr const char* targetURI = "createSwitchUserToken";
    static std::string Request(const std::optional<std::string>& token, std::int32_t secret);
};

struct Token_ApplySwitchUserToken : Envelope<Records::Token_ApplySwitchUserTokenRequest, Records::Token_StatusOnly> {
    static constexpr const char* targetURI = "applySwitchUserToken";
    static std::string Request(const std::optional<std::string>& token,
                               const std::optional<std::string>& switchUserToken, std::int32_t clientIdHash);
};

struct Token_UpdateSwitchUserTokens
    : Envelope<Records::Token_UpdateSwitchUserTokensRequest, Records::Token_UpdateSwitchUserTokensResponse> {
    static constexpr const char* targetURI = "updateSwitchUserTokens";
    static std::string Request(const std::optional<std::string>& token, std::int32_t clientIdHash,
                               const Texts& switchUserTokens);
};

class Token final : public ServiceBase {
public:
    void CreateToken(std::optional<std::string> uuid);
    void GetStatus(std::optional<std::string> token);
    void KillToken(std::optional<std::string> token);
    // On success the session keeps `credentials` itself, not a copy.
    void Login(std::shared_ptr<Data::Credentials> credentials, std::optional<std::string> token, bool loginOnWeb);
    void CreateSwitchUserToken(std::int32_t secret, std::optional<std::string> token);
    void ApplySwitchUserToken(std::int32_t clientIdHash, std::optional<std::string> switchUserToken,
                              std::optional<std::string> token);
    // Singular, while its records, target and hub are plural.
    void UpdateSwitchUserToken(std::int32_t clientIdHash, Texts switchUserTokens, std::optional<std::string> token);

protected:
    std::string Service() const override { return "Token"; }

private:
    // One flag per text, in order: exactly "ok" is valid.
    static std::vector<bool> TranslateTokensState(const Texts& states);

    engine::Routine CreateTokenRoutine(std::string json);
    engine::Routine GetStatusRoutine(std::string json);
    engine::Routine KillTokenRoutine(std::string json);
    engine::Routine LoginRoutine(std::string json, std::shared_ptr<Data::Credentials> credentials);
    engine::Routine CreateSwitchUserTokenRoutine(std::string json);
    engine::Routine ApplySwitchUserTokenRoutine(std::string json);
    engine::Routine UpdateSwitchUserTokensRoutine(std::string json);
};

}  // namespace Halvorn::Network
