// Which engine an address names: the one place that knows both.

#include "gateway/database.h"
#include "gateway/postgres.h"
#include "gateway/sqlite.h"

namespace Gateway {

bool Database::IsPostgres(const std::string& address) {
    return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Database> Database::Open(const std::string& address) {
    if (IsPostgres(address)) return std::make_unique<PostgresDatabase>(address);
    const std::string prefix = "sqlite:";
    if (address.rfind(prefix, 0) == 0) return std::make_unique<SqliteDatabase>(address.substr(prefix.size()));
    return std::make_unique<SqliteDatabase>(address);
}

}  // namespace Gateway
