#include "gateway/store.h"

#include "gateway/secrets.h"

namespace Gateway {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS applications (
    id INTEGER PRIMARY KEY,
    uuid TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    deployment_type TEXT NOT NULL,
    version TEXT NOT NULL,
    save_state_enabled INTEGER NOT NULL,
    save_score_enabled INTEGER NOT NULL,
    save_state_max_slots INTEGER NOT NULL,
    urn_service_url TEXT NOT NULL,
    app_urn_path TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    gender TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tokens (
    digest BLOB PRIMARY KEY,
    application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
    user_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    session_ticket INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens(expires_at);
CREATE TABLE IF NOT EXISTS switch_tokens (
    digest BLOB PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    client_id_hash INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    used_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS slots (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
    slot_number INTEGER NOT NULL,
    metadata TEXT,
    PRIMARY KEY (user_id, application_id, slot_number)
);
CREATE TABLE IF NOT EXISTS states (
    user_id INTEGER NOT NULL,
    application_id INTEGER NOT NULL,
    slot_number INTEGER NOT NULL,
    name TEXT NOT NULL,
    state TEXT,
    PRIMARY KEY (user_id, application_id, slot_number, name),
    FOREIGN KEY (user_id, application_id, slot_number)
        REFERENCES slots(user_id, application_id, slot_number) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS ranks (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
    slot_number INTEGER NOT NULL,
    score INTEGER NOT NULL,
    time INTEGER NOT NULL,
    finished INTEGER NOT NULL,
    answer TEXT,
    level INTEGER NOT NULL,
    PRIMARY KEY (user_id, application_id, slot_number)
);
CREATE TABLE IF NOT EXISTS counters (
    application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (application_id, key)
);
)sql";

constexpr const char* kApplicationColumns =
    "id, uuid, name, deployment_type, version, save_state_enabled, save_score_enabled, save_state_max_slots, "
    "urn_service_url, app_urn_path";

Statement& BindDigest(Statement& statement, int index, const std::string& token) {
    TokenDigest digest = DigestOf(token);
    return statement.BindBlob(index, digest.data(), digest.size());
}

// A state saved without a name is kept under the empty name, which the loader finds the same way.
std::string NameKey(const std::optional<std::string>& name) { return name.value_or(""); }

}  // namespace

Store::Store(const std::string& path) : db_(path) {
    // WAL lets a seed run write while a serving gateway reads; the foreign keys keep slots and states
    // together. NORMAL syncs at checkpoints rather than at every request: a test gateway may lose its
    // last answers to a power cut, never its file.
    db_.Execute("PRAGMA journal_mode = WAL");
    db_.Execute("PRAGMA synchronous = NORMAL");
    db_.Execute("PRAGMA foreign_keys = ON");
    db_.Execute(kSchema);
    Migrate();
}

void Store::Migrate() {
    // A seed run and a serving gateway may open an older file at once: one of them migrates.
    Transaction transaction(db_);
    bool hasUsedAt = false;
    {
        auto columns = db_.Prepare("SELECT name FROM pragma_table_info('switch_tokens')");
        while (columns.Step()) hasUsedAt = hasUsedAt || columns.ColumnText(0) == "used_at";
    }
    if (!hasUsedAt) {
        // Switch-user tokens of older files were never marked when used: their creation is the last
        // use known of them.
        db_.Execute("ALTER TABLE switch_tokens ADD COLUMN used_at INTEGER NOT NULL DEFAULT 0");
        db_.Execute("UPDATE switch_tokens SET used_at = created_at");
    }
    db_.Execute("CREATE INDEX IF NOT EXISTS switch_tokens_by_use ON switch_tokens(used_at)");
    transaction.Commit();
}

Application Store::ReadApplication(Statement& row) {
    Application app;
    app.id = row.ColumnInt(0);
    app.uuid = row.ColumnText(1).value_or("");
    app.name = row.ColumnText(2).value_or("");
    app.deploymentType = row.ColumnText(3).value_or("");
    app.version = row.ColumnText(4).value_or("");
    app.saveStateEnabled = row.ColumnInt(5) != 0;
    app.saveScoreEnabled = row.ColumnInt(6) != 0;
    app.saveStateMaxSlots = static_cast<std::int32_t>(row.ColumnInt(7));
    app.urnServiceUrl = row.ColumnText(8).value_or("");
    app.appUrnPath = row.ColumnText(9).value_or("");
    return app;
}

std::optional<Application> Store::FindApplication(const std::string& canonicalUuid) {
    auto row = db_.Prepare(std::string("SELECT ") + kApplicationColumns + " FROM applications WHERE uuid = ?1");
    row.Bind(1, canonicalUuid);
    if (!row.Step()) return std::nullopt;
    return ReadApplication(row);
}

std::optional<Application> Store::ApplicationById(std::int64_t id) {
    auto row = db_.Prepare(std::string("SELECT ") + kApplicationColumns + " FROM applications WHERE id = ?1");
    row.Bind(1, id);
    if (!row.Step()) return std::nullopt;
    return ReadApplication(row);
}

std::optional<Application> Store::OldestApplication() {
    auto row = db_.Prepare(std::string("SELECT ") + kApplicationColumns + " FROM applications ORDER BY id LIMIT 1");
    if (!row.Step()) return std::nullopt;
    return ReadApplication(row);
}

Application Store::CreateApplication(const std::string& canonicalUuid) {
    // The test application: a test deployment that may save states and scores.
    db_.Prepare(
           "INSERT INTO applications (uuid, name, deployment_type, version, save_state_enabled, save_score_enabled, "
           "save_state_max_slots, urn_service_url, app_urn_path) VALUES (?1, ?2, 'TEST', '0.1', 1, 1, 5, ?3, ?4)")
        .Bind(1, canonicalUuid)
        .Bind(2, std::string("Dějiny v kartách"))
        .Bind(3, std::string("http://127.0.0.1/urn"))
        .Bind(4, "urn:dejiny:" + canonicalUuid)
        .Run();
    return *ApplicationById(db_.LastInsertId());
}

Store::PutUserResult Store::PutUser(const std::string& name, const std::string& password) {
    auto existing = db_.Prepare("SELECT id, password_hash FROM users WHERE name = ?1");
    existing.Bind(1, name);
    if (existing.Step()) {
        std::int64_t id = existing.ColumnInt(0);
        // make run seeds its test user at every start: the same password again must not sign
        // that user's devices out.
        if (PasswordMatches(existing.ColumnText(1).value_or(""), password)) return PutUserResult::PasswordKept;
        db_.Prepare("UPDATE users SET password_hash = ?1 WHERE id = ?2")
            .Bind(1, HashPassword(password))
            .Bind(2, id)
            .Run();
        // Whoever learnt the old password may have made a switch-user token with it.
        db_.Prepare("DELETE FROM switch_tokens WHERE user_id = ?1").Bind(1, id).Run();
        return PutUserResult::PasswordChanged;
    }
    db_.Prepare("INSERT INTO users (name, password_hash) VALUES (?1, ?2)")
        .Bind(1, name)
        .Bind(2, HashPassword(password))
        .Run();
    return PutUserResult::Created;
}

std::optional<User> Store::FindUserByPassword(const std::string& name, const std::string& password) {
    auto row = db_.Prepare("SELECT id, name, gender, password_hash FROM users WHERE name = ?1");
    row.Bind(1, name);
    if (!row.Step()) {
        PasswordMatchesNone(password);
        return std::nullopt;
    }
    if (!PasswordMatches(row.ColumnText(3).value_or(""), password)) return std::nullopt;
    return User{row.ColumnInt(0), row.ColumnText(1).value_or(""), row.ColumnText(2).value_or("")};
}

std::optional<User> Store::UserById(std::int64_t id) {
    auto row = db_.Prepare("SELECT id, name, gender FROM users WHERE id = ?1");
    row.Bind(1, id);
    if (!row.Step()) return std::nullopt;
    return User{row.ColumnInt(0), row.ColumnText(1).value_or(""), row.ColumnText(2).value_or("")};
}

void Store::AddToken(const std::string& token, std::int64_t applicationId, std::int32_t ticket,
                     std::int64_t expiresAt) {
    auto insert = db_.Prepare(
        "INSERT INTO tokens (digest, application_id, user_id, session_ticket, expires_at) VALUES (?1, ?2, NULL, ?3, "
        "?4)");
    BindDigest(insert, 1, token).Bind(2, applicationId).Bind(3, ticket).Bind(4, expiresAt).Run();
}

std::optional<Session> Store::UseToken(const std::string& token, std::int64_t now, std::int64_t newExpiry) {
    // Dead tokens are swept here, so the table holds no more than the live ones and a few stragglers.
    db_.Prepare("DELETE FROM tokens WHERE expires_at <= ?1").Bind(1, now).Run();
    auto row = db_.Prepare("SELECT application_id, user_id, session_ticket FROM tokens WHERE digest = ?1");
    BindDigest(row, 1, token);
    if (!row.Step()) return std::nullopt;
    Session session;
    session.applicationId = row.ColumnInt(0);
    if (!row.ColumnIsNull(1)) session.userId = row.ColumnInt(1);
    session.sessionTicket = static_cast<std::int32_t>(row.ColumnInt(2));
    auto touch = db_.Prepare("UPDATE tokens SET expires_at = ?1 WHERE digest = ?2");
    BindDigest(touch.Bind(1, newExpiry), 2, token).Run();
    return session;
}

bool Store::KillToken(const std::string& token, std::int64_t now) {
    db_.Prepare("DELETE FROM tokens WHERE expires_at <= ?1").Bind(1, now).Run();
    auto remove = db_.Prepare("DELETE FROM tokens WHERE digest = ?1");
    BindDigest(remove, 1, token).Run();
    return db_.Changes() > 0;
}

void Store::SignIn(const std::string& token, std::optional<std::int64_t> userId) {
    auto update = db_.Prepare("UPDATE tokens SET user_id = ?1 WHERE digest = ?2");
    if (userId) {
        update.Bind(1, *userId);
    } else {
        update.BindNull(1);
    }
    BindDigest(update, 2, token).Run();
}

void Store::AddSwitchToken(const std::string& switchToken, std::int64_t userId, std::int32_t clientIdHash,
                           std::int64_t now) {
    auto insert = db_.Prepare(
        "INSERT INTO switch_tokens (digest, user_id, client_id_hash, created_at, used_at) VALUES (?1, ?2, ?3, ?4, ?4)");
    BindDigest(insert, 1, switchToken).Bind(2, userId).Bind(3, clientIdHash).Bind(4, now).Run();
}

std::optional<std::int64_t> Store::SwitchTokenUser(const std::string& switchToken, std::int32_t clientIdHash,
                                                   std::int64_t usedAfter) {
    // Dead ones are swept here, as tokens are in UseToken.
    db_.Prepare("DELETE FROM switch_tokens WHERE used_at <= ?1").Bind(1, usedAfter).Run();
    auto row = db_.Prepare("SELECT user_id FROM switch_tokens WHERE digest = ?1 AND client_id_hash = ?2");
    BindDigest(row, 1, switchToken).Bind(2, clientIdHash);
    if (!row.Step()) return std::nullopt;
    return row.ColumnInt(0);
}

void Store::UseSwitchToken(const std::string& switchToken, std::int64_t now) {
    auto touch = db_.Prepare("UPDATE switch_tokens SET used_at = ?1 WHERE digest = ?2");
    BindDigest(touch.Bind(1, now), 2, switchToken).Run();
}

std::vector<SlotEntry> Store::Slots(std::int64_t userId, std::int64_t applicationId) {
    auto row = db_.Prepare(
        "SELECT slot_number, metadata FROM slots WHERE user_id = ?1 AND application_id = ?2 ORDER BY slot_number");
    row.Bind(1, userId).Bind(2, applicationId);
    std::vector<SlotEntry> slots;
    while (row.Step()) slots.push_back({static_cast<std::int32_t>(row.ColumnInt(0)), row.ColumnText(1)});
    return slots;
}

void Store::SaveSlot(std::int64_t userId, std::int64_t applicationId, std::int32_t slot,
                     const std::optional<std::string>& metadata, const std::vector<NamedState>& states) {
    RemoveSlot(userId, applicationId, slot);
    db_.Prepare("INSERT INTO slots (user_id, application_id, slot_number, metadata) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, userId)
        .Bind(2, applicationId)
        .Bind(3, slot)
        .Bind(4, metadata)
        .Run();
    for (const NamedState& state : states) {
        // A name given twice in one save keeps its last state, as a later save of the same name would.
        db_.Prepare(
               "INSERT OR REPLACE INTO states (user_id, application_id, slot_number, name, state) VALUES (?1, ?2, ?3, "
               "?4, ?5)")
            .Bind(1, userId)
            .Bind(2, applicationId)
            .Bind(3, slot)
            .Bind(4, NameKey(state.name))
            .Bind(5, state.state)
            .Run();
    }
}

std::optional<std::optional<std::string>> Store::LoadState(std::int64_t userId, std::int64_t applicationId,
                                                           std::int32_t slot, const std::optional<std::string>& name) {
    auto row = db_.Prepare(
        "SELECT state FROM states WHERE user_id = ?1 AND application_id = ?2 AND slot_number = ?3 AND name = ?4");
    row.Bind(1, userId).Bind(2, applicationId).Bind(3, slot).Bind(4, NameKey(name));
    if (!row.Step()) return std::nullopt;
    return row.ColumnText(0);
}

bool Store::RemoveSlot(std::int64_t userId, std::int64_t applicationId, std::int32_t slot) {
    db_.Prepare("DELETE FROM slots WHERE user_id = ?1 AND application_id = ?2 AND slot_number = ?3")
        .Bind(1, userId)
        .Bind(2, applicationId)
        .Bind(3, slot)
        .Run();
    return db_.Changes() > 0;
}

std::int64_t Store::SaveRank(std::int64_t userId, std::int64_t applicationId, std::int32_t slot, std::int32_t score,
                             std::int32_t time, bool finished, const std::optional<std::string>& answer,
                             std::int32_t level, const RankLimits& limits) {
    db_.Prepare(
           "INSERT INTO ranks (user_id, application_id, slot_number, score, time, finished, answer, level) "
           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (user_id, application_id, slot_number) DO UPDATE SET "
           "score = excluded.score, time = excluded.time, finished = excluded.finished, answer = excluded.answer, "
           "level = excluded.level WHERE excluded.score > ranks.score")
        .Bind(1, userId)
        .Bind(2, applicationId)
        .Bind(3, slot)
        .Bind(4, score)
        .Bind(5, time)
        .Bind(6, finished ? 1 : 0)
        .Bind(7, answer)
        .Bind(8, level)
        .Run();
    auto sum = db_.Prepare(
        "SELECT COALESCE(SUM(score), 0) FROM ranks WHERE user_id = ?1 AND application_id = ?2 AND slot_number >= 0 "
        "AND slot_number < ?3 AND score >= 0 AND score <= ?4");
    sum.Bind(1, userId).Bind(2, applicationId).Bind(3, limits.slots).Bind(4, limits.maxScore);
    sum.Step();
    return sum.ColumnInt(0);
}

std::vector<RankEntry> Store::Ranking(std::int64_t applicationId, int limit, const RankLimits& limits) {
    auto row = db_.Prepare(
        "SELECT ranks.slot_number, users.name, ranks.score FROM ranks JOIN users ON users.id = ranks.user_id "
        "WHERE ranks.application_id = ?1 AND ranks.slot_number >= 0 AND ranks.slot_number < ?3 AND ranks.score >= 0 "
        "AND ranks.score <= ?4 ORDER BY ranks.slot_number, ranks.score DESC, users.name LIMIT ?2");
    row.Bind(1, applicationId).Bind(2, limit).Bind(3, limits.slots).Bind(4, limits.maxScore);
    std::vector<RankEntry> ranking;
    while (row.Step()) {
        ranking.push_back(
            {static_cast<std::int32_t>(row.ColumnInt(0)), row.ColumnText(1).value_or(""), row.ColumnInt(2)});
    }
    return ranking;
}

std::int64_t Store::Counter(std::int64_t applicationId, const std::string& key) {
    auto row = db_.Prepare("SELECT count FROM counters WHERE application_id = ?1 AND key = ?2");
    row.Bind(1, applicationId).Bind(2, key);
    return row.Step() ? row.ColumnInt(0) : 0;
}

void Store::SetCounter(std::int64_t applicationId, const std::string& key, std::int64_t count) {
    db_.Prepare(
           "INSERT INTO counters (application_id, key, count) VALUES (?1, ?2, ?3) "
           "ON CONFLICT (application_id, key) DO UPDATE SET count = excluded.count")
        .Bind(1, applicationId)
        .Bind(2, key)
        .Bind(3, count)
        .Run();
}

}  // namespace Gateway
