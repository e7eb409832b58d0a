#pragma once

// A PostgreSQL server of the test binary's own: made with initdb in a temporary folder, started
// with pg_ctl on a free loopback port, once per binary, and stopped when the binary ends. It runs
// as an unprivileged user (nobody) when the tests run as root, since PostgreSQL refuses root.
// Each test takes a fresh database on it.

#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace GatewayTesting {

class PostgresServer {
public:
    // The binary's server, started at the first call; none, with the reason in Missing(), when
    // Debian's postgresql is not installed here.
    static PostgresServer* Get() {
        static std::unique_ptr<PostgresServer> server = Start();
        return server.get();
    }
    static std::string& Missing() {
        static std::string reason;
        return reason;
    }

    ~PostgresServer() {
        Run(as_ + "\"" + (bin_ / "pg_ctl").string() + "\" -D \"" + data_.string() + "\" -m immediate -w stop" +
            " > /dev/null 2>&1");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A new, empty database and its address.
    std::string NewDatabase() {
        std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
        Sql("postgres", "CREATE DATABASE " + name);
        return Address(name);
    }

    std::string Address(const std::string& database) const {
        return "postgresql://dejiny@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

    // Runs statements without parameters on a database of this server.
    void Sql(const std::string& database, const std::string& sql) const {
        PGconn* conn = PQconnectdb(Address(database).c_str());
        std::unique_ptr<PGconn, void (*)(PGconn*)> owned(conn, PQfinish);
        if (PQstatus(conn) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn));
        PGresult* result = PQexec(conn, sql.c_str());
        auto status = PQresultStatus(result);
        std::string error = PQresultErrorMessage(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(sql + ": " + error);
    }

private:
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(fd);
            throw std::runtime_error("no free port");
        }
        close(fd);
        return ntohs(address.sin_port);
    }

    static std::unique_ptr<PostgresServer> Start() {
        // Debian keeps the server's programs per major version, off the PATH.
        std::optional<std::filesystem::path> bin;
        std::error_code error;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            auto candidate = version.path() / "bin";
            if (std::filesystem::exists(candidate / "initdb") && (!bin || candidate > *bin)) bin = candidate;
        }
        if (!bin) {
            Missing() =
                "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; scripts/install-deps.sh "
                "installs Debian's postgresql)";
            return nullptr;
        }
        auto server = std::unique_ptr<PostgresServer>(new PostgresServer());
        server->bin_ = *bin;
        std::string pattern = (std::filesystem::temp_directory_path() / "dejiny-postgres-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        server->folder_ = pattern;
        server->data_ = server->folder_ / "data";
        // As root, the server's files and programs belong to nobody, which PostgreSQL accepts.
        if (geteuid() == 0) {
            Run("chown nobody \"" + server->folder_.string() + "\"");
            server->as_ = "runuser -u nobody -- ";
        }
        const std::string& as = server->as_;
        const std::string quiet = " > \"" + (server->folder_ / "setup.log").string() + "\" 2>&1";
        if (Run(as + "\"" + (*bin / "initdb").string() + "\" -D \"" + server->data_.string() +
                "\" -U dejiny -A trust -E UTF8 --no-locale --no-sync" + quiet) != 0) {
            throw std::runtime_error("initdb failed; see " + (server->folder_ / "setup.log").string());
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            server->port_ = FreePort();
            std::string options = "-p " + std::to_string(server->port_) + " -k '" + server->folder_.string() +
                                  "' -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
            if (Run(as + "\"" + (*bin / "pg_ctl").string() + "\" -D \"" + server->data_.string() + "\" -l \"" +
                    (server->folder_ / "server.log").string() + "\" -o \"" + options + "\" -w start" + quiet) == 0) {
                return server;
            }
        }
        throw std::runtime_error("pg_ctl could not start the server; see " + (server->folder_ / "server.log").string());
    }

    PostgresServer() = default;

    std::string as_;  // the command prefix that runs the server's programs as nobody
    std::filesystem::path bin_;
    std::filesystem::path folder_;
    std::filesystem::path data_;
    int port_ = 0;
    int databases_ = 0;
};

// The engine the store-bound tests run on: PostgreSQL when DEJINY_TEST_DB=postgresql (a run of
// its own under ctest), SQLite otherwise.
inline bool OnPostgres() {
    const char* engine = std::getenv("DEJINY_TEST_DB");
    return engine != nullptr && std::string(engine) == "postgresql";
}

}  // namespace GatewayTesting
