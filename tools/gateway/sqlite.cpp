#include "gateway/sqlite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace Gateway {

namespace {

// Leaves only the owner's permission bits on an open regular file.
void OwnerOnly(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & 077) == 0) return;
    if (fchmod(fd, status.st_mode & 0700) != 0) {
        std::cerr << "dejiny-gateway: warning: cannot make " << path << " readable by its owner only\n";
    }
}

// The file holds the password hashes, and the WAL and shared-memory files beside it copies of its
// pages, so no one but the owner may read them, whatever the umask or an older version left.
// The database is made here, owner-only, before SQLite opens it; SQLite gives the files it makes
// beside it the database's permissions.
void KeepPrivate(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    // One that cannot be opened is left to SQLite, whose error says why.
    if (fd < 0) return;
    OwnerOnly(fd, path);
    close(fd);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string beside = path + suffix;
        int besideFd = open(beside.c_str(), O_RDONLY | O_CLOEXEC);
        if (besideFd < 0) continue;
        OwnerOnly(besideFd, beside);
        close(besideFd);
    }
}

}  // namespace

Database::Database(const std::string& path) {
    KeepPrivate(path);
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw DatabaseError("cannot open database " + path + ": " + message);
    }
    // A seed run and a serving gateway may share the file; let one wait for the other's write.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
}

Database::~Database() { sqlite3_close(db); }

void Database::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        throw DatabaseError(std::string("cannot prepare statement: ") + sqlite3_errmsg(db));
    }
    return {db, stmt};
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db); }

int Database::Changes() const { return sqlite3_changes(db); }

Statement::~Statement() { sqlite3_finalize(stmt); }

Statement::Statement(Statement&& other) noexcept : db(other.db), stmt(other.stmt) { other.stmt = nullptr; }

void Statement::Check(int rc) const {
    if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt, index, value));
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
    Check(sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& value) {
    return value ? Bind(index, *value) : BindNull(index);
}

Statement& Statement::BindBlob(int index, const void* data, std::size_t size) {
    Check(sqlite3_bind_blob(stmt, index, data, static_cast<int>(size), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt, index));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(sqlite3_errmsg(db));
}

void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt, column); }

std::optional<std::string> Statement::ColumnText(int column) const {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) throw DatabaseError(sqlite3_errmsg(db));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

Transaction::Transaction(Database& database) : database(database) { database.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (open) {
        try {
            database.Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // The connection already rolled back on its own (e.g. after a full disk); nothing is left to undo.
        }
    }
}

void Transaction::Commit() {
    database.Execute("COMMIT");
    open = false;
}

}  // namespace Gateway
