#pragma once

#include "gateway/database.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Gateway {

struct Application {
    std::int64_t id = 0;
    std::string uuid;
    std::string name;
    std::string deploymentType;
    std::string version;
    bool saveStateEnabled = false;
    bool saveScoreEnabled = false;
    std::int32_t saveStateMaxSlots = 0;
    std::string urnServiceUrl;
    std::string appUrnPath;
};

struct User {
    std::int64_t id = 0;
    std::string name;
    std::string gender;
};

// What a live token stands for.
struct Session {
    std::int64_t applicationId = 0;
    std::optional<std::int64_t> userId;  // set once a login or a switch-user token signed it in
    std::int32_t sessionTicket = 0;
};

struct SlotEntry {
    std::int32_t slotNumber = 0;
    std::optional<std::string> metadata;
};

struct NamedState {
    std::optional<std::string> name;
    std::optional<std::string> state;
};

// What a ranking holds: slots 0 to slots − 1 and scores 0 to maxScore. Entries outside them, left
// by older versions, stay in the file but are neither shown nor counted.
struct RankLimits {
    std::int32_t slots = 0;
    std::int32_t maxScore = 0;
};

struct RankEntry {
    std::int32_t slotNumber = 0;
    std::string nick;
    std::int64_t score = 0;
};

// A user as a login finds them, with the hash the password is checked against.
struct LoginCandidate {
    User user;
    std::string passwordHash;
};

// The gateway's data, on one connection to an SQLite file or a PostgreSQL database (see
// Database::Open for the address). Everything a request needs lives there, nothing in a process's
// memory, so several gateway processes can serve one PostgreSQL database. Bearer values (tokens,
// switch-user tokens) are kept only as digests and passwords only as Argon2id hashes, so the
// database holds no secret in the clear. Times are milliseconds since the Unix epoch. Not
// thread-safe: one thread at a time uses a Store, the one whose transaction it runs.
class Store {
public:
    // Opens the database and brings its schema to the newest version this gateway knows; throws
    // on a schema newer than that (a later gateway's), which it leaves as it is.
    explicit Store(const std::string& address);

    // The schema version this gateway writes, and the one a database holds.
    static constexpr int kSchemaVersion = 2;
    int SchemaVersion();

    Database& Db() { return *db_; }

    std::optional<Application> FindApplication(const std::string& canonicalUuid);
    std::optional<Application> ApplicationById(std::int64_t id);
    std::optional<Application> OldestApplication();
    Application CreateApplication(const std::string& canonicalUuid);

    enum class PutUserResult { Created, PasswordChanged, PasswordKept };
    // Creates the user, or gives an existing one the new password. A new password ends the user's
    // switch-user tokens; the one the user already had ends nothing.
    PutUserResult PutUser(const std::string& name, const std::string& password);
    // The user a login names; the caller checks the password, off the store (it takes long).
    std::optional<LoginCandidate> FindUserForLogin(const std::string& name);
    std::optional<User> UserById(std::int64_t id);

    void AddToken(const std::string& token, std::int64_t applicationId, std::int32_t ticket, std::int64_t expiresAt);
    // The token's session when it is live; each use moves its expiry to newExpiry.
    std::optional<Session> UseToken(const std::string& token, std::int64_t now, std::int64_t newExpiry);
    // Forgets a token; true when it was live.
    bool KillToken(const std::string& token, std::int64_t now);
    void SignIn(const std::string& token, std::optional<std::int64_t> userId);

    void AddSwitchToken(const std::string& switchToken, std::int64_t userId, std::int32_t clientIdHash,
                        std::int64_t now);
    // The user a switch-user token signs in, when it is bound to this client and was last used
    // after usedAfter (it dies when unused for its lifetime).
    std::optional<std::int64_t> SwitchTokenUser(const std::string& switchToken, std::int32_t clientIdHash,
                                                std::int64_t usedAfter);
    // A sign-in with the token: its lifetime starts again.
    void UseSwitchToken(const std::string& switchToken, std::int64_t now);

    std::vector<SlotEntry> Slots(std::int64_t userId, std::int64_t applicationId);
    // Replaces the slot's metadata and states with the given ones.
    void SaveSlot(std::int64_t userId, std::int64_t applicationId, std::int32_t slot,
                  const std::optional<std::string>& metadata, const std::vector<NamedState>& states);
    // The stored state text (none when the state was saved without one); nullopt-of-optional when absent.
    std::optional<std::optional<std::string>> LoadState(std::int64_t userId, std::int64_t applicationId,
                                                        std::int32_t slot, const std::optional<std::string>& name);
    bool RemoveSlot(std::int64_t userId, std::int64_t applicationId, std::int32_t slot);

    // Keeps the best score per user and slot; returns the user's credit, the sum of the best scores.
    // The caller has checked slot and score against the limits.
    std::int64_t SaveRank(std::int64_t userId, std::int64_t applicationId, std::int32_t slot, std::int32_t score,
                          std::int32_t time, bool finished, const std::optional<std::string>& answer,
                          std::int32_t level, const RankLimits& limits);
    std::vector<RankEntry> Ranking(std::int64_t applicationId, int limit, const RankLimits& limits);

    std::int64_t Counter(std::int64_t applicationId, const std::string& key);
    // Adds to the counter in one statement, so concurrent increments all count; the new count,
    // or none (and nothing changed) when it would leave lowest..highest.
    std::optional<std::int64_t> AddToCounter(std::int64_t applicationId, const std::string& key, std::int64_t increment,
                                             std::int64_t lowest, std::int64_t highest);

private:
    Application ReadApplication(Statement& row);
    void Migrate();
    int StoredVersion();

    std::unique_ptr<Database> db_;
};

}  // namespace Gateway
