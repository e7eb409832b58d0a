#include "gateway/service.h"

#include "gateway/secrets.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace Gateway {

namespace {

using Json = nlohmann::json;
using Record = nlohmann::ordered_json;

constexpr std::int32_t kCounterSignatureConstant = static_cast<std::int32_t>(std::int64_t{DEJINY_COUNTER_SIGNATURE});
constexpr const char* kEngineKey = DEJINY_CONFIG_ENGINE_KEY;
constexpr int kRankingLength = 100;
// How often a transaction spoiled by another connection's (a deadlock) runs before the call fails.
constexpr int kConflictAttempts = 5;
// Far above what a round can score (a whole deck of 170 cards placed in one streak stays below
// 150 000), and far below what would overflow a user's credit.
constexpr std::int32_t kMaxRankScore = 1000000;

// A request the protocol does not allow; answered with HTTP 400 and this fixed text, which never
// quotes the request (it may carry a password).
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading the request's data record: an absent key or a null reads as "no value" (no text, 0,
// false, an empty list), as the client's records do; a value of another JSON type is refused.
std::optional<std::string> Text(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw BadRequest(std::string("field ") + key + " must be a string");
    return it->get<std::string>();
}

std::int32_t Int32(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return 0;
    if (it->is_number_integer()) {
        auto value = it->get<std::int64_t>();
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
            throw BadRequest(std::string("field ") + key + " must be a 32-bit integer");
        }
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
    }
    throw BadRequest(std::string("field ") + key + " must be a 32-bit integer");
}

bool Bool(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw BadRequest(std::string("field ") + key + " must be a boolean");
    return it->get<bool>();
}

std::vector<std::optional<std::string>> TextList(const Json& data, const char* key) {
    std::vector<std::optional<std::string>> list;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return list;
    if (!it->is_array()) throw BadRequest(std::string("field ") + key + " must be a list of strings");
    for (const Json& element : *it) {
        if (element.is_null()) {
            list.emplace_back();
        } else if (element.is_string()) {
            list.emplace_back(element.get<std::string>());
        } else {
            throw BadRequest(std::string("field ") + key + " must be a list of strings");
        }
    }
    return list;
}

std::vector<NamedState> StateList(const Json& data, const char* key) {
    std::vector<NamedState> states;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return states;
    if (!it->is_array()) throw BadRequest(std::string("field ") + key + " must be a list of states");
    for (const Json& element : *it) {
        if (!element.is_object()) throw BadRequest(std::string("field ") + key + " must be a list of states");
        states.push_back({Text(element, "name"), Text(element, "state")});
    }
    return states;
}

Record TextOrNull(const std::optional<std::string>& text) { return text ? Record(*text) : Record(nullptr); }

std::int32_t ClampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A login's password check, between the transaction that found the user and the one that signs
// the token in: it runs on the password pool, holding no store connection.
struct LoginCheck {
    bool pending = false;
    std::optional<LoginCandidate> candidate;  // none for a name nobody has
    std::string password;
    bool matches = false;
};

// One request's run: the data record in, the answer record and the log word out.
struct Call {
    Store* store;  // none for a target that needs no store
    const Json& data;
    std::int64_t now;
    const Service::Settings& settings;
    LoginGuard& loginGuard;
    std::mutex& guardMutex;
    LoginCheck& check;
    const std::string& clientAddress;
    Record answer = Record::object();
    std::string outcome;

    std::optional<Session> LiveSession(const std::optional<std::string>& token) {
        if (!token) return std::nullopt;
        return store->UseToken(*token, now, now + settings.tokenTtlMs);
    }

    std::optional<std::int64_t> SwitchTokenUser(const std::optional<std::string>& switchToken,
                                                std::int32_t clientIdHash) {
        if (!switchToken) return std::nullopt;
        return store->SwitchTokenUser(*switchToken, clientIdHash, now - settings.switchTokenTtlMs);
    }

    void Status(const std::string& status) {
        answer["status"] = status;
        outcome = status;
    }

    // The common refusal: the client tells a failure only by this exact text.
    void Error(const std::string& why) {
        answer["status"] = "ERROR";
        outcome = "ERROR (" + why + ")";
    }
};

// Token service.

void CreateToken(Call& call) {
    auto uuid = Text(call.data, "appUuid");
    Bool(call.data, "posterEnabled");
    Bool(call.data, "closeButtonEnabled");
    Bool(call.data, "controllerEnabled");
    auto canonical = uuid ? CanonicalUuid(*uuid) : std::nullopt;
    auto app = canonical ? call.store->FindApplication(*canonical) : std::nullopt;
    if (!app) {
        // No flashvars at all: that is how the client learns the application is unknown.
        call.outcome = "no flashvars (unknown application)";
        return;
    }
    std::string token = RandomToken();
    std::int32_t ticket = RandomTicket();
    call.store->AddToken(token, app->id, ticket, call.now + call.settings.tokenTtlMs);
    call.answer["flashvars"] = Record{{"token", token}, {"sessionTicket", ticket}};
    call.outcome = "flashvars";
}

void GetStatus(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    std::string status = !session ? "dead" : session->userId ? "logged" : "alive";
    call.answer["tokenStatus"] = status;
    call.outcome = status;
}

void KillToken(Call& call) {
    auto token = Text(call.data, "token");
    std::string status = token && call.store->KillToken(*token, call.now) ? "killed" : "noaction";
    call.answer["tokenStatus"] = status;
    call.outcome = status;
}

// A failed login signs the token out, as the client forgets its signed-in user on "fail".
void FinishLogin(Call& call, const std::optional<User>& user, bool heldBack) {
    call.store->SignIn(*Text(call.data, "token"), user ? std::optional<std::int64_t>(user->id) : std::nullopt);
    call.Status(user ? "ok" : "fail");
    if (heldBack) call.outcome = "fail (held back after failed logins)";
}

void Login(Call& call) {
    auto token = Text(call.data, "token");
    auto login = Text(call.data, "login");
    auto password = Text(call.data, "password");
    Bool(call.data, "loginOnWeb");
    if (!call.LiveSession(token)) return call.Error("unknown token");
    if (login && password) {
        // Held back, a login fails as a wrong password does, whatever the password: a guesser
        // learns nothing from it, and a name that does not exist is held back the same way.
        bool allowed = false;
        {
            std::lock_guard lock(call.guardMutex);
            allowed = call.loginGuard.Allows(*login, call.clientAddress, call.now);
        }
        if (allowed) {
            // The check runs after this transaction; LoginChecked ends the login.
            call.check.pending = true;
            call.check.candidate = call.store->FindUserForLogin(*login);
            call.check.password = *password;
            return;
        }
        return FinishLogin(call, std::nullopt, true);
    }
    FinishLogin(call, std::nullopt, false);
}

void LoginChecked(Call& call) {
    std::optional<User> user;
    if (call.check.matches && call.check.candidate) user = call.check.candidate->user;
    {
        std::lock_guard lock(call.guardMutex);
        const std::string login = *Text(call.data, "login");
        if (user) {
            call.loginGuard.Succeeded(login);
        } else {
            call.loginGuard.Failed(login, call.clientAddress, call.now);
        }
    }
    FinishLogin(call, user, false);
}

void CreateSwitchUserToken(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    std::int32_t secret = Int32(call.data, "secret");
    if (!session) return call.Error("unknown token");
    if (!session->userId) return call.Error("not signed in");
    auto user = call.store->UserById(*session->userId);
    if (!user) return call.Error("unknown user");
    std::string switchToken = RandomToken();
    call.store->AddSwitchToken(switchToken, user->id, secret, call.now);
    call.Status("ok");
    call.answer["switchUserToken"] =
        Record{{"login", user->name}, {"userId", ClampToInt32(user->id)}, {"token", switchToken}};
}

void ApplySwitchUserToken(Call& call) {
    auto token = Text(call.data, "token");
    auto switchToken = Text(call.data, "switchUserToken");
    std::int32_t clientIdHash = Int32(call.data, "clientIdHash");
    if (!call.LiveSession(token)) return call.Error("unknown token");
    auto userId = call.SwitchTokenUser(switchToken, clientIdHash);
    if (!userId) return call.Error("unknown switch-user token");
    call.store->UseSwitchToken(*switchToken, call.now);
    call.store->SignIn(*token, userId);
    call.Status("ok");
}

void UpdateSwitchUserTokens(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    std::int32_t clientIdHash = Int32(call.data, "clientIdHash");
    auto switchTokens = TextList(call.data, "switchUserTokens");
    if (!session) return call.Error("unknown token");
    Record states = Record::array();
    for (const auto& switchToken : switchTokens) {
        bool valid = call.SwitchTokenUser(switchToken, clientIdHash).has_value();
        states.push_back(valid ? "ok" : "invalid");
    }
    call.Status("ok");
    call.answer["switchUserTokens"] = std::move(states);
}

// Configuration and server time.

void GetAppConfig(Call& call) {
    auto token = Text(call.data, "token");
    auto session = call.LiveSession(token);
    if (!session) return call.Error("unknown token");
    auto app = call.store->ApplicationById(session->applicationId);
    if (!app) return call.Error("unknown application");
    auto user = session->userId ? call.store->UserById(*session->userId) : std::nullopt;
    call.Status("ok");
    call.answer["integrativeContainer"] = Record{{"urnServiceUrl", app->urnServiceUrl}};
    call.answer["flashvars"] = Record{{"token", *token}, {"sessionTicket", session->sessionTicket}};
    call.answer[kEngineKey] = Record{{"appUrnPath", app->appUrnPath}};
    call.answer["application"] = Record{{"name", app->name},
                                        {"deploymentType", app->deploymentType},
                                        {"version", app->version},
                                        {"saveStateEnabled", app->saveStateEnabled},
                                        {"saveScoreEnabled", app->saveScoreEnabled},
                                        {"saveStateMaxSlots", app->saveStateMaxSlots}};
    call.answer["player"] = Record{{"nick", user ? user->name : ""},
                                   {"gender", user ? user->gender : ""},
                                   {"logged", user ? "True" : "False"},
                                   {"id", user ? ClampToInt32(user->id) : 0}};
}

void GetServerStatus(Call& call) {
    // The time is no secret: it is told to any caller, with or without a live token.
    Text(call.data, "token");
    call.Status("ok");
    call.answer["now"] = call.now;
}

// Saved states: they belong to the signed-in user, per application.

struct Owner {
    std::int64_t userId;
    Application app;
};

std::optional<Owner> SignedInOwner(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    if (!session) {
        call.Error("unknown token");
        return std::nullopt;
    }
    if (!session->userId) {
        call.Error("not signed in");
        return std::nullopt;
    }
    auto app = call.store->ApplicationById(session->applicationId);
    if (!app) {
        call.Error("unknown application");
        return std::nullopt;
    }
    return Owner{*session->userId, *app};
}

void GetAppStates(Call& call) {
    auto owner = SignedInOwner(call);
    if (!owner) return;
    Record slots = Record::array();
    for (const SlotEntry& slot : call.store->Slots(owner->userId, owner->app.id)) {
        slots.push_back(Record{{"slotNumber", slot.slotNumber}, {"metadata", TextOrNull(slot.metadata)}});
    }
    call.Status("ok");
    call.answer["slots"] = std::move(slots);
}

void SaveAppState(Call& call) {
    std::int32_t slot = Int32(call.data, "slotNumber");
    auto metadata = Text(call.data, "metaData");
    auto states = StateList(call.data, "data");
    auto owner = SignedInOwner(call);
    if (!owner) return;
    if (!owner->app.saveStateEnabled) return call.Error("saving states is off");
    if (slot < 0 || slot >= owner->app.saveStateMaxSlots) return call.Error("no such slot");
    call.store->SaveSlot(owner->userId, owner->app.id, slot, metadata, states);
    call.Status("ok");
}

void LoadAppState(Call& call) {
    std::int32_t slot = Int32(call.data, "slotNumber");
    auto name = Text(call.data, "resourceName");
    auto owner = SignedInOwner(call);
    if (!owner) return;
    auto state = call.store->LoadState(owner->userId, owner->app.id, slot, name);
    if (!state) return call.Error("no such slot or state");
    call.Status("ok");
    // States are handed back as the Base64 form of their UTF-8 bytes; one saved without a text stays without.
    call.answer["state"] = *state ? Record(Base64(**state)) : Record(nullptr);
}

void RemoveAppState(Call& call) {
    std::int32_t slot = Int32(call.data, "slotNumber");
    auto owner = SignedInOwner(call);
    if (!owner) return;
    if (!call.store->RemoveSlot(owner->userId, owner->app.id, slot)) return call.Error("no such slot");
    call.Status("ok");
}

// Ranking and counters.

// A ranking has as many slots as the application has state slots: the one slot count its
// configuration tells the client.
RankLimits RankLimitsOf(const Application& app) { return {app.saveStateMaxSlots, kMaxRankScore}; }

void GetRanking(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    if (!session) return call.Error("unknown token");
    auto app = call.store->ApplicationById(session->applicationId);
    if (!app) return call.Error("unknown application");
    Record ranking = Record::array();
    for (const RankEntry& entry : call.store->Ranking(app->id, kRankingLength, RankLimitsOf(*app))) {
        ranking.push_back(Record{{"slotNumber", entry.slotNumber}, {"nick", entry.nick}, {"score", entry.score}});
    }
    call.Status("ok");
    call.answer["ranking"] = std::move(ranking);
}

void SaveRank(Call& call) {
    std::int32_t slot = Int32(call.data, "slotNumber");
    std::int32_t score = Int32(call.data, "score");
    std::int32_t time = Int32(call.data, "time");
    bool finished = Bool(call.data, "finished");
    auto answer = Text(call.data, "answer");
    std::int32_t level = Int32(call.data, "level");
    auto owner = SignedInOwner(call);
    if (!owner) return;
    if (!owner->app.saveScoreEnabled) return call.Error("saving scores is off");
    RankLimits limits = RankLimitsOf(owner->app);
    if (slot < 0 || slot >= limits.slots) return call.Error("no such ranking slot");
    if (score < 0 || score > limits.maxScore) return call.Error("score out of range");
    std::int64_t credit =
        call.store->SaveRank(owner->userId, owner->app.id, slot, score, time, finished, answer, level, limits);
    call.Status("ok");
    call.answer["credit"] = ClampToInt32(credit);
}

void GetCounter(Call& call) {
    auto session = call.LiveSession(Text(call.data, "token"));
    auto key = Text(call.data, "key");
    if (!session) return call.Error("unknown token");
    if (!key) return call.Error("no key");
    call.Status("ok");
    call.answer["key"] = *key;
    call.answer["count"] = ClampToInt32(call.store->Counter(session->applicationId, *key));
}

void IncrementCounter(Call& call) {
    auto key = Text(call.data, "key");
    std::int32_t increment = Int32(call.data, "increment");
    std::int32_t signature = Int32(call.data, "signature");
    auto session = call.LiveSession(Text(call.data, "token"));
    auto refuse = [&call](const char* code) {
        call.Error(code);
        call.answer["code"] = code;
    };
    if (!session) return refuse("bad-token");
    if (!key) return refuse("no-key");
    if (signature != CounterSignature(session->sessionTicket, increment)) return refuse("bad-signature");
    // The count travels as a 32-bit integer; one that would not fit is refused rather than wrapped.
    if (!call.store->AddToCounter(session->applicationId, *key, increment, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max())) {
        return refuse("out-of-range");
    }
    call.Status("ok");
    call.answer["code"] = "ok";
}

using Target = void (*)(Call&);

const std::map<std::pair<std::string, std::string>, Target>& Targets() {
    static const std::map<std::pair<std::string, std::string>, Target> targets = {
        {{"Token", "createToken"}, CreateToken},
        {{"Token", "getStatus"}, GetStatus},
        {{"Token", "killToken"}, KillToken},
        {{"Token", "login"}, Login},
        {{"Token", "createSwitchUserToken"}, CreateSwitchUserToken},
        {{"Token", "applySwitchUserToken"}, ApplySwitchUserToken},
        {{"Token", "updateSwitchUserTokens"}, UpdateSwitchUserTokens},
        {{"AppConfig", "getAppConfig"}, GetAppConfig},
        {{"ServerStatus", "getServerStatus"}, GetServerStatus},
        {{"AppState", "getAppStates"}, GetAppStates},
        {{"AppState", "saveAppState"}, SaveAppState},
        {{"AppState", "loadAppState"}, LoadAppState},
        {{"AppState", "removeAppState"}, RemoveAppState},
        {{"Ranking", "getRanking"}, GetRanking},
        {{"Ranking", "saveRank"}, SaveRank},
        {{"Metric", "getCounter"}, GetCounter},
        {{"Metric", "incrementCounter"}, IncrementCounter},
    };
    return targets;
}

bool KnownService(const std::string& service) {
    for (const auto& [key, target] : Targets()) {
        if (key.first == service) return true;
    }
    return false;
}

Reply Refuse(int status, std::string text, std::string target, std::string outcome) {
    Reply reply;
    reply.httpStatus = status;
    reply.contentType = "text/plain";
    reply.body = std::move(text) + "\n";
    reply.target = std::move(target);
    reply.outcome = std::move(outcome);
    return reply;
}

// The envelope: version 3, a headers list, one body with its targetURI and responseURI and one data record.
const Json& DataOf(const Json& envelope) {
    if (!envelope.is_object()) throw BadRequest("the request is not a JSON object");
    auto version = envelope.find("version");
    if (version == envelope.end() || !version->is_number_integer() || version->get<std::int64_t>() != 3) {
        throw BadRequest("version must be 3");
    }
    auto headers = envelope.find("headers");
    if (headers == envelope.end() || !headers->is_array()) throw BadRequest("headers must be a list");
    auto bodies = envelope.find("bodies");
    if (bodies == envelope.end() || !bodies->is_array() || bodies->size() != 1 || !(*bodies)[0].is_object()) {
        throw BadRequest("bodies must hold exactly one body");
    }
    const Json& body = (*bodies)[0];
    auto responseUri = body.find("responseURI");
    if (responseUri == body.end() || !responseUri->is_string()) throw BadRequest("responseURI must be a string");
    auto data = body.find("data");
    if (data == body.end() || !data->is_array() || data->size() != 1 || !(*data)[0].is_object()) {
        throw BadRequest("data must hold exactly one record");
    }
    return (*data)[0];
}

}  // namespace

std::int32_t CounterSignature(std::int32_t sessionTicket, std::int32_t increment) {
    std::uint32_t mixed =
        static_cast<std::uint32_t>(sessionTicket) ^ static_cast<std::uint32_t>(kCounterSignatureConstant);
    return static_cast<std::int32_t>(mixed + static_cast<std::uint32_t>(increment));
}

std::int64_t Service::SystemClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Hands a store connection to one call and takes it back when the call is done with it.
class Service::Lease {
public:
    explicit Lease(Service& service) : service_(service), store(service.TakeStore()) {}
    ~Lease() { service_.GiveBack(store); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

private:
    Service& service_;

public:
    Store& store;
};

Service::Service(Store& store, const Settings& settings, Clock clock)
    : idle_{&store}, opened_(1), settings_(settings), clock_(std::move(clock)), loginGuard_(settings.loginGuard) {}

Service::Service(const std::string& address, std::size_t connections, const Settings& settings, Clock clock)
    : address_(address),
      maxStores_(std::max<std::size_t>(connections, 1)),
      settings_(settings),
      clock_(std::move(clock)),
      loginGuard_(settings.loginGuard) {
    owned_.push_back(std::make_unique<Store>(address));
    idle_.push_back(owned_.back().get());
    opened_ = 1;
}

Service::~Service() = default;

std::size_t Service::DefaultConnections() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 16);
}

Store& Service::TakeStore() {
    std::unique_lock lock(storesMutex_);
    while (idle_.empty()) {
        if (!address_.empty() && opened_ < maxStores_) {
            ++opened_;
            lock.unlock();
            std::unique_ptr<Store> store;
            try {
                store = std::make_unique<Store>(address_);
            } catch (...) {
                lock.lock();
                --opened_;
                throw;
            }
            lock.lock();
            owned_.push_back(std::move(store));
            return *owned_.back();
        }
        storeFreed_.wait(lock);
    }
    Store* store = idle_.back();
    idle_.pop_back();
    return *store;
}

void Service::GiveBack(Store& store) {
    {
        std::lock_guard lock(storesMutex_);
        idle_.push_back(&store);
    }
    storeFreed_.notify_one();
}

Service::Request Service::Read(const std::string& body) {
    Request request{Json::parse(body, nullptr, false), ""};
    const Json& envelope = request.envelope;
    if (!envelope.is_object()) return request;
    auto bodies = envelope.find("bodies");
    if (bodies == envelope.end() || !bodies->is_array() || bodies->empty() || !(*bodies)[0].is_object()) {
        return request;
    }
    auto target = (*bodies)[0].find("targetURI");
    if (target != (*bodies)[0].end() && target->is_string()) request.target = target->get<std::string>();
    return request;
}

bool Service::KnowsService(const std::string& name) { return KnownService(name); }

bool Service::KnowsTarget(const std::string& name) {
    for (const auto& [key, target] : Targets()) {
        if (key.second == name) return true;
    }
    return false;
}

Reply Service::Handle(const std::string& service, const Request& request, const std::string& clientAddress) {
    if (!KnownService(service)) return Refuse(404, "unknown service", "", "404 unknown service");
    const Json& envelope = request.envelope;
    if (envelope.is_discarded()) return Refuse(400, "bad request: the body is not JSON", "", "400 not JSON");
    const std::string& target = request.target;
    try {
        const Json& data = DataOf(envelope);
        if (target.empty()) throw BadRequest("targetURI must be a string");
        auto found = Targets().find({service, target});
        if (found == Targets().end()) return Refuse(404, "unknown target", target, "404 unknown target");

        LoginCheck check;
        // Runs one step of the call in a transaction of its own, again when another connection's
        // transaction spoiled it; the server's time needs no store at all.
        auto run = [&](Target step) -> std::pair<Record, std::string> {
            if (step == GetServerStatus) {
                Call call{nullptr,     data,  clock_(),      settings_,        loginGuard_,
                          guardMutex_, check, clientAddress, Record::object(), ""};
                step(call);
                return {std::move(call.answer), std::move(call.outcome)};
            }
            for (int attempt = 1;; ++attempt) {
                Lease lease(*this);
                try {
                    Transaction transaction(lease.store.Db());
                    Call call{&lease.store, data,  clock_(),      settings_,        loginGuard_,
                              guardMutex_,  check, clientAddress, Record::object(), ""};
                    step(call);
                    transaction.Commit();
                    return {std::move(call.answer), std::move(call.outcome)};
                } catch (const DatabaseConflict&) {
                    if (attempt >= kConflictAttempts) throw;
                }
            }
        };
        auto [answer, outcome] = run(found->second);
        if (check.pending) {
            // Off every lock and connection: the other requests go on meanwhile.
            check.matches = passwords_.Check(
                check.candidate ? std::optional<std::string>(check.candidate->passwordHash) : std::nullopt,
                check.password);
            std::tie(answer, outcome) = run(LoginChecked);
        }

        Record response = {{"version", 3},
                           {"headers", Record::array()},
                           {"bodies", Record::array({Record{{"data", Record::array({std::move(answer)})}}})}};
        Reply reply;
        reply.body = response.dump(-1, ' ', false, Record::error_handler_t::replace);
        reply.target = target;
        reply.outcome = outcome;
        return reply;
    } catch (const BadRequest& fault) {
        return Refuse(400, std::string("bad request: ") + fault.what(), target, "400 bad request");
    } catch (const std::exception& fault) {
        return Refuse(500, "internal error", target, std::string("500 ") + fault.what());
    }
}

}  // namespace Gateway
