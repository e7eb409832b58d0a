/*
 * Declares the hubs for the session token's life and for switching users. Each event class passes
 * itself and its shape to EventHub, and the shape settles the response type and how a missing host
 * is reported. Login, status and ending use PlatformWarning; creating a token and the three
 * switch-user operations use TraceWarning.
 */
#pragma once
// Result hubs of the service calls. The session token: creating it, logging in, its state, ending it, and the
// switch-user tokens.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn::Network::Events {

namespace Shapes {
struct Token_CreateToken : OnRootTraced {
    enum class Type : std::int32_t { CreateToken = 0 };
    struct Response : ResultFields {
        std::optional<std::string> token;
        // Zero is also the default, so a zero alone does not tell whether the call succeeded;
        // eventStatus does.
        std::int32_t sessionTicket = 0;
    };
};
struct Token_Login : OnRootWarned {
    enum class Type : std::int32_t { Login = 0 };
    // Only the common outcome fields: a login's result is read from eventStatus, status, error and
    // code.
    struct Response : ResultFields {};
};
struct Token_GetStatus : OnRootWarned {
    enum class Type : std::int32_t { GetStatus = 0 };
    struct Response : ResultFields {};
};
struct Token_KillToken : OnRootWarned {
    enum class Type : std::int32_t { KillToken = 0 };
    struct Response : ResultFields {};
};
struct Token_CreateSwitchUserToken : OnRootTraced {
    enum class Type : std::int32_t { CreateSwitchUserToken = 0 };
    struct Response : ResultFields {
        std::optional<std::string> login;
        std::int32_t userId = 0;
        // Optional like login, so check for a value before use; userId has no such state and
        // simply starts at 0.
        std::optional<std::string> switchUserToken;
    };
};
struct Token_UpdateSwitchUserTokens : OnRootTraced {
    enum class Type : std::int32_t { UpdateSwitchUserTokens = 0 };
    struct Response : ResultFields {
        // No value means no list was given, which differs from an empty list. std::vector<bool>
        // packs its elements, so indexing a non-const one yields a proxy: read into a plain bool
        // rather than auto.
        std::optional<std::vector<bool>> switchUserTokensValid;
    };
};
struct Token_ApplySwitchUserToken : OnRootTraced {
    enum class Type : std::int32_t { ApplySwitchUserToken = 0 };
    struct Response : ResultFields {};
};
}  // namespace Shapes

// Naming itself as the first argument gives each hub a base class of its own, so hubs with
// look-alike responses, such as login and status, stay separate types.
class Token_CreateTokenEvent final
    : public Halvorn::Events::EventHub<Token_CreateTokenEvent, Shapes::Token_CreateToken> {};
class Token_LoginEvent final : public Halvorn::Events::EventHub<Token_LoginEvent, Shapes::Token_Login> {};
class Token_GetStatusEvent final : public Halvorn::Events::EventHub<Token_GetStatusEvent, Shapes::Token_GetStatus> {};
class Token_KillTokenEvent final : public Halvorn::Events::EventHub<Token_KillTokenEvent, Shapes::Token_KillToken> {};
class Token_CreateSwitchUserTokenEvent final
    : public Halvorn::Events::EventHub<Token_CreateSwitchUserTokenEvent, Shapes::Token_CreateSwitchUserToken> {};
class Token_UpdateSwitchUserTokensEvent final
    : public Halvorn::Events::EventHub<Token_UpdateSwitchUserTokensEvent, Shapes::Token_UpdateSwitchUserTokens> {};
class Token_ApplySwitchUserTokenEvent final
    : public Halvorn::Events::EventHub<Token_ApplySwitchUserTokenEvent, Shapes::Token_ApplySwitchUserToken> {};

}  // namespace Halvorn::Network::Events
