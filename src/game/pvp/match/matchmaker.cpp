/*
 * Searches for an opponent over a WebSocket, with a state machine deciding what happens next.
 * Connect ties the socket's events to states and the states to actions; OnMessage reads the
 * service's frames on the socket's thread, moves the state and passes events to the main thread
 * through the guard. OnUpdate watches the deadline that a waiting frame set. A search ends in
 * Disconnect, which closes the socket and returns to NotRunning, the state a new JoinQueue with
 * arguments requires. The arena variants replace the join and cancel steps and keep the rest.
 */
#include "game/pvp/match/matchmaker.h"

#include <cmath>
#include <limits>
#include <thread>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/regex.h"
#include "engine/net/websocket.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel::Ovix::Modules {
namespace {

const engine::Registered<Matchmaker> registeredMatchmaker;
const engine::Registered<MatchmakerArena> registeredArena;
const engine::Registered<MatchmakerArenaAnalyzed> registeredAnalyzed;

// Smaller than any real tick count, so it would pass for a deadline long gone; OnUpdate tests for
// it before comparing.
constexpr int64_t NoDeadline = INT64_MIN;
constexpr int NormalClosure = 1000;
constexpr int TimedOutClosure = 1006;
constexpr const char* FoundReason = "Match found successfully.";
constexpr const char* TimedOutReason = "Matchmaking timed out.";
/// Nothing connects to it: the simulated match plays on the device.
constexpr const char* SimulatedServerUrl = "wss://simulated/";

// The names are looked up by the state's numeric value, so their order must follow the enum. A
// value past the list, such as 9, comes out as its number.
std::string StateName(MatchmakingState state) {
    static constexpr const char* names[] = {"NotRunning",      "Running", "Connected",          "Canceled",
                                            "WaitingForMatch", "Done",    "SendingMatchResult", "OnSendMatchDone"};
    const auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index] : std::to_string(index);
}

// Gives {"route": ..., "args": {...}}. Arguments keep their order, and a key added twice is
// written twice.
engine::Json RouteFrame(const std::string& route, const MatchArgs& args) {
    engine::Json::Object values;
    for (const auto& [key, value] : args) {
        values.emplace_back(key, value);
    }
    return engine::Json::Object{{"route", route}, {"args", std::move(values)}};
}

}  // namespace

MatchResult::MatchResult(engine::Json::Object args)
    : MatchResult(std::move(args), App::PvpManager() && App::PvpManager()->IsArenaOnlineEnabled()) {}

// When online play is off, the fixed URL counts as valid and the arguments are not examined.
// Otherwise the address is built from "host", where the last text value wins if there are several;
// a host that is no text is ignored.
MatchResult::MatchResult(engine::Json::Object args, bool onlineEnabled) : Args(std::move(args)) {
    if (!onlineEnabled) {
        _hasValidGameUri = true;
        _gameServerUrl = SimulatedServerUrl;
        return;
    }
    std::string host;
    for (const auto& [key, value] : Args) {
        if (key == "host" && value.IsString()) {
            host = value.AsString();
        }
    }
    _gameServerUrl = "ws://" + host + "/";
    static const engine::Regex form(R"((ws)\:\/\/.*\:.*\/)");
    // The pattern wants a second colon after the scheme, so a host given as name:port passes. A
    // bare name, or no host at all, fails and is logged, and the result is still built with the
    // flag false.
    _hasValidGameUri = form.IsMatch(_gameServerUrl);
    if (!_hasValidGameUri) {
        engine::Log::Error("GameServerUri is not in the expected format: {} {}", _gameServerUrl,
                           engine::Json(Args).Dump());
    }
}

// The first member of that name wins. A text comes back without quotes, a number 3 as "3", and an
// absent member as an empty string.
std::string MatchResult::Text(std::string_view name) const {
    for (const auto& [key, value] : Args) {
        if (key == name) {
            return value.IsString() ? value.AsString() : value.Dump();
        }
    }
    return "";
}

// A missing or unreadable number gives 0, which a caller cannot tell from a real 0. In the default
// rounding mode halves go to the even neighbour: "2.5" gives 2, "3.5" gives 4, and "3000000000"
// gives 0 because it does not fit.
int MatchResult::RoundedNumber(std::string_view name) const {
    const std::optional<double> number = engine::TryParseDouble(Text(name));
    if (!number) {
        return 0;
    }
    // Beyond an int the conversion would be undefined; NaN fails both comparisons.
    const double rounded = std::nearbyint(*number);
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    return rounded >= Lowest && rounded <= Highest ? static_cast<int>(rounded) : 0;
}

// Throws on text that is no JSON. Fields that are absent or of another kind keep their defaults,
// so a timeout sent as the text "30" is not taken.
WaitingForMatchEvent WaitingForMatchEvent::Parse(const std::string& text) {
    const engine::Json message = engine::Json::Parse(text);
    WaitingForMatchEvent event;
    if (const engine::Json* type = message.Find("type"); type != nullptr && type->IsString()) {
        event.type = type->AsString();
    }
    if (const engine::Json* args = message.Find("args"); args != nullptr && args->IsObject()) {
        if (const engine::Json* timeout = args->Find("timeout"); timeout != nullptr && timeout->IsNumber()) {
            event.args.timeout = timeout->AsNumber();
        }
        if (const engine::Json* estimate = args->Find("estimatedTimeout");
            estimate != nullptr && estimate->IsNumber()) {
            event.args.estimatedTimeout = static_cast<float>(estimate->AsNumber());
        }
    }
    return event;
}

void Logr::D(const std::string& message) {
    engine::Log::Info("[LOG - {}] {}", engine::ToText(engine::Time::UtcNow(), "yyyy-MM-dd HH:mm:ss"), message);
}

void Matchmaker::Describe(engine::Type<Matchmaker>& /*type*/) {}

void MatchmakerArena::Describe(engine::Type<MatchmakerArena>& type) {
    type.Base<Matchmaker>();
}

void MatchmakerArenaAnalyzed::Describe(engine::Type<MatchmakerArenaAnalyzed>& type) {
    type.Base<MatchmakerArena>();
}

Matchmaker::Matchmaker() : _matchmakingTimeout(NoDeadline) {}

Matchmaker::~Matchmaker() = default;

// Created on first use, so it can be reached before any search has begun.
MatchMakingStateMachine& Matchmaker::StateMachine() const {
    if (!_stateMachine) {
        _stateMachine = std::make_unique<MatchMakingStateMachine>();
    }
    return *_stateMachine;
}

void Matchmaker::Log(const std::string& message) const {
    engine::Log::Info("[MatchMaker]{}", message);
}

void Matchmaker::OnCreate() {
    if (const auto manager = App::PvpManager()) {
        matchmakingApiUri = manager->MatchmakingUri();
    }
}

void Matchmaker::OnStart() {
    // OnCreate fills in the address when there is a hub; the player's id has to be set by the
    // owner before the start.
    if (playerId.empty() || matchmakingApiUri.empty()) {
        throw DependenciesNotMetException(
            "playerId and matchmakingApiUri properties must be set for the Matchmaker behaviour.");
    }
}

void Matchmaker::JoinQueue(MatchArgs args) {
    if (CurrentState() != MatchmakingState::NotRunning) {
        throw InvalidStateToJoinException("Can only join matchmaking queue when in NotRunning state (" +
                                          StateName(CurrentState()) + ").");
    }
    Connect(std::move(args));
}

void Matchmaker::JoinQueue() {
    Connect({});
}

void Matchmaker::JoinQueueWithOpponent(const std::string& opponentId, MatchArgs args) {
    // Checked here as well as in JoinQueue so that a refused call leaves the stored opponent
    // unchanged.
    if (CurrentState() != MatchmakingState::NotRunning) {
        throw InvalidStateToJoinException("Can only join matchmaking queue when in NotRunning state (" +
                                          StateName(CurrentState()) + ").");
    }
    _opponentId = opponentId;
    JoinQueue(std::move(args));
}

// Each state carries one step: Running opens the socket, Connected sends the join, Canceled sends
// the cancel and Done disconnects. The transition to Running at the end sets this going, so all
// handlers must be in place by then.
void Matchmaker::Connect(MatchArgs args) {
    // A new search gets a new socket; the old one closes as it goes.
    _ws = std::make_unique<engine::WebSocket>(matchmakingApiUri + playerId);
    // The check keeps the pin list as it was at this moment; a later SetCertificates applies from
    // the next Connect. With an empty list, all certificates are refused.
    _ws->SetCertificateCheck([this, pins = _serverCerts](const engine::Certificate& certificate) {
        const bool accepted = !pins->empty() && HasPinnedKey(certificate, *pins);
        Log(accepted ? "Certificate Validated" : "Certificate Not Validated");
        return accepted;
    });
    MatchMakingStateMachine& machine = StateMachine();
    // The machine outlives a single search. Without this, the steps of the previous search would
    // run again beside the new ones.
    machine.RemoveAllHandlers();
    _ws->OnOpen([&machine] { machine.Transition(MatchmakingState::Connected); });
    _ws->OnClose([&machine](int, const std::string&) { machine.Transition(MatchmakingState::Done); });
    _ws->OnError([](const std::string& error) { Logr::D("Error: " + error); });
    _ws->OnMessage([this](const std::string& text) { OnMessage(text); });

    // The join and cancel steps share one list, so what the join adds, such as "debug", goes out
    // with a cancel too.
    auto shared = std::make_shared<MatchArgs>(std::move(args));
    machine.AddHandler(MatchmakingState::Running, [this] { _ws->ConnectAsync(); });
    machine.AddHandler(MatchmakingState::Connected, [this, shared] { MatchMakingJoin(*shared); });
    machine.AddHandler(MatchmakingState::Canceled, [this, shared] { DoCancelMatchmaking(*shared); });
    machine.AddHandler(MatchmakingState::Done, [this] { Disconnect(false); });
    machine.Transition(MatchmakingState::Running);
}

void Matchmaker::OnUpdate() {
    const int64_t deadline = _matchmakingTimeout.load();
    // The deadline counts while waiting for a match and not in other states. It is read once, so
    // the value tested is also the one logged even if the socket's thread sets a new one in
    // between.
    if (CurrentState() == MatchmakingState::WaitingForMatch && deadline != NoDeadline &&
        deadline <= engine::Time::LocalNow().Ticks()) {
        Logr::D("Matchmaking timeout: " + engine::ToText(engine::DateTime::FromTicks(deadline)));
        Disconnect(true);
    }
    StateMachine().DoUpdate();
}

/// On the socket's thread: markers are looked for in the message's own "type", never in what a player named.
void Matchmaker::OnMessage(const std::string& text) {
    Log("OnMessageHandler:" + text);
    std::string type;
    try {
        const engine::Json message = engine::Json::Parse(text);
        if (const engine::Json* found = message.IsObject() ? message.Find("type") : nullptr;
            found != nullptr && found->IsString()) {
            type = found->AsString();
        }
    } catch (const std::exception& error) {
        Logr::D(std::string("Failed to parse: ") + error.what());
        return;
    }
    const std::string prefix = MatchMakingPrefix();
    // A marker may stand anywhere within the type. A frame without a text type leaves it empty,
    // and no marker matches.
    const auto names = [&](const char* marker) { return type.find(prefix + marker) != std::string::npos; };
    try {
        if (names(".waitingForMatch")) {
            DoWaitingForMatch(text);
        }
        if (names(".matchFound")) {
            DoMatchFound(text);
        }
    } catch (const std::exception& error) {
        Logr::D(std::string("Failed to parse: ") + error.what());
        // Logged here and passed on to the socket's caller, so the removal check below is not
        // reached.
        throw;
    }
    if (names(".removedFromQueue")) {
        DoRemovedFromQueue();
    }
}

void Matchmaker::DoWaitingForMatch(const std::string& message) {
    const WaitingForMatchEvent event = WaitingForMatchEvent::Parse(message);
    // Set before the transition: once the state is WaitingForMatch, OnUpdate may look at the
    // deadline and must not find an old one. A timeout of 30 means 30 seconds from now on the
    // local clock, the same clock OnUpdate compares with.
    _matchmakingTimeout = engine::Time::LocalNow().AddSeconds(event.args.timeout).Ticks();
    _matchMakingEstimatedTime = event.args.estimatedTimeout;
    StateMachine().Transition(MatchmakingState::WaitingForMatch);
    const float estimate = _matchMakingEstimatedTime;
    _guard.Dispatch([self = this, estimate] { self->onWaitingForMatch(estimate); });
}

void Matchmaker::DoMatchFound(const std::string& message) {
    // Done leads to Disconnect(false), so the socket is closed with code 1000 and the state goes
    // back to NotRunning.
    StateMachine().Transition(MatchmakingState::Done);
    // The frame travels as text and is parsed again on the main thread, where MatchResult asks the
    // hub whether online play is enabled. Without listeners that work is skipped.
    _guard.Dispatch([self = this, message] {
        if (!self->onMatchFound.HasListeners()) {
            return;
        }
        const engine::Json parsed = engine::Json::Parse(message);
        engine::Json::Object args;
        if (const engine::Json* found = parsed.Find("args"); found != nullptr && found->IsObject()) {
            args = found->AsObject();
        }
        MatchResult result(std::move(args));
        self->onMatchFound(result);
    });
}

void Matchmaker::DoRemovedFromQueue() {
    StateMachine().Transition(MatchmakingState::Done);
    // On the main thread the event is raised before this call returns; from the socket's thread it
    // waits for the next dispatch.
    if (std::this_thread::get_id() == _mainThread) {
        onRemovedFromQueue();
        return;
    }
    _guard.Dispatch([self = this] { self->onRemovedFromQueue(); });
}

// Moves the state and leaves the sending to the Canceled handler that Connect has registered.
void Matchmaker::CancelMatchmaking() {
    StateMachine().Transition(MatchmakingState::Canceled);
}

void Matchmaker::ResetState() {
    _matchmakingTimeout = NoDeadline;
    StateMachine().Transition(MatchmakingState::NotRunning);
}

void Matchmaker::SetCertificates(Certificates certificates) {
    _serverCerts = std::make_shared<const Certificates>(std::move(certificates));
}

// Handlers added here share the machine that Connect clears, so they do not carry over into the
// next search.
void Matchmaker::AddHandler(MatchmakingState state, Handler handler) {
    StateMachine().AddHandler(state, std::move(handler));
}

// Expects seconds, not milliseconds; 0 gives the start of 1970 in UTC, shown in local time.
engine::DateTime Matchmaker::UnixTimeStampToDateTime(double seconds) {
    return engine::DateTime::UnixEpoch().AddSeconds(seconds).ToLocalTime();
}

// Without a live socket the frame is dropped silently. A completion is attached for joins, to log
// a failed send; a cancel goes without one.
void Matchmaker::SendRoute(const std::string& route, const MatchArgs& args, bool withCompletion) {
    if (!_ws || !_ws->IsAlive()) {
        return;
    }
    engine::WebSocket::SendCompletion completion;
    if (withCompletion) {
        completion = [](bool success) {
            if (!success) {
                Logr::D("Failed to send message for matchmaking!");
            }
        };
    }
    _ws->SendAsync(RouteFrame(route, args).Dump(), std::move(completion));
}

void Matchmaker::MatchMakingJoin(MatchArgs& args) {
    if (!_opponentId.empty()) {
        args.emplace_back("debug", _opponentId);
    }
    SendRoute("matchmaking.join", args, true);
}

void Matchmaker::DoCancelMatchmaking(MatchArgs& args) {
    SendRoute(MatchMakingPrefix() + ".cancel", args, false);
}

// Both endings close the socket and reset the state; a timeout also raises its event on the main
// thread. The reset stands outside the try, so a throwing Close cannot leave the search in its old
// state.
void Matchmaker::Disconnect(bool timeout) {
    if (timeout) {
        _guard.Dispatch([self = this] { self->onMatchmakingTimeout(); });
    }
    try {
        if (_ws) {
            _ws->Close(timeout ? TimedOutClosure : NormalClosure, timeout ? TimedOutReason : FoundReason);
        }
    } catch (const std::exception&) {
        // Closing what has gone is no fault.
    }
    ResetState();
}

void MatchmakerArena::MatchMakingJoin(MatchArgs& args) {
    SendRoute(MatchMakingPrefix() + ".searchArenaMatch", args, true);
}

// Announces a made-up estimate at once and sends the real join after a random delay. The arguments
// are copied, since the dispatched action runs after this call has returned.
void MatchmakerArenaAnalyzed::MatchMakingJoin(MatchArgs& args) {
    _guard.Dispatch([self = this, args] {
        if (self->onWaitingForMatch.HasListeners()) {
            self->onWaitingForMatch(FakeEstimateSeconds);
        }
        self->Start(self->JoinLater(args));
    });
}

engine::Routine MatchmakerArenaAnalyzed::JoinLater(MatchArgs args) {
    co_await engine::Seconds(engine::Random::Range(MinJoinDelaySeconds, MaxJoinDelaySeconds));
    // If the socket is no longer alive when the delay ends, SendRoute sends nothing.
    SendRoute(MatchMakingPrefix() + ".joinArena", args, true);
}

// Sends no cancel to the service; the search is ended on the device as if the service had removed
// the player from the queue.
void MatchmakerArenaAnalyzed::DoCancelMatchmaking(MatchArgs& /*args*/) {
    DoRemovedFromQueue();
}

}  // namespace quorrel::Ovix::Modules
