#include "gateway_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace GatewayTesting;

// A web build's folder beside the database: the page serves from the same origin as the services.
class GatewayStatic : public GatewayTest {
protected:
    void SetUp() override {
        site = folder.path / "site";
        std::filesystem::create_directories(site / "stream" / "cards");
        std::filesystem::create_directories(site / "empty");
        Write(site / "index.html", "<!doctype html><title>Hra</title>");
        // Bytes a text reader would spoil: a NUL, a lone CR, a high byte.
        Write(site / "dejiny.wasm", std::string("\0asm\1\0\0\0\r\xff", 10));
        Write(site / "dejiny.js", "var createDejiny;");
        Write(site / "stream" / "cards" / "Karel IV.png", "\x89PNG");
        Write(site / "dejiny.data", "plain data");
        Write(site / "dejiny.data.br", "compressed data");
        Write(site / "page.js", "plain script");
        Write(site / "page.js.br", "compressed script");
        Write(site / ".hidden", "not for the page");
        Write(folder.path / "secret.txt", "outside the folder");
        // Links: out of the folder (to a file, to a folder, as a compressed sibling), and within it.
        std::filesystem::create_symlink(folder.path / "secret.txt", site / "passwd");
        std::filesystem::create_symlink(folder.path, site / "outside");
        std::filesystem::create_symlink(site / "dejiny.js", site / "alias.js");
        std::filesystem::create_symlink(site / "stream", site / "streamed");
        Write(site / "linked.js", "plain linked script");
        std::filesystem::create_symlink(folder.path / "secret.txt", site / "linked.js.br");
        StartWith({"--static", site.string()});
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path site;
};

TEST_F(GatewayStatic, ServesTheFoldersFilesWithTheirTypesAndExactBytes) {
    struct Case {
        std::string path;
        std::string type;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/", "text/html; charset=utf-8", "<!doctype html><title>Hra</title>"},
        {"/index.html", "text/html; charset=utf-8", "<!doctype html><title>Hra</title>"},
        {"/dejiny.wasm", "application/wasm", std::string("\0asm\1\0\0\0\r\xff", 10)},
        {"/dejiny.js", "text/javascript; charset=utf-8", "var createDejiny;"},
        {"/stream/cards/Karel%20IV.png", "image/png", "\x89PNG"},
    };
    auto client = gateway->Client();
    for (const auto& c : cases) {
        auto result = client.Get(c.path.c_str());
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(result->body, c.body) << c.path;
    }
    // A HEAD gives the head alone, with the length the GET would send.
    auto head = client.Head("/dejiny.wasm");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(head->get_header_value("Content-Length"), "10");
    EXPECT_TRUE(head->body.empty());
    EXPECT_NE(gateway->Log().find("GET /dejiny.wasm -> 200"), std::string::npos) << gateway->Log();
}

TEST_F(GatewayStatic, SendsTheCompressedSiblingOnlyToAClientThatTakesBrotli) {
    struct Case {
        std::string acceptEncoding;
        bool compressed;
    };
    const std::vector<Case> cases = {
        {"gzip, deflate, br, zstd", true}, {"br", true},      {"br;q=0.5, gzip", true}, {"", false},
        {"gzip, deflate", false},          {"br;q=0", false}, {"brotli", false},
    };
    auto client = gateway->Client();
    client.set_decompress(false);
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (!c.acceptEncoding.empty()) headers.emplace("Accept-Encoding", c.acceptEncoding);
        auto result = client.Get("/dejiny.data", headers);
        ASSERT_TRUE(result) << c.acceptEncoding;
        EXPECT_EQ(result->status, 200) << c.acceptEncoding;
        EXPECT_EQ(result->body, c.compressed ? "compressed data" : "plain data") << c.acceptEncoding;
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.compressed ? "br" : "") << c.acceptEncoding;
        // The type is the file's, not the compressed sibling's.
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/octet-stream") << c.acceptEncoding;
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding") << c.acceptEncoding;
    }
    httplib::Headers brotli{{"Accept-Encoding", "br"}};
    // A text file's sibling goes out once compressed, not compressed again on the way.
    auto script = client.Get("/page.js", brotli);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->body, "compressed script");
    EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    // A file without a sibling goes out as it is, text or not.
    for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"/dejiny.wasm", std::string("\0asm\1\0\0\0\r\xff", 10)}, {"/dejiny.js", "var createDejiny;"}}) {
        auto plain = client.Get(path.c_str(), brotli);
        ASSERT_TRUE(plain) << path;
        EXPECT_EQ(plain->body, bytes) << path;
        EXPECT_FALSE(plain->has_header("Content-Encoding")) << path;
    }
}

// A file named by its contents is the same bytes for good: the browser keeps it; anything else
// (the page, its configuration, a plain name) it asks for again.
TEST_F(GatewayStatic, KeepsOnlyFilesNamedByTheirContents) {
    Write(site / "dejiny.0123456789abcdef.wasm", "asm");
    std::filesystem::create_directories(site / "stream-fedcba9876543210" / "cards");
    Write(site / "stream-fedcba9876543210" / "cards" / "a.png", "\x89PNG");
    Write(site / "dejiny.0123456789ABCDEF.wasm", "asm");
    Write(site / "dejiny.0123456789abcde.wasm", "asm");
    struct Case {
        std::string path;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"/dejiny.0123456789abcdef.wasm", true},
        {"/stream-fedcba9876543210/cards/a.png", true},
        {"/dejiny.0123456789ABCDEF.wasm", false},  // not as the build writes a hash
        {"/dejiny.0123456789abcde.wasm", false},   // too short
        {"/dejiny.wasm", false},
        {"/", false},
        {"/stream/cards/Karel%20IV.png", false},
    };
    auto client = gateway->Client();
    for (const auto& c : cases) {
        auto result = client.Get(c.path.c_str());
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200) << c.path;
        EXPECT_EQ(result->get_header_value("Cache-Control"),
                  c.kept ? "public, max-age=31536000, immutable" : "no-cache")
            << c.path;
    }
}

TEST_F(GatewayStatic, NothingOutsideTheFolderNorHiddenIsServed) {
    // Written as a browser would never send them, so the client's own path cleaning cannot hide a fault.
    const std::vector<std::string> paths = {
        "/../secret.txt", "/%2e%2e/secret.txt", "/stream/../../secret.txt", "/stream/%2E%2E/%2e%2e/secret.txt",
        "/.hidden",       "/missing.js",        "/stream/cards/nic.png",    "/empty/",
    };
    auto client = gateway->Client();
    for (const auto& path : paths) {
        auto result = client.Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_GE(result->status, 400) << path;
        EXPECT_EQ(result->body.find("outside the folder"), std::string::npos) << path;
        EXPECT_EQ(result->body.find("not for the page"), std::string::npos) << path;
    }
    // A folder named without its slash is sent on to it, so the page's relative links resolve inside.
    client.set_follow_location(false);
    auto folderLink = client.Get("/stream");
    ASSERT_TRUE(folderLink);
    EXPECT_EQ(folderLink->status, 301);
    EXPECT_EQ(folderLink->get_header_value("Location"), "/stream/");
}

TEST_F(GatewayStatic, ALinkIsFollowedOnlyWhereItStaysInsideTheFolder) {
    auto client = gateway->Client();
    client.set_follow_location(false);
    for (const char* path : {"/passwd", "/outside/secret.txt", "/outside/"}) {
        auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("outside the folder"), std::string::npos) << path;
    }
    // A compressed sibling that leads out is passed over for the file itself.
    auto linked = client.Get("/linked.js", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->status, 200);
    EXPECT_EQ(linked->body, "plain linked script");
    EXPECT_FALSE(linked->has_header("Content-Encoding"));
    for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"/alias.js", "var createDejiny;"}, {"/streamed/cards/Karel%20IV.png", "\x89PNG"}}) {
        auto result = client.Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 200) << path;
        EXPECT_EQ(result->body, bytes) << path;
    }
}

TEST_F(GatewayStatic, ALargeFileIsSentWholeAndRightToSeveralClientsAtOnce) {
    // 24 MB that no two pieces repeat alike, so a piece sent twice, left out or out of order shows.
    std::string bytes(24 * 1024 * 1024, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    Write(site / "big.data", bytes);
    std::vector<std::thread> downloads;
    std::atomic<int> right = 0;
    for (int i = 0; i < 4; ++i) {
        downloads.emplace_back([&] {
            auto result = gateway->Client(60).Get("/big.data");
            if (result && result->status == 200 && result->body == bytes &&
                result->get_header_value("Content-Length") == std::to_string(bytes.size())) {
                ++right;
            }
        });
    }
    for (auto& download : downloads) download.join();
    EXPECT_EQ(right, 4);
}

TEST_F(GatewayStatic, TheServicesAndTheSwitchboardAnswerBesideThePage) {
    Json data = Call("ServerStatus", "getServerStatus", {{"token", nullptr}});
    EXPECT_TRUE(data.contains("now")) << data.dump();
    auto faults = gateway->Client().Get("/_faults");
    ASSERT_TRUE(faults);
    EXPECT_EQ(faults->status, 200);
    EXPECT_EQ(faults->body, "[]");
}

}  // namespace
