#include "gateway/sqlite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <memory>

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

SqliteDatabase::SqliteDatabase(const std::string& path) {
    KeepPrivate(path);
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open database " + path + ": " + message);
    }
    // A seed run and a serving gateway may share the file; let one wait for the other's write.
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    // WAL lets a seed run write while a serving gateway reads; the foreign keys keep slots and states
    // together. NORMAL syncs at checkpoints rather than at every request: a test gateway may lose its
    // last answers to a power cut, never its file.
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = NORMAL");
    Execute("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

std::vector<Row> SqliteDatabase::Run(const std::string& sql, const std::vector<Value>& parameters) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        throw DatabaseError(std::string("cannot prepare statement: ") + sqlite3_errmsg(db_));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    auto check = [this](int rc) {
        if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db_));
    };
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        const Value& value = parameters[i];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            check(sqlite3_bind_int64(raw, index, *number));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            check(sqlite3_bind_text(raw, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT));
        } else if (const auto* blob = std::get_if<Blob>(&value)) {
            check(sqlite3_bind_blob(raw, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                                    SQLITE_TRANSIENT));
        } else {
            check(sqlite3_bind_null(raw, index));
        }
    }
    std::vector<Row> rows;
    while (true) {
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(db_));
        Row row;
        int columns = sqlite3_column_count(raw);
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(raw, column)) {
                case SQLITE_NULL:
                    row.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, column)));
                    break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
                    if (text == nullptr) throw DatabaseError(sqlite3_errmsg(db_));
                    row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, column))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    changes_ = sqlite3_changes(db_);
    return rows;
}

}  // namespace Gateway
