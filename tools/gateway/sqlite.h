#pragma once

#include "gateway/database.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace Gateway {

// The embedded engine: one SQLite file, the default for a classroom or a developer. A seed run
// and a serving gateway may share the file (WAL); writers wait for each other.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;

    Engine Kind() const override { return Engine::Sqlite; }
    void Execute(const std::string& sql) override;
    // BEGIN IMMEDIATE: a writer takes the file's write lock at once, so two never deadlock.
    void Begin() override { Execute("BEGIN IMMEDIATE"); }

protected:
    std::vector<Row> Run(const std::string& sql, const std::vector<Value>& parameters) override;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace Gateway
