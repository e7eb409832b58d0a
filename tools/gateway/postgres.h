#pragma once

#include "gateway/database.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace Gateway {

// The engine for many schools: a PostgreSQL server that several gateway processes share. A
// transaction reads committed data; the store's writes are single statements that lock the row
// they change (upserts), so concurrent requests lose nothing. A connection lost between requests
// is opened again at the next one.
class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const std::string& address);
    ~PostgresDatabase() override;

    Engine Kind() const override { return Engine::Postgres; }
    void Execute(const std::string& sql) override;
    void Begin() override;

protected:
    std::vector<Row> Run(const std::string& sql, const std::vector<Value>& parameters) override;

private:
    // Throws the fault a failed result tells, a conflict when running again may pass.
    [[noreturn]] void Fail(PGresult* result, const char* what);

    PGconn* conn_ = nullptr;
};

}  // namespace Gateway
