#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Gateway {

// A database fault: the request that met it fails as a whole (its transaction is rolled back).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault another connection's transaction caused (a deadlock, a serialisation conflict): the
// whole transaction may be run again and will then likely pass.
class DatabaseConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A value going into a statement or coming out of a row. A blob goes in only (the token digests).
struct Blob {
    std::string bytes;
};
using Value = std::variant<std::monostate, std::int64_t, std::string, Blob>;
using Row = std::vector<Value>;

class Statement;

// One connection to the store's database, SQLite or PostgreSQL. Every value reaches SQL through
// bound parameters, never through the text; statements write them as ?1, ?2, ... for both engines.
class Database {
public:
    enum class Engine { Sqlite, Postgres };

    virtual ~Database() = default;
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the database an address names: "postgresql://..." (or "postgres://...") for
    // PostgreSQL, "sqlite:FILE" or a plain FILE for SQLite.
    static std::unique_ptr<Database> Open(const std::string& address);
    static bool IsPostgres(const std::string& address);

    virtual Engine Kind() const = 0;
    // Runs statements without parameters (schema, transaction control).
    virtual void Execute(const std::string& sql) = 0;
    Statement Prepare(std::string_view sql);
    // Rows the last statement run through Prepare() changed.
    int Changes() const { return changes_; }

    // Transaction control: a write transaction that other connections' writers wait behind.
    virtual void Begin() = 0;
    void Commit() { Execute("COMMIT"); }
    void Rollback() { Execute("ROLLBACK"); }

protected:
    friend class Statement;
    // Runs one statement with its parameters and returns all its rows.
    virtual std::vector<Row> Run(const std::string& sql, const std::vector<Value>& parameters) = 0;
    int changes_ = 0;
};

// A statement with its parameters; Bind* take 1-based parameter indexes, Column* 0-based column
// indexes of the current row. It runs at the first Step() or Run().
class Statement {
public:
    Statement(Database& db, std::string_view sql) : db_(db), sql_(sql) {}

    Statement& Bind(int index, std::int64_t value) { return Set(index, value); }
    Statement& Bind(int index, const std::string& value) { return Set(index, value); }
    Statement& Bind(int index, const std::optional<std::string>& value) {
        return value ? Set(index, *value) : Set(index, std::monostate{});
    }
    Statement& BindBlob(int index, const void* data, std::size_t size) {
        return Set(index, Blob{std::string(static_cast<const char*>(data), size)});
    }
    Statement& BindNull(int index) { return Set(index, std::monostate{}); }

    // Advances to the next row; false when there is none.
    bool Step();
    // Runs a statement that returns no rows.
    void Run() { Step(); }

    bool ColumnIsNull(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::optional<std::string> ColumnText(int column) const;

private:
    Statement& Set(int index, Value value);
    const Value& Column(int column) const;

    Database& db_;
    std::string sql_;
    std::vector<Value> parameters_;
    std::vector<Row> rows_;
    bool ran_ = false;
    std::size_t next_ = 0;
};

// Commits when Commit() is called; otherwise rolls back when it goes out of scope.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& database_;
    bool open_ = true;
};

}  // namespace Gateway
