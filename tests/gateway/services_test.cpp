#include "gateway_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace GatewayTesting;

std::vector<std::string> KeysOf(const Record& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class TokenService : public GatewayTest {};

TEST_F(TokenService, CreateTokenAnswersFlashvarsForTheApplicationAndNoneForAnUnknownOne) {
    Token first = NewToken();
    Token second = NewToken();
    EXPECT_EQ(first.token.size(), 64u);
    EXPECT_NE(first.token, second.token);
    EXPECT_NE(first.sessionTicket, 0);

    // The client's settings may write the UUID in braces and capitals.
    std::string braced = "{" + uuid + "}";
    for (char& c : braced) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(Call("Token", "createToken", {{"appUuid", braced}}).contains("flashvars"));

    for (const Json& unknown : {Json("0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3"), Json("nonsense"), Json(nullptr)}) {
        Json data = Call("Token", "createToken",
                         {{"appUuid", unknown},
                          {"posterEnabled", false},
                          {"closeButtonEnabled", false},
                          {"controllerEnabled", false}});
        EXPECT_EQ(data, Json::object()) << unknown;
    }
}

TEST_F(TokenService, StatusAndKillFollowATokensLife) {
    Token token = NewToken();
    EXPECT_EQ(Call("Token", "getStatus", {{"token", token.token}}), Json({{"tokenStatus", "alive"}}));
    EXPECT_EQ(LoginStatus(token.token, kUser, kPassword), "ok");
    EXPECT_EQ(Call("Token", "getStatus", {{"token", token.token}}).value("tokenStatus", ""), "logged");

    EXPECT_EQ(Call("Token", "killToken", {{"token", token.token}}).value("tokenStatus", ""), "killed");
    EXPECT_EQ(Call("Token", "killToken", {{"token", token.token}}).value("tokenStatus", ""), "noaction");
    EXPECT_EQ(Call("Token", "getStatus", {{"token", token.token}}).value("tokenStatus", ""), "dead");
    // A killed token opens nothing any more.
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", token.token}}), Json({{"status", "ERROR"}}));

    for (const Json& unknown : {Json("feedface"), Json(""), Json(nullptr)}) {
        EXPECT_EQ(Call("Token", "getStatus", {{"token", unknown}}).value("tokenStatus", ""), "dead") << unknown;
        EXPECT_EQ(Call("Token", "killToken", {{"token", unknown}}).value("tokenStatus", ""), "noaction") << unknown;
    }
}

TEST_F(TokenService, LoginFailsOnBadCredentialsAndRefusesAnUnknownToken) {
    Token token = NewToken();
    EXPECT_EQ(LoginStatus(token.token, kUser, "wrong"), "fail");
    EXPECT_EQ(LoginStatus(token.token, "nobody", kPassword), "fail");
    EXPECT_EQ(LoginStatus(token.token, kUser, std::string(kPassword) + " "), "fail");
    EXPECT_EQ(LoginStatus("not-a-token", kUser, kPassword), "ERROR");

    EXPECT_EQ(LoginStatus(token.token, kUser, kPassword), "ok");
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", token.token}}).at("player").at("logged"), "True");
    // A later failed login signs the token out again, as the client forgets its user then.
    EXPECT_EQ(LoginStatus(token.token, kUser, "wrong"), "fail");
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", token.token}}).at("player").at("logged"), "False");
}

TEST_F(TokenService, SwitchUserTokensSignTheSameUserInOnTheClientTheyWereMadeFor) {
    const std::int32_t clientIdHash = -123456789;
    EXPECT_EQ(Call("Token", "createSwitchUserToken", {{"token", NewToken().token}, {"secret", clientIdHash}}),
              Json({{"status", "ERROR"}}))
        << "a token nobody signed in with has no user to switch to";

    Json created = Call("Token", "createSwitchUserToken", {{"token", SignedIn().token}, {"secret", clientIdHash}});
    ASSERT_EQ(created.value("status", ""), "ok");
    Json switchUser = created.at("switchUserToken");
    EXPECT_EQ(KeysOf(LastData().at("switchUserToken")), (std::vector<std::string>{"login", "userId", "token"}));
    EXPECT_EQ(switchUser.at("login"), kUser);
    EXPECT_GT(switchUser.at("userId").get<std::int32_t>(), 0);
    std::string switchToken = switchUser.at("token");

    Token fresh = NewToken();
    EXPECT_EQ(Call("Token", "applySwitchUserToken",
                   {{"token", fresh.token}, {"switchUserToken", switchToken}, {"clientIdHash", clientIdHash + 1}}),
              Json({{"status", "ERROR"}}));
    EXPECT_EQ(Call("Token", "applySwitchUserToken",
                   {{"token", fresh.token}, {"switchUserToken", "feedface"}, {"clientIdHash", clientIdHash}}),
              Json({{"status", "ERROR"}}));
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", fresh.token}}).at("player").at("logged"), "False");

    EXPECT_EQ(Call("Token", "applySwitchUserToken",
                   {{"token", fresh.token}, {"switchUserToken", switchToken}, {"clientIdHash", clientIdHash}})
                  .value("status", ""),
              "ok");
    Json player = Call("AppConfig", "getAppConfig", {{"token", fresh.token}}).at("player");
    EXPECT_EQ(player.at("logged"), "True");
    EXPECT_EQ(player.at("nick"), kUser);

    Json updated = Call("Token", "updateSwitchUserTokens",
                        {{"token", fresh.token},
                         {"clientIdHash", clientIdHash},
                         {"switchUserTokens", {switchToken, "feedface", switchToken, nullptr}}});
    EXPECT_EQ(updated, Json({{"status", "ok"}, {"switchUserTokens", {"ok", "invalid", "ok", "invalid"}}}));
    Json otherClient = Call("Token", "updateSwitchUserTokens",
                            {{"token", fresh.token}, {"clientIdHash", 7}, {"switchUserTokens", {switchToken}}});
    EXPECT_EQ(otherClient.at("switchUserTokens"), Json({"invalid"}));
    EXPECT_EQ(Call("Token", "updateSwitchUserTokens",
                   {{"token", fresh.token}, {"clientIdHash", clientIdHash}, {"switchUserTokens", Json::array()}}),
              Json({{"status", "ok"}, {"switchUserTokens", Json::array()}}));
    EXPECT_EQ(Call("Token", "updateSwitchUserTokens",
                   {{"token", "gone"}, {"clientIdHash", clientIdHash}, {"switchUserTokens", {switchToken}}}),
              Json({{"status", "ERROR"}}));
}

TEST_F(TokenService, ANewPasswordEndsTheUsersSwitchUserTokensAndTheSamePasswordAgainDoesNot) {
    const std::int32_t device = 4242;
    std::string switchToken = Call("Token", "createSwitchUserToken", {{"token", SignedIn().token}, {"secret", device}})
                                  .at("switchUserToken")
                                  .at("token");
    auto valid = [&] {
        return Call("Token", "updateSwitchUserTokens",
                    {{"token", NewToken().token}, {"clientIdHash", device}, {"switchUserTokens", {switchToken}}})
            .at("switchUserTokens")
            .at(0);
    };
    auto seed = [&](const std::string& password) {
        Finished run = RunProgram({"seed", "--db", db.string(), "--user", kUser, "--password-stdin"}, folder.path,
                                  password + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    // make run seeds its test user at every start, with the same password.
    EXPECT_NE(seed(kPassword).find("password unchanged"), std::string::npos);
    EXPECT_EQ(valid(), "ok");
    EXPECT_NE(seed("nové-heslo-8").find("given the new password"), std::string::npos);
    EXPECT_EQ(valid(), "invalid");
    EXPECT_EQ(Call("Token", "applySwitchUserToken",
                   {{"token", NewToken().token}, {"switchUserToken", switchToken}, {"clientIdHash", device}}),
              Json({{"status", "ERROR"}}));
    EXPECT_EQ(LoginStatus(NewToken().token, kUser, "nové-heslo-8"), "ok");
}

// The back-off as the program runs it: a long first wait, so that it cannot end during the test.
class HeldBackLogins : public GatewayTest {
protected:
    void SetUp() override { StartWith({"--login-backoff-ms", "600000"}); }
};

TEST_F(HeldBackLogins, PastFiveFailuresEvenTheRightPasswordFailsUntilTheWaitIsOver) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LoginStatus(NewToken().token, kUser, "wrong"), "fail");
    Token token = NewToken();
    EXPECT_EQ(LoginStatus(token.token, kUser, kPassword), "fail");
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", token.token}}).at("player").at("logged"), "False");
    EXPECT_NE(gateway->Log().find("Token login -> 200 fail (held back"), std::string::npos) << gateway->Log();
}

class ShortLivedTokens : public GatewayTest {
protected:
    void SetUp() override { StartWith({"--token-ttl", "3"}); }
};

TEST_F(ShortLivedTokens, ATokenDiesWhenUnusedForItsLifetimeAndUseKeepsItAlive) {
    Token idle = NewToken();
    Token busy = NewToken();
    EXPECT_EQ(Call("Token", "getStatus", {{"token", idle.token}}).value("tokenStatus", ""), "alive");
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(Call("Token", "getStatus", {{"token", busy.token}}).value("tokenStatus", ""), "alive");
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(Call("Token", "getStatus", {{"token", idle.token}}).value("tokenStatus", ""), "dead");
    EXPECT_EQ(LoginStatus(idle.token, kUser, kPassword), "ERROR");
    EXPECT_EQ(Call("Token", "getStatus", {{"token", busy.token}}).value("tokenStatus", ""), "alive");
}

class AppConfigService : public GatewayTest {};

TEST_F(AppConfigService, AnswersTheWholeConfigurationRecordInFieldOrder) {
    Token token = SignedIn();
    Json config = Call("AppConfig", "getAppConfig", {{"token", token.token}});
    EXPECT_EQ(KeysOf(LastData()), (std::vector<std::string>{"status", "integrativeContainer", "flashvars",
                                                            DEJINY_CONFIG_ENGINE_KEY, "application", "player"}));
    EXPECT_EQ(config.at("status"), "ok");
    EXPECT_TRUE(config.at("integrativeContainer").at("urnServiceUrl").is_string());
    EXPECT_EQ(config.at("flashvars"), Json({{"token", token.token}, {"sessionTicket", token.sessionTicket}}));
    EXPECT_TRUE(config.at(DEJINY_CONFIG_ENGINE_KEY).at("appUrnPath").is_string());

    Json application = config.at("application");
    EXPECT_EQ(KeysOf(LastData().at("application")),
              (std::vector<std::string>{"name", "deploymentType", "version", "saveStateEnabled", "saveScoreEnabled",
                                        "saveStateMaxSlots"}));
    EXPECT_EQ(application.at("name"), "Dějiny v kartách");
    EXPECT_EQ(application.at("deploymentType"), "TEST");
    EXPECT_TRUE(application.at("version").is_string());
    EXPECT_EQ(application.at("saveStateEnabled"), true);
    EXPECT_EQ(application.at("saveScoreEnabled"), true);
    EXPECT_GT(application.at("saveStateMaxSlots").get<int>(), 0);

    Json player = config.at("player");
    EXPECT_EQ(KeysOf(LastData().at("player")), (std::vector<std::string>{"nick", "gender", "logged", "id"}));
    EXPECT_EQ(player.at("nick"), kUser);
    EXPECT_TRUE(player.at("gender").is_string());
    EXPECT_EQ(player.at("logged"), "True");
    EXPECT_GT(player.at("id").get<std::int32_t>(), 0);
}

TEST_F(AppConfigService, ATokenWithoutUserHasAnEmptyNickAndAnUnknownTokenGetsError) {
    Json player = Call("AppConfig", "getAppConfig", {{"token", NewToken().token}}).at("player");
    EXPECT_EQ(player, Json({{"nick", ""}, {"gender", ""}, {"logged", "False"}, {"id", 0}}));
    EXPECT_EQ(Call("AppConfig", "getAppConfig", {{"token", "unknown"}}), Json({{"status", "ERROR"}}));
    EXPECT_EQ(Call("AppConfig", "getAppConfig", Json::object()), Json({{"status", "ERROR"}}));
}

TEST_F(AppConfigService, ServerStatusTellsTheTimeInMillisecondsSinceTheEpoch) {
    auto ms = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    std::int64_t before = ms();
    Json status = Call("ServerStatus", "getServerStatus", {{"token", NewToken().token}});
    std::int64_t after = ms();
    EXPECT_EQ(KeysOf(LastData()), (std::vector<std::string>{"status", "now"}));
    EXPECT_EQ(status.at("status"), "ok");
    EXPECT_GE(status.at("now").get<std::int64_t>(), before);
    EXPECT_LE(status.at("now").get<std::int64_t>(), after);
}

class AppStateService : public GatewayTest {};

TEST_F(AppStateService, SavedStatesComeBackAsBase64OfTheirUtf8Bytes) {
    std::string token = SignedIn().token;
    EXPECT_EQ(Call("AppState", "getAppStates", {{"token", token}}), Json({{"status", "ok"}, {"slots", Json::array()}}));
    Json saved = Call("AppState", "saveAppState",
                      {{"token", token},
                       {"slotNumber", 2},
                       {"metaData", "kolo 3"},
                       {"data",
                        {{{"name", "a"}, {"state", "abc"}},
                         {{"name", "b"}, {"state", "Žluťoučký kůň \"úpěl\" ďábelské ódy"}},
                         {{"name", "c"}, {"state", nullptr}}}}});
    EXPECT_EQ(saved, Json({{"status", "ok"}}));
    EXPECT_EQ(Call("AppState", "saveAppState",
                   {{"token", token}, {"slotNumber", 0}, {"metaData", nullptr}, {"data", Json::array()}}),
              Json({{"status", "ok"}}));

    auto load = [&](int slot, const Json& name) {
        return Call("AppState", "loadAppState", {{"token", token}, {"slotNumber", slot}, {"resourceName", name}});
    };
    EXPECT_EQ(load(2, "a"), Json({{"status", "ok"}, {"state", "YWJj"}}));
    EXPECT_EQ(load(2, "b").at("state"), "xb1sdcWlb3XEjWvDvSBrxa/FiCAiw7pwxJtsIiDEj8OhYmVsc2vDqSDDs2R5");
    EXPECT_EQ(load(2, "c"), Json({{"status", "ok"}, {"state", nullptr}}));
    EXPECT_EQ(load(2, "missing"), Json({{"status", "ERROR"}}));
    EXPECT_EQ(load(3, "a"), Json({{"status", "ERROR"}}));

    Json slots = Call("AppState", "getAppStates", {{"token", token}}).at("slots");
    EXPECT_EQ(slots, Json::parse(R"([{"slotNumber":0,"metadata":null},{"slotNumber":2,"metadata":"kolo 3"}])"));
    EXPECT_EQ(KeysOf(LastData().at("slots").at(0)), (std::vector<std::string>{"slotNumber", "metadata"}));

    // Saving into a slot again replaces what it held.
    EXPECT_EQ(
        Call("AppState", "saveAppState",
             {{"token", token}, {"slotNumber", 2}, {"metaData", "kolo 4"}, {"data", {{{"name", "b"}, {"state", "x"}}}}})
            .value("status", ""),
        "ok");
    EXPECT_EQ(load(2, "a"), Json({{"status", "ERROR"}}));
    EXPECT_EQ(load(2, "b").at("state"), "eA==");

    EXPECT_EQ(Call("AppState", "removeAppState", {{"token", token}, {"slotNumber", 2}}), Json({{"status", "ok"}}));
    EXPECT_EQ(Call("AppState", "removeAppState", {{"token", token}, {"slotNumber", 2}}), Json({{"status", "ERROR"}}));
    EXPECT_EQ(load(2, "b"), Json({{"status", "ERROR"}}));
}

TEST_F(AppStateService, SlotsAreTheSignedInUsersAndWithinTheApplicationsLimit) {
    std::string token = SignedIn().token;
    int maxSlots = Call("AppConfig", "getAppConfig", {{"token", token}}).at("application").at("saveStateMaxSlots");
    for (int slot : {-1, maxSlots, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(Call("AppState", "saveAppState", {{"token", token}, {"slotNumber", slot}, {"data", Json::array()}}),
                  Json({{"status", "ERROR"}}))
            << slot;
    }
    EXPECT_EQ(
        Call("AppState", "saveAppState", {{"token", token}, {"slotNumber", maxSlots - 1}, {"data", Json::array()}})
            .value("status", ""),
        "ok");

    // Another token of the same user sees the slot; a token without a user is refused.
    EXPECT_EQ(Call("AppState", "getAppStates", {{"token", SignedIn().token}}).at("slots").size(), 1u);
    std::string anonymous = NewToken().token;
    for (const char* target : {"getAppStates", "saveAppState", "loadAppState", "removeAppState"}) {
        EXPECT_EQ(Call("AppState", target, {{"token", anonymous}, {"slotNumber", 0}}), Json({{"status", "ERROR"}}))
            << target;
    }
}

class RankingAndMetric : public GatewayTest {};

TEST_F(RankingAndMetric, SaveRankTakesOnlyTheApplicationsSlotsAndScoresInRangeOneEntryPerUserAndSlot) {
    auto save = [&](const std::string& token, std::int32_t slot, std::int32_t score) {
        return Call("Ranking", "saveRank", {{"token", token}, {"slotNumber", slot}, {"score", score}});
    };
    std::string token = SignedIn().token;
    int slots = Call("AppConfig", "getAppConfig", {{"token", token}}).at("application").at("saveStateMaxSlots");
    ASSERT_GT(slots, 1);
    const std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::pair<std::int32_t, std::int32_t>> refused = {
        {-1, 10}, {-100, 10},    {slots, 10},  {int32Min, 10}, {int32Max, 10},
        {0, -1},  {0, int32Min}, {0, 1000001}, {0, int32Max},
    };
    for (auto [slot, score] : refused) {
        EXPECT_EQ(save(token, slot, score), Json({{"status", "ERROR"}})) << "slot " << slot << ", score " << score;
    }
    EXPECT_EQ(save(token, 0, 0), Json({{"status", "ok"}, {"credit", 0}}));
    EXPECT_EQ(save(token, slots - 1, 1000000).at("credit"), 1000000);

    // Saved a hundred times over every slot, a user still holds one entry per slot, the best.
    for (int round = 0; round < 100 / slots; ++round) {
        for (int slot = 0; slot < slots; ++slot) save(token, slot, 100 + round);
    }
    Finished other = RunProgram({"seed", "--db", db.string(), "--user", "Petr", "--password", "p"}, folder.path);
    ASSERT_EQ(other.exitCode, 0) << other.err;
    Token petr = NewToken();
    ASSERT_EQ(LoginStatus(petr.token, "Petr", "p"), "ok");
    EXPECT_EQ(save(petr.token, 0, 50).at("credit"), 50);

    Json ranking = Call("Ranking", "getRanking", {{"token", NewToken().token}}).at("ranking");
    ASSERT_EQ(ranking.size(), static_cast<std::size_t>(slots) + 1) << ranking;
    EXPECT_EQ(ranking.at(0), Json({{"slotNumber", 0}, {"nick", kUser}, {"score", 100 + 100 / slots - 1}}));
    EXPECT_EQ(ranking.at(1), Json({{"slotNumber", 0}, {"nick", "Petr"}, {"score", 50}}));
    EXPECT_EQ(ranking.back(), Json({{"slotNumber", slots - 1}, {"nick", kUser}, {"score", 1000000}}));
}

TEST_F(RankingAndMetric, SaveRankKeepsTheBestScorePerSlotAndAnswersTheCredit) {
    std::string token = SignedIn().token;
    auto save = [&](int slot, int score) {
        return Call("Ranking", "saveRank",
                    {{"token", token},
                     {"slotNumber", slot},
                     {"score", score},
                     {"time", 0},
                     {"finished", false},
                     {"answer", nullptr},
                     {"level", 0}});
    };
    Json first = save(1, 10);
    EXPECT_EQ(KeysOf(LastData()), (std::vector<std::string>{"status", "credit"}));
    EXPECT_EQ(first, Json({{"status", "ok"}, {"credit", 10}}));
    EXPECT_EQ(save(1, 5).at("credit"), 10);
    EXPECT_EQ(save(2, 7).at("credit"), 17);
    EXPECT_EQ(save(1, 12).at("credit"), 19);

    Json ranking = Call("Ranking", "getRanking", {{"token", NewToken().token}});
    EXPECT_EQ(ranking.at("status"), "ok");
    EXPECT_EQ(ranking.at("ranking").at(0), Json({{"slotNumber", 1}, {"nick", kUser}, {"score", 12}}));

    EXPECT_EQ(Call("Ranking", "saveRank", {{"token", NewToken().token}, {"slotNumber", 1}, {"score", 3}}),
              Json({{"status", "ERROR"}}));
    EXPECT_EQ(Call("Ranking", "getRanking", {{"token", "gone"}}), Json({{"status", "ERROR"}}));
}

// The rule both sides share: (ticket XOR the build's constant) + increment, wrapping at 32 bits.
std::int32_t Signature(std::int32_t ticket, std::int32_t increment) {
    const auto constant = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::int64_t{DEJINY_COUNTER_SIGNATURE}));
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(ticket) ^ constant) +
                                     static_cast<std::uint32_t>(increment));
}

TEST_F(RankingAndMetric, IncrementCounterChecksTheSignatureWithWrappingArithmetic) {
    Token token = NewToken();
    const std::string key = "teamScore.red";
    auto count = [&] { return Call("Metric", "getCounter", {{"token", token.token}, {"key", key}}); };
    auto increment = [&](std::int32_t by, std::int32_t signature) {
        return Call("Metric", "incrementCounter",
                    {{"key", key}, {"increment", by}, {"signature", signature}, {"token", token.token}});
    };
    Json fresh = count();
    EXPECT_EQ(KeysOf(LastData()), (std::vector<std::string>{"status", "key", "count"}));
    EXPECT_EQ(fresh, Json({{"status", "ok"}, {"key", key}, {"count", 0}}));

    EXPECT_EQ(increment(0, Signature(token.sessionTicket, 0)), Json({{"status", "ok"}, {"code", "ok"}}));
    EXPECT_EQ(increment(5, Signature(token.sessionTicket, 5)).value("status", ""), "ok");
    EXPECT_EQ(count().at("count"), 5);

    Json refused = increment(1, Signature(token.sessionTicket, 1) + 1);
    EXPECT_EQ(refused, Json({{"status", "ERROR"}, {"code", "bad-signature"}}));
    EXPECT_EQ(count().at("count"), 5);

    // An increment whose signature sum leaves the 32-bit range is signed with the wrapped value.
    const std::int32_t mixed = Signature(token.sessionTicket, 0);
    const std::int32_t big =
        mixed >= 0 ? std::numeric_limits<std::int32_t>::max() - 5 : std::numeric_limits<std::int32_t>::min() + 6;
    const std::int64_t unwrapped = std::int64_t{mixed} + big;
    ASSERT_NE(unwrapped, std::int64_t{Signature(token.sessionTicket, big)}) << "this case must wrap";
    EXPECT_EQ(increment(big, Signature(token.sessionTicket, big)).value("status", ""), "ok");
    EXPECT_EQ(count().at("count"), std::int64_t{big} + 5);

    // A count that would no longer fit 32 bits is refused, not wrapped.
    std::int32_t overflowing = big > 0 ? 1000 : -1000;
    EXPECT_EQ(increment(overflowing, Signature(token.sessionTicket, overflowing)),
              Json({{"status", "ERROR"}, {"code", "out-of-range"}}));
    EXPECT_EQ(count().at("count"), std::int64_t{big} + 5);

    // Another token's ticket signs differently.
    Token other = NewToken();
    EXPECT_EQ(increment(1, Signature(other.sessionTicket, 1)).value("code", ""),
              other.sessionTicket == token.sessionTicket ? "ok" : "bad-signature");
    EXPECT_EQ(Call("Metric", "incrementCounter", {{"key", key}, {"increment", 1}, {"signature", 0}, {"token", "gone"}}),
              Json({{"status", "ERROR"}, {"code", "bad-token"}}));
    EXPECT_EQ(Call("Metric", "getCounter", {{"token", "gone"}, {"key", key}}), Json({{"status", "ERROR"}}));
}

}  // namespace
