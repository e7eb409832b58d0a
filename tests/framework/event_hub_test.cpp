// The result hubs seen from outside: who is called by a raise, what takes a listener out, where a
// hub lives and what becomes of it when its host goes, and what each hub says without a host.
#include "halvorn/core/pomvik.h"
#include "halvorn/events/integrative_container_event.h"
#include "halvorn/events/options_event.h"
#include "halvorn/network/events/events.h"
#include "halvorn/tools/trace.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Halvorn::Core::Pomvik;
using Halvorn::Events::IntegrativeContainerEvent;
using Halvorn::Events::IntegrativeContainerStatus;
using Halvorn::Options::Events::OptionsEvent;
using Halvorn::Options::Events::OptionsStatus;
using Halvorn::Tools::Trace;
using namespace Halvorn::Network::Events;

namespace {

using Login = Token_LoginEvent;
using LoginListener = Login::Listener;
constexpr Login::Type kLogin = Login::Type::Login;

// Who heard a raise, in the order they heard it.
std::vector<std::string> heard;
// Addresses of the records as the listeners got them, for comparison alone. Raise keeps its record
// in a local variable, so these pointers must not be read through once it has returned.
std::vector<const Login::Response*> records;

void Hear(const std::string& who, const Login::Response& r) {
    heard.push_back(who);
    records.push_back(&r);
}

// A listener that belongs to a scene object, so it can be destroyed through the engine while it is
// still registered. Its methods differ in name and constness to show that a listener is told apart
// by its method as well as by its object.
struct Recorder : engine::Component {
    std::string name = "component";
    void OnLogin(const Login::Response& r) { Hear(name, r); }
    void OnLoginToo(const Login::Response& r) { Hear(name + " too", r); }
    void OnLoginConst(const Login::Response& r) const { Hear(name + " const", r); }
};

// Has the same kind of method as Recorder but is no component, so its lifetime is not the engine's
// business. A test must keep it alive for as long as raises may reach it, unless the hub is given
// a shared pointer.
struct Plain {
    std::string name = "plain";
    void OnLogin(const Login::Response& r) { Hear(name, r); }
};

void FreeListener(const Login::Response& r) { Hear("free", r); }
void OtherFreeListener(const Login::Response& r) { Hear("other free", r); }

size_t Count(const engine::CaptureSink& log, engine::LogLevel level) {
    size_t n = 0;
    for (const auto& e : log.Entries()) n += e.level == level ? 1 : 0;
    return n;
}

// Gives each test its own log and engine with a Pomvik root and two recorders. The hubs attach to
// that root on first use, so registrations don't carry over from test to test; the two lists above
// outlive a fixture and are cleared by hand.
class Hubs : public ::testing::Test {
protected:
    Hubs() {
        heard.clear();
        records.clear();
        root = &engine.CreateObject("Pomvik");
        root->Add<Pomvik>([](Pomvik& p) {
            p.applicationConfig.emplace();
            p.applicationConfig->verbose = true;  // a hub's warnings through the trace log would show
        });
        first = &engine.CreateObject("First").Add<Recorder>([](Recorder& r) { r.name = "first"; });
        second = &engine.CreateObject("Second").Add<Recorder>([](Recorder& r) { r.name = "second"; });
        log.Clear();
    }
    // Clears both lists first, so they describe the latest raise alone. Counters that a test
    // captures itself are not touched here and have to be reset by that test.
    static void Raise(std::string status = "ok") {
        heard.clear();
        records.clear();
        Login::Response response;
        response.status = std::move(status);
        Login::InvokeEvent(kLogin, response);
    }

    // Declared before the engine and so destroyed after it, which keeps the log in place while the
    // engine is taken down.
    engine::CaptureSink log;
    engine::Engine engine;
    // These three point into objects the engine owns. After a Destroy and the following Step the
    // matching pointer dangles.
    engine::GameObject* root = nullptr;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
};

TEST_F(Hubs, ARaiseCallsEveryListenerInTheOrderOfAddingWithOneRecordAndNoListenerIsNoFault) {
    Raise();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Entries().empty()) << "a result nobody listens for is dropped without a word";
    ASSERT_EQ(root->GetComponents<Login>().size(), 1u) << "the hub came to the root's object on first use";

    Plain plain;
    Login::AddEventListener(kLogin, {first, &Recorder::OnLogin});
    Login::AddEventListener(kLogin, {&plain, &Plain::OnLogin});
    Login::AddEventListener(kLogin, FreeListener);
    Login::AddEventListener(kLogin, [](const Login::Response& r) { Hear("lambda " + r.status.value_or(""), r); });
    Login::AddEventListener(kLogin, {second, &Recorder::OnLoginConst});
    Raise("Session created");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "plain", "free", "lambda Session created", "second const"}));
    ASSERT_EQ(records.size(), 5u);
    for (const Login::Response* r : records) EXPECT_EQ(r, records.front()) << "every listener sees the same record";

    // Other types and other hubs are lists of their own.
    Token_KillTokenEvent::InvokeEvent(Token_KillTokenEvent::Type::KillToken, {});
    // heard still holds the five names of the last raise, as InvokeEvent was called directly and
    // cleared nothing. A login listener reached by the other hub would make it six.
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(root->GetComponents<Login>().size(), 1u) << "one hub, however often it is used";
}

// Removal goes by equality, not by identity: in the first six kinds the listener taken out is a
// new object built from the same parts as the ones added. Two adds give two calls per raise, and a
// single remove brings that to zero, so it takes out both equal entries rather than the first.
TEST_F(Hubs, AListenerAddedTwiceIsCalledTwiceAndOneFreshlyMadeEqualListenerTakesOutBoth) {
    Plain plain;
    auto shared = std::make_shared<Plain>();
    shared->name = "shared";
    int captured = 0;
    const LoginListener capturing = [&captured](const Login::Response&) { ++captured; };
    struct Kind {
        const char* name;
        std::function<LoginListener()> make;  // a fresh listener each call
        std::function<int()> calls;
    };
    auto heardAs = [](const std::string& who) {
        return [who] { return int(std::count(heard.begin(), heard.end(), who)); };
    };
    const Kind kinds[] = {
        {"member function of a component", [&] { return LoginListener(first, &Recorder::OnLogin); }, heardAs("first")},
        {"const member function", [&] { return LoginListener(first, &Recorder::OnLoginConst); },
         heardAs("first const")},
        {"member function of a plain object", [&] { return LoginListener(&plain, &Plain::OnLogin); }, heardAs("plain")},
        {"plain object held by the hub", [&] { return LoginListener(shared, &Plain::OnLogin); }, heardAs("shared")},
        {"free function", [] { return LoginListener(FreeListener); }, heardAs("free")},
        {"captureless lambda of a component",
         [&] { return LoginListener(first, [](const Login::Response& r) { Hear("owned lambda", r); }); },
         heardAs("owned lambda")},
        {"copy of the listener that was added", [&] { return capturing; }, [&] { return captured; }},
    };
    for (const Kind& k : kinds) {
        // Raise clears heard but not captured, so this counter is set back before each raise.
        captured = 0;
        Login::AddEventListener(kLogin, k.make());
        Login::AddEventListener(kLogin, k.make());
        Raise();
        EXPECT_EQ(k.calls(), 2) << k.name;
        captured = 0;
        Login::RemoveEventListener(kLogin, k.make());
        Raise();
        EXPECT_EQ(k.calls(), 0) << k.name;
        EXPECT_TRUE(heard.empty()) << k.name;
    }
}

// Each pair but the last differs in one respect, so a comparison that overlooked the object, the
// method or the owner would take out the wrong listener. The last is the same lambda converted
// twice; because it holds state, the two results are not equal.
TEST_F(Hubs, RemovingTakesOutOnlyTheListenerThatIsEqual) {
    int captured = 0;
    struct Pair {
        const char* name;
        LoginListener added;
        LoginListener removed;
    };
    auto lambdaA = [](const Login::Response& r) { Hear("a", r); };
    auto lambdaB = [](const Login::Response& r) { Hear("b", r); };
    auto capture = [&captured](const Login::Response&) { ++captured; };
    Plain one, two;
    const Pair pairs[] = {
        {"the same method of another object", {first, &Recorder::OnLogin}, {second, &Recorder::OnLogin}},
        {"another method of the same object", {first, &Recorder::OnLogin}, {first, &Recorder::OnLoginToo}},
        {"the same method of another plain object", {&one, &Plain::OnLogin}, {&two, &Plain::OnLogin}},
        {"another free function", FreeListener, OtherFreeListener},
        {"another lambda", lambdaA, lambdaB},
        {"the same lambda owned by another object", {first, lambdaA}, {second, lambdaA}},
        {"the same lambda with and without an owner", {first, lambdaA}, lambdaA},
        {"a fresh listener of a lambda that holds state", capture, capture},
    };
    for (const Pair& p : pairs) {
        Login::AddEventListener(kLogin, p.added);
        Login::RemoveEventListener(kLogin, p.removed);
        captured = 0;
        Raise();
        // A raise shows up either in heard or in captured, depending on the pair, so the sum is 1
        // while the listener is registered and 0 once it is gone.
        EXPECT_EQ(heard.size() + size_t(captured), 1u) << p.name << ": still registered";
        Login::RemoveEventListener(kLogin, p.added);
        captured = 0;
        Raise();
        EXPECT_EQ(heard.size() + size_t(captured), 0u) << p.name << ": the listener that was added takes itself out";
    }
}

TEST_F(Hubs, WhatListenersChangeDuringARaiseHoldsFromTheNextRaise) {
    const LoginListener third = [](const Login::Response& r) { Hear("third", r); };
    const LoginListener late = [](const Login::Response& r) { Hear("late", r); };
    // The first takes the third out and adds a late one, at every raise.
    Login::AddEventListener(kLogin, {first, [&](const Login::Response& r) {
                                         Hear("first", r);
                                         Login::RemoveEventListener(kLogin, third);
                                         Login::AddEventListener(kLogin, late);
                                     }});
    Login::AddEventListener(kLogin, third);
    Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}))
        << "the raise under way goes on with the list it started with";
    Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
    Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late", "late"}));
}

TEST_F(Hubs, AListenerThatRemovesItselfIsNotCalledAgainAndTheOthersOfTheRaiseStillAre) {
    // The listener it removes is a new one made from this and the same method, so it depends on
    // the equality shown above. If the hub shortened the very list it was walking, the next
    // listener would move into the freed place and be passed over.
    struct SelfRemoving : engine::Component {
        int calls = 0;
        void OnLogin(const Login::Response&) {
            ++calls;
            Login::RemoveEventListener(kLogin, {this, &SelfRemoving::OnLogin});
        }
    };
    auto& once = engine.CreateObject("Once").AddComponent<SelfRemoving>();
    Login::AddEventListener(kLogin, {&once, &SelfRemoving::OnLogin});
    Login::AddEventListener(kLogin, {first, &Recorder::OnLogin});
    Raise();
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    Raise();
    Raise();
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

// Follows four listeners through two stages, the raise between Destroy and Step and the raise
// after Step. The recorder whose whole object is destroyed falls silent in the first stage; the
// component destroyed on its own is still called there and drops out in the second. The plain
// object and the function have no tie to the engine and are heard in both.
TEST_F(Hubs, AListenerOfADestroyedSceneObjectIsSkippedAndOneOfAPlainObjectIsAlwaysCalled) {
    Plain plain;
    Login::AddEventListener(kLogin, {first, &Recorder::OnLogin});
    Login::AddEventListener(kLogin, {second, [](const Login::Response& r) { Hear("second's lambda", r); }});
    Login::AddEventListener(kLogin, {&plain, &Plain::OnLogin});
    Login::AddEventListener(kLogin, FreeListener);

    engine.Destroy(first->GetGameObject());
    engine.Destroy(*second);  // the component alone
    Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"second's lambda", "plain", "free"}))
        << "an object being destroyed hears nothing from the moment Destroy is called";
    // Step carries out the pending destruction, so first and second must not be used after it.
    engine.Step(1.0 / 60);  // both are freed now
    Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "free"}));
    EXPECT_EQ(Count(log, engine::LogLevel::Error), 0u);
    EXPECT_EQ(Count(log, engine::LogLevel::Warning), 0u);
}

// The failing listener stands first, so the exception is thrown while another is still waiting. It
// must be caught around the single call, not around the whole raise, or first would hear nothing.
TEST_F(Hubs, AListenerThatFailsIsLoggedAndTheOthersStillHearTheResult) {
    Login::AddEventListener(kLogin, [](const Login::Response&) { throw std::runtime_error("no session"); });
    Login::AddEventListener(kLogin, {first, &Recorder::OnLogin});
    EXPECT_NO_THROW(Raise());
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_TRUE(log.ContainsPart("no session"));
}

TEST_F(Hubs, TheFirstRemoveOnAnUnusedHubCreatesItAndRemovesNothing) {
    using Kill = Token_KillTokenEvent;
    ASSERT_EQ(root->GetComponent<Kill>(), nullptr);
    // No equal listener exists, yet the hub is made as a side effect. The add and the raise below
    // then find that same hub, which the count of one confirms.
    Kill::RemoveEventListener(Kill::Type::KillToken, [](const Kill::Response&) {});
    EXPECT_EQ(root->GetComponents<Kill>().size(), 1u);
    int calls = 0;
    Kill::AddEventListener(Kill::Type::KillToken, [&](const Kill::Response&) { ++calls; });
    Kill::InvokeEvent(Kill::Type::KillToken, {});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(root->GetComponents<Kill>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

// Registrations live in the hub, the hub is a component of the root, and so they end with the
// root. Code that must keep listening after the root has been replaced has to add its listeners
// again.
TEST_F(Hubs, ADestroyedHostGivesAFreshHubWithoutTheEarlierRegistrations) {
    int before = 0, after = 0;
    Login::AddEventListener(kLogin, [&](const Login::Response&) { ++before; });
    Raise();
    ASSERT_EQ(before, 1);

    // The old root is marked by Destroy and freed by Step before a new one is made. The fixture's
    // root pointer must not be used afterwards.
    engine.Destroy(*root);
    engine.Step(1.0 / 60);
    engine::GameObject& next = engine.CreateObject("Pomvik");
    next.Add<Pomvik>([](Pomvik& p) { p.applicationConfig.emplace(); });
    ASSERT_EQ(Pomvik::Instance(), next.GetComponent<Pomvik>());

    Raise();
    EXPECT_EQ(before, 1) << "the registrations went with the old host";
    EXPECT_EQ(next.GetComponents<Login>().size(), 1u) << "the raise brought a fresh hub to the new root";
    Login::AddEventListener(kLogin, [&](const Login::Response&) { ++after; });
    Raise();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

// ---- without a host ---------------------------------------------------------------------------

enum class Channel { Trace, Warning, Error };

// What one hub is expected to say without a host: the text and the channel it goes to. The hub's
// type is hidden behind use, so hubs with different record types fit in one table.
struct HubCase {
    const char* hub;
    Channel channel;
    const char* warning;
    // Adds a counting listener, raises, removes it: three uses of the hub.
    std::function<void(int& calls)> use;
};

template <class Hub>
HubCase Case(const char* name, Channel channel, typename Hub::Type type,
             const char* warning = "Pomvik prefab is missing!") {
    // type is captured by value because the returned function outlives this call. The four calls
    // on the hub are add, raise, remove, raise: with a host, calls ends at 1, since the second
    // raise comes after the removal; without one, each call brings its warning and calls stays 0.
    return {name, channel, warning, [type](int& calls) {
                // calls is captured, so this listener holds state; the same object is passed to
                // the add and the remove, or the removal would find no equal one.
                const typename Hub::Listener counting = [&calls](const typename Hub::Response&) { ++calls; };
                Hub::AddEventListener(type, counting);
                Hub::InvokeEvent(type, {});
                Hub::RemoveEventListener(type, counting);
                Hub::InvokeEvent(type, {});
            }};
}

// The channel is part of the expected behaviour and varies by hub: 12 warn directly, 6 through the
// trace log, and OptionsEvent alone reports an error, with a text of its own. A new hub needs a
// row here and new totals in the test below.
std::vector<HubCase> EveryHub() {
    return {
        Case<IntegrativeContainerEvent>("IntegrativeContainerEvent", Channel::Trace,
                                        IntegrativeContainerEvent::Type::ContestFormClosed),
        Case<OptionsEvent>("OptionsEvent", Channel::Error, OptionsEvent::Type{}, "Options prefab is missing!"),
        Case<AppConfig_GetAppConfigEvent>("AppConfig_GetAppConfigEvent", Channel::Trace,
                                          AppConfig_GetAppConfigEvent::Type::GetAppConfig),
        Case<ServerStatus_GetServerStatusEvent>("ServerStatus_GetServerStatusEvent", Channel::Warning,
                                                ServerStatus_GetServerStatusEvent::Type::GetServerStatus),
        Case<Token_CreateTokenEvent>("Token_CreateTokenEvent", Channel::Trace,
                                     Token_CreateTokenEvent::Type::CreateToken),
        Case<Token_LoginEvent>("Token_LoginEvent", Channel::Warning, Token_LoginEvent::Type::Login),
        Case<Token_GetStatusEvent>("Token_GetStatusEvent", Channel::Warning, Token_GetStatusEvent::Type::GetStatus),
        Case<Token_KillTokenEvent>("Token_KillTokenEvent", Channel::Warning, Token_KillTokenEvent::Type::KillToken),
        Case<Token_CreateSwitchUserTokenEvent>("Token_CreateSwitchUserTokenEvent", Channel::Trace,
                                               Token_CreateSwitchUserTokenEvent::Type::CreateSwitchUserToken),
        Case<Token_UpdateSwitchUserTokensEvent>("Token_UpdateSwitchUserTokensEvent", Channel::Trace,
                                                Token_UpdateSwitchUserTokensEvent::Type::UpdateSwitchUserTokens),
        Case<Token_ApplySwitchUserTokenEvent>("Token_ApplySwitchUserTokenEvent", Channel::Trace,
                                              Token_ApplySwitchUserTokenEvent::Type::ApplySwitchUserToken),
        Case<AppState_GetAppStatesEvent>("AppState_GetAppStatesEvent", Channel::Warning,
                                         AppState_GetAppStatesEvent::Type::GetAppState),
        Case<AppState_LoadAppStateEvent>("AppState_LoadAppStateEvent", Channel::Warning,
                                         AppState_LoadAppStateEvent::Type::LoadAppState),
        Case<AppState_SaveAppStateEvent>("AppState_SaveAppStateEvent", Channel::Warning,
                                         AppState_SaveAppStateEvent::Type::SaveAppState),
        Case<AppState_RemoveAppStateEvent>("AppState_RemoveAppStateEvent", Channel::Warning,
                                           AppState_RemoveAppStateEvent::Type::RemoveAppState),
        Case<Ranking_GetRankingEvent>("Ranking_GetRankingEvent", Channel::Warning,
                                      Ranking_GetRankingEvent::Type::GetRanking),
        Case<Ranking_SaveRankEvent>("Ranking_SaveRankEvent", Channel::Warning, Ranking_SaveRankEvent::Type::SaveRank),
        Case<Metric_GetCounterEvent>("Metric_GetCounterEvent", Channel::Warning,
                                     Metric_GetCounterEvent::Type::GetCounter),
        Case<Metric_IncrementCounterEvent>("Metric_IncrementCounterEvent", Channel::Warning,
                                           Metric_IncrementCounterEvent::Type::IncrementCounter),
    };
}

TEST(HubsWithoutHost, EachHubWarnsOnItsChannelAtEveryUseAndRegistersNothing) {
    const std::string tracePrefix = "\u205E\u205E\u205E ";
    engine::CaptureSink log;
    engine::Engine engine;
    const std::vector<HubCase> hubs = EveryHub();
    ASSERT_EQ(hubs.size(), 19u);
    for (const bool verbose : {false, true}) {
        Trace::SetVerbose(verbose);
        for (const HubCase& h : hubs) {
            log.Clear();
            int calls = 0;
            h.use(calls);
            EXPECT_EQ(calls, 0) << h.hub;
            const bool shown = h.channel != Channel::Trace || verbose;
            const std::string line = h.channel == Channel::Trace ? tracePrefix + h.warning : h.warning;
            // A trace line arrives at the level Warning, the same as a direct warning; its prefix
            // is what sets it apart.
            const engine::LogLevel level =
                h.channel == Channel::Error ? engine::LogLevel::Error : engine::LogLevel::Warning;
            // One line for each of the four hub calls. The count by text and the total of entries
            // together show that nothing else was logged.
            EXPECT_EQ(log.Count(line), shown ? 4u : 0u) << h.hub << (verbose ? ", verbose" : ", quiet");
            EXPECT_EQ(log.Entries().size(), shown ? 4u : 0u) << h.hub;
            for (const auto& e : log.Entries()) EXPECT_EQ(e.level, level) << h.hub;
        }
    }

    // Once the root is there, the hubs it hosts work, and nothing registered before it shows up.
    engine::GameObject& root = engine.CreateObject("Pomvik");
    root.Add<Pomvik>([](Pomvik& p) { p.applicationConfig.emplace(); });
    for (const HubCase& h : hubs) {
        if (h.channel == Channel::Error) continue;  // the options menu's hub lives elsewhere
        log.Clear();
        int calls = 0;
        h.use(calls);
        EXPECT_EQ(calls, 1) << h.hub;
        EXPECT_TRUE(log.Entries().empty()) << h.hub;
    }
    // Of the 19 hubs the options hub is left out, which gives 18. Four uses each in the loop still
    // make one component per hub.
    EXPECT_EQ(root.Components().size(), 1u + 18u) << "the root and its eighteen hubs";
}

// The options menu comes later; the hub finds it through the finder the menu installs.
struct OptionsMenu : engine::Component {};

TEST(OptionsHub, LivesOnTheObjectTheOptionsMenuFinderNames) {
    engine::CaptureSink log;
    engine::Engine engine;
    engine::GameObject& menu = engine.CreateObject("Options");
    menu.AddComponent<OptionsMenu>();
    Halvorn::Options::Events::SetOptionsMenuFinder([]() -> engine::GameObject* {
        OptionsMenu* found = engine::Engine::Current().FindObjectOfType<OptionsMenu>();
        return found ? &found->GetGameObject() : nullptr;
    });
    std::vector<OptionsStatus> got;
    OptionsEvent::AddEventListener(OptionsEvent::Type{},
                                   [&](const OptionsEvent::Response& r) { got.push_back(r.eventStatus); });
    OptionsEvent::InvokeEvent(OptionsEvent::Type{}, {.eventStatus = OptionsStatus::Network_Error});
    // The installed finder would outlast this test's engine, so it is taken out before the test
    // ends.
    Halvorn::Options::Events::SetOptionsMenuFinder(nullptr);
    EXPECT_EQ(got, std::vector<OptionsStatus>{OptionsStatus::Network_Error});
    EXPECT_EQ(menu.GetComponents<OptionsEvent>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

// ---- across scenes ----------------------------------------------------------------------------

TEST(HubsAcrossScenes, RegistrationsMadeInOneSceneHearResultsRaisedAfterTheNextHasLoaded) {
    engine::CaptureSink log;
    engine::Engine engine;
    // This test has no fixture and doesn't go through Raise, so names left by an earlier test are
    // cleared here.
    heard.clear();
    engine.SetSceneList({
        {"0 Start",
         [](engine::Scene& s) {
             engine::GameObject& root = engine::GameObject::Create(s, "Pomvik");
             root.Add<Pomvik>([](Pomvik& p) { p.applicationConfig.emplace(); });
             root.Add<Recorder>([](Recorder& r) { r.name = "on the root"; });
         }},
        {"1 First", [](engine::Scene& s) { engine::GameObject::Create(s, "Listener").AddComponent<Recorder>(); }},
        {"2 Second", [](engine::Scene&) {}},
    });
    engine.LoadScene(0);
    engine.Step(0);
    engine.Step(1.0 / 60);  // the root goes on to the next scene
    ASSERT_EQ(engine.ActiveScene()->Name(), "1 First");

    // The two recorders differ in their host: one belongs to the scene and goes with it, the other
    // sits on the root and travels along.
    Recorder* inScene = engine.FindObject("Listener")->GetComponent<Recorder>();
    Recorder* onRoot = Pomvik::Instance()->GetComponent<Recorder>();
    Login::AddEventListener(kLogin, {inScene, &Recorder::OnLogin});
    Login::AddEventListener(kLogin, {onRoot, &Recorder::OnLogin});
    Login::AddEventListener(kLogin, FreeListener);

    // inScene must not be used once the new scene is there. The root survives the change, and with
    // it the hub and the other two registrations, which keep their order.
    engine.LoadScene("2 Second");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    ASSERT_EQ(engine.ActiveScene()->Name(), "2 Second");
    Login::InvokeEvent(kLogin, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"on the root", "free"}))
        << "the first scene's listener went with its scene";
}

// ---- the records ------------------------------------------------------------------------------

TEST(HubRecords, StatusesPrintByTheirNames) {
    // Pins the number next to the name, so that reordering an enum is noticed. ResultStatus and
    // OptionsStatus share numbers but not spelling: 2 is NetworkError in one and Network_Error in
    // the other.
    struct Named {
        std::string_view printed;
        int number;
        const char* name;
        int expected;
    };
    const Named statuses[] = {
        {ToString(ResultStatus::Ok), int(ResultStatus::Ok), "Ok", 0},
        {ToString(ResultStatus::Error), int(ResultStatus::Error), "Error", 1},
        {ToString(ResultStatus::NetworkError), int(ResultStatus::NetworkError), "NetworkError", 2},
        {ToString(ResultStatus::HttpError), int(ResultStatus::HttpError), "HttpError", 3},
        {ToString(OptionsStatus::Ok), int(OptionsStatus::Ok), "Ok", 0},
        {ToString(OptionsStatus::Error), int(OptionsStatus::Error), "Error", 1},
        {ToString(OptionsStatus::Network_Error), int(OptionsStatus::Network_Error), "Network_Error", 2},
        {ToString(OptionsStatus::Http_Error), int(OptionsStatus::Http_Error), "Http_Error", 3},
        {ToString(IntegrativeContainerStatus::Ok), int(IntegrativeContainerStatus::Ok), "Ok", 0},
    };
    for (const Named& s : statuses) {
        EXPECT_EQ(s.printed, s.name);
        EXPECT_EQ(s.number, s.expected) << s.name;
    }
    EXPECT_EQ(testing::PrintToString(Token_LoginEvent::Status::HttpError), "HttpError");
    EXPECT_EQ(testing::PrintToString(OptionsEvent::Status::Network_Error), "Network_Error");
}

TEST(HubRecords, ServiceRecordsStartWithTheirCommonFieldsAndTheServerStatusKeepsTheCodeBeforeTheError) {
    // Written in field order: a record whose fields stood otherwise would not build.
    const Token_LoginEvent::Response login{ResultStatus::HttpError, "Unauthorized", "401 from the gateway", 401};
    // Here the code 503 comes before the error text, whereas the login record has its error text
    // third and its code fourth. Both are filled by position, so swapping the number and the text
    // would not compile.
    const ServerStatus_GetServerStatusEvent::Response server{
        ResultStatus::NetworkError, "Down", 503, "no route", 0, std::nullopt};
    EXPECT_EQ(login.code, 401);
    EXPECT_EQ(login.error, "401 from the gateway");
    EXPECT_EQ(server.code, 503);
    EXPECT_EQ(server.error, "no route");
    const IntegrativeContainerEvent::Response form{};
    EXPECT_EQ(form.status, IntegrativeContainerStatus::Ok);
    EXPECT_FALSE(form.shown);
}

}  // namespace
