#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/pvp/match/main_thread_guard.h"
#include "game/pvp/match/matchmaking_state_machine.h"
#include "game/services/security/certificate_validators.h"

namespace engine {
class WebSocket;
}

namespace quorrel::Ovix::Modules {

using MatchArgs = engine::Json::Object;

/// What a search found: the match-found message's arguments and, online, the game server's address.
class MatchResult {
public:
    /// Main thread; reads the arena's online switch from the hub.
    explicit MatchResult(engine::Json::Object args);
    /// Without the hub: the switch as given.
    MatchResult(engine::Json::Object args, bool onlineEnabled);

    engine::Json::Object Args;
    /// A member as its text, a number as JSON; empty when absent.
    std::string Text(std::string_view name) const;
    /// A member as the nearest whole number, halves to the even one; 0 when absent, not a number or beyond an int.
    int RoundedNumber(std::string_view name) const;
    const std::string& GameServerUrl() const { return _gameServerUrl; }
    bool HasValidGameUri() const { return _hasValidGameUri; }

private:
    std::string _gameServerUrl;
    bool _hasValidGameUri = false;
};

struct WaitingForMatchEventArgs {
    double timeout = 0;          // seconds
    float estimatedTimeout = 0;  // seconds
};

struct WaitingForMatchEvent {
    std::string type;
    WaitingForMatchEventArgs args;

    /// Absent members stay 0. Throws `engine::Error` for a text that is no JSON object.
    static WaitingForMatchEvent Parse(const std::string& text);
};

class InvalidStateToJoinException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DependenciesNotMetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The module's log: "[LOG - yyyy-MM-dd HH:mm:ss] " and the message.
struct Logr {
    static void D(const std::string& message);
};

/// One search for an arena match over one WebSocket to the matchmaking service, made on an object of its own by the
/// arena's menu and armed with the player's id, the pinned certificates and its four callbacks.
///
/// The socket's threads only queue state changes and hand callbacks to the main thread; every handler, send and
/// callback runs there. A frame that is not what it should be is logged and changes nothing. Only a server whose
/// public key is pinned is accepted; with no pins, none is.
class Matchmaker : public engine::Component {
public:
    static void Describe(engine::Type<Matchmaker>& type);
    Matchmaker();
    ~Matchmaker() override;

    std::string playerId;
    std::string matchmakingApiUri;

    engine::Event<MatchResult&> onMatchFound;
    engine::Event<float> onWaitingForMatch;  // seconds
    engine::Event<> onMatchmakingTimeout;
    engine::Event<> onRemovedFromQueue;

    /// Throws `InvalidStateToJoinException` unless the search is not running.
    void JoinQueue(MatchArgs args);
    void JoinQueue();
    void JoinQueueWithOpponent(const std::string& opponentId, MatchArgs args);
    void CancelMatchmaking();
    void DoRemovedFromQueue();
    void ResetState();
    void SetCertificates(Certificates certificates);
    void AddHandler(MatchmakingState state, Handler handler);

    float EstimatedTime() const { return _matchMakingEstimatedTime.load(); }
    MatchmakingState CurrentState() const { return StateMachine().CurrentState(); }
    /// 1970-01-01 UTC plus the seconds, as local time.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);

protected:
    virtual std::string MatchMakingPrefix() const { return "matchmaking"; }
    virtual void MatchMakingJoin(MatchArgs& args);
    virtual void DoWaitingForMatch(const std::string& message);
    virtual void DoMatchFound(const std::string& message);
    virtual void DoCancelMatchmaking(MatchArgs& args);

    /// Sends the object with its route and args, if the socket is open, logging a failed send.
    void SendRoute(const std::string& route, const MatchArgs& args, bool withCompletion);
    MatchMakingStateMachine& StateMachine() const;
    engine::WebSocket* Socket() const { return _ws.get(); }
    void Log(const std::string& message) const;
    /// The reader of every frame that the service sends, on the socket's thread.
    void OnMessage(const std::string& text);
    MainThreadGuard _guard;

    std::string _opponentId;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Connect(MatchArgs args);
    void Disconnect(bool timeout);
    bool ValidateServerCertificate(const engine::Certificate& certificate) const;

    mutable std::unique_ptr<MatchMakingStateMachine> _stateMachine;
    std::unique_ptr<engine::WebSocket> _ws;
    /// Written on a socket thread as well: stored as ticks, or `NoDeadline`.
    std::atomic<int64_t> _matchmakingTimeout;
    std::atomic<float> _matchMakingEstimatedTime = 0;
    std::shared_ptr<const Certificates> _serverCerts = std::make_shared<const Certificates>();
    std::thread::id _mainThread = std::this_thread::get_id();
};

/// The online arena's search, whose match is played on a game server.
class MatchmakerArena : public Matchmaker {
public:
    static void Describe(engine::Type<MatchmakerArena>& type);

protected:
    std::string MatchMakingPrefix() const override { return "arena_matchmaking"; }
    void MatchMakingJoin(MatchArgs& args) override;
};

/// The simulated arena's search: it fakes a 30 s estimate, joins after 2 to 5 s of game time, and cancels by leaving
/// the queue at once without a word to the service.
class MatchmakerArenaAnalyzed : public MatchmakerArena {
public:
    static void Describe(engine::Type<MatchmakerArenaAnalyzed>& type);
    static constexpr float FakeEstimateSeconds = 30;
    static constexpr float MinJoinDelaySeconds = 2;
    static constexpr float MaxJoinDelaySeconds = 5;

protected:
    std::string MatchMakingPrefix() const override { return "matchmaking"; }
    void MatchMakingJoin(MatchArgs& args) override;
    void DoCancelMatchmaking(MatchArgs& args) override;

private:
    engine::Routine JoinLater(MatchArgs args);
};

}  // namespace quorrel::Ovix::Modules
