#include "gateway/postgres.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace Gateway {

namespace {

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

constexpr Oid kByteaOid = 17;

// The store writes parameters as ?1, ?2, ... (SQLite's form); PostgreSQL's are $1, $2, ... The
// store's statements hold no ? inside a quoted text, so every ? before a digit is a parameter.
std::string PostgresParameters(const std::string& sql) {
    std::string out = sql;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '?' && std::isdigit(static_cast<unsigned char>(out[i + 1])) != 0) out[i] = '$';
    }
    return out;
}

std::string ErrorText(const PGconn* conn, const PGresult* result) {
    const char* message = result != nullptr ? PQresultErrorMessage(result) : nullptr;
    if (message == nullptr || *message == '\0') message = PQerrorMessage(conn);
    std::string text = message != nullptr ? message : "unknown PostgreSQL error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& address) {
    conn_ = PQconnectdb(address.c_str());
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        // The address may hold a password: the message names the server's answer, never the address.
        std::string message = conn_ != nullptr ? ErrorText(conn_, nullptr) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    PQsetClientEncoding(conn_, "UTF8");
    // Warnings ("relation already exists, skipping") are no news to the log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

void PostgresDatabase::Fail(PGresult* result, const char* what) {
    std::string message = std::string(what) + ": " + ErrorText(conn_, result);
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // 40001 serialisation failure, 40P01 deadlock, 23505 a unique key another transaction just
    // took: the transaction as a whole can run again and see the other's work.
    bool conflict = state != nullptr && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 ||
                                         std::strcmp(state, "23505") == 0);
    if (result != nullptr) PQclear(result);
    if (conflict) throw DatabaseConflict(message);
    throw DatabaseError(message);
}

void PostgresDatabase::Execute(const std::string& sql) {
    PGresult* result = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, "statement failed");
    PQclear(result);
}

void PostgresDatabase::Begin() {
    // A server restarted, or a connection cut by it, is opened again before the request's work.
    if (PQstatus(conn_) != CONNECTION_OK) {
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) throw DatabaseError("lost PostgreSQL: " + ErrorText(conn_, nullptr));
        PQsetClientEncoding(conn_, "UTF8");
    }
    Execute("BEGIN");
}

std::vector<Row> PostgresDatabase::Run(const std::string& sql, const std::vector<Value>& parameters) {
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    std::vector<int> lengths(parameters.size(), 0);
    std::vector<int> formats(parameters.size(), 0);
    std::vector<Oid> types(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Value& value = parameters[i];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // A text parameter ends at its first zero byte, so one holding it would be cut short
            // without a word: it is refused instead.
            if (text->find('\0') != std::string::npos) throw DatabaseError("PostgreSQL keeps no zero byte in a text");
            values[i] = text->c_str();
        } else if (const auto* blob = std::get_if<Blob>(&value)) {
            values[i] = blob->bytes.data();
            lengths[i] = static_cast<int>(blob->bytes.size());
            formats[i] = 1;
            types[i] = kByteaOid;
        }
    }
    std::string text = PostgresParameters(sql);
    PGresult* raw = PQexecParams(conn_, text.c_str(), static_cast<int>(parameters.size()), types.data(), values.data(),
                                 lengths.data(), formats.data(), 0);
    auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(raw, "statement failed");
    Result result(raw, PQclear);
    std::vector<Row> rows;
    int count = PQntuples(raw);
    int columns = PQnfields(raw);
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(raw, r, c) != 0) {
                row.emplace_back(std::monostate{});
            } else {
                row.emplace_back(std::string(PQgetvalue(raw, r, c), static_cast<std::size_t>(PQgetlength(raw, r, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(raw);
    changes_ = (changed != nullptr && *changed != '\0') ? std::atoi(changed) : 0;
    return rows;
}

}  // namespace Gateway
