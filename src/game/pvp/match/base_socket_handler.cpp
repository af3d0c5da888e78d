/*
 * Runs one WebSocket connection between the socket's thread and the main thread. `Connect` builds
 * a new socket, wires its notifications and asks for the Running state, whose handler opens the
 * connection. From then on each frame checks deadlines, advances the state machine and sends at
 * most one queued message. Notifications set flags or request a transition on the socket's thread
 * and pass through `_guard` to raise events. `InitializeSender` and `SetCertificates` have to come
 * before `Connect`, which reads the address and the pinned keys.
 */
#include "game/pvp/match/base_socket_handler.h"

#include "engine/base/log.h"
#include "engine/net/network.h"
#include "engine/net/websocket.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/pvp/match/matchmaker.h"
#include "game/pvp/match/multiplayer_heartbeat.h"

namespace quorrel {
namespace {

using Ovix::Modules::Logr;
using Ovix::Modules::MatchmakingState;

constexpr int NormalClosure = 1000;
constexpr int TimedOutClosure = 1006;
constexpr const char* FoundReason = "Match found successfully.";
constexpr const char* TimedOutReason = "Matchmaking timed out.";

}  // namespace

void BaseSocketHandler::Describe(engine::Type<BaseSocketHandler>& /*type*/) {}

BaseSocketHandler::BaseSocketHandler() = default;

BaseSocketHandler::~BaseSocketHandler() {
    // The heartbeat's last ping may keep the socket a little longer; it must not call back into what is gone.
    if (_ws) {
        _ws->ClearHandlers();
    }
}

Ovix::Modules::MatchMakingStateMachine& BaseSocketHandler::StateMachine() const {
    // Made on first use, even from the const `CurrentState`, hence the mutable member. `Connect`
    // uses it before the new socket can notify, so the socket's thread finds it made.
    if (!_stateMachine) {
        _stateMachine = std::make_unique<Ovix::Modules::MatchMakingStateMachine>();
    }
    return *_stateMachine;
}

void BaseSocketHandler::Log(const std::string& /*message*/) const {}

void BaseSocketHandler::InitializeSender(const std::string& serverUri, const std::string& playerId,
                                         const std::string& playerPublicId, const std::string& matchId) {
    Log("Setting socket server address: " + serverUri);
    _serverUri = serverUri;
    InitializeSender(playerId, playerPublicId, matchId);
}

void BaseSocketHandler::InitializeSender(const std::string& playerId, const std::string& playerPublicId,
                                         const std::string& matchId) {
    // This form relies on an address stored earlier. Without one it returns before changing any of
    // the ids.
    if (_serverUri.empty()) {
        engine::Log::Error(
            "ServerUri is not set, use InitializeSender(serverUri, playerId, playerPublicId, matchId) if socket does "
            "not set ServerUri automatically");
        return;
    }
    _publicId = playerId;
    _playerPublicId = playerPublicId;
    _matchId = matchId;
}

void BaseSocketHandler::SetCertificates(Certificates certificates) {
    // Replaces the list instead of editing it. A socket's check holds the list it was made with,
    // so new certificates count from the next `Connect`.
    _serverCerts = std::make_shared<const Certificates>(std::move(certificates));
}

void BaseSocketHandler::OnCreate() {
    _heartbeat = Owner().Add<MultiplayerHeartbeat>();
    _heartbeat->OnDisconnected.Add(this, &BaseSocketHandler::OnHeartbeatDisconnected);
    _isAlive = false;
}

void BaseSocketHandler::OnDestroy() {
    // The socket's notifications run this component's own steps on the socket's thread, so they stop here, before
    // its destruction begins; clearing waits for one that is running. The closing handshake goes on unheard.
    if (_ws) {
        _ws->ClearHandlers();
    }
    Disconnect(false);
}

void BaseSocketHandler::Connect(const engine::Json& args) {
    if (_heartbeat) {
        _heartbeat->Stop();
    }
    if (_ws) {
        // A new connection gets a new socket; the old one's notifications would only confuse it.
        _ws->ClearHandlers();
    }
    // Plain joining: the address must bring its own separator. One that ends in "play/" with the
    // id 42 gives "play/42" at the end.
    _ws = std::make_shared<engine::WebSocket>(_serverUri + _publicId);
    _ws->SetCertificateCheck([pins = _serverCerts](const engine::Certificate& certificate) {
        // With no certificates set, every server is refused.
        return !pins->empty() && HasPinnedKey(certificate, *pins);
    });
    ResetState();
    // The old Running handler holds the previous socket and would open it again. Handlers that
    // callers gave through `AddHandler` go too, so they must be added again after each `Connect`.
    StateMachine().RemoveAllHandlers();
    _ws->SetNoDelay(true);
    _ws->SetWaitTime(WaitSeconds);
    _ws->OnOpen([this] { OnOpenHandler(); });
    _ws->OnMessage([this](const std::string& text) { OnMessageHandler(text); });
    _ws->OnClose([this](int, const std::string&) { OnCloseHandler(); });
    _ws->OnError([](const std::string& error) { Logr::D("Error: " + error); });
    AddHandlers(args);
    // Comes last because the Running handler, registered just above, is what opens the connection.
    StateMachine().Transition(MatchmakingState::Running);
}

void BaseSocketHandler::AddHandlers(const engine::Json& /*args*/) {
    StateMachine().AddHandler(MatchmakingState::Running, [socket = _ws] { socket->ConnectAsync(); });
    StateMachine().AddHandler(MatchmakingState::Done, [] {});
}

void BaseSocketHandler::OnUpdate() {
    // Deadlines come first, so that a transition they request can be handled in this frame.
    // Sending comes last, so that a message queued by a state's handler can leave in the same
    // frame.
    ValidateTimestamp();
    StateMachine().DoUpdate();
    Send();
}

void BaseSocketHandler::Send() {
    // One message is in flight at a time: the second of two queued messages waits, for several
    // frames if need be, until the first one's completion clears the flag.
    if (!_isAlive || !_ws || *_lastMessageInFlight) {
        return;
    }
    std::string text;
    {
        // Held only while a message is taken out, so threads calling `Enqueue` do not wait for the
        // send.
        const std::scoped_lock lock(_queueLock);
        if (_queueJsons.empty()) {
            return;
        }
        text = _queueJsons.front().Dump();
        _queueJsons.pop_front();
    }
    *_lastMessageInFlight = true;
    // The completion can run after this component is gone. It therefore shares ownership of the
    // flag and leaves everything that needs `this` to the guard's handle.
    _ws->SendAsync(std::move(text), [this, inFlight = _lastMessageInFlight, main = _guard.GetHandle()](bool success) {
        *inFlight = false;
        main.Dispatch([this, success] { messageSendCallback(success); });
    });
}

void BaseSocketHandler::Enqueue(engine::Json message) {
    const std::scoped_lock lock(_queueLock);
    _queueJsons.push_back(std::move(message));
}

size_t BaseSocketHandler::QueuedMessages() const {
    const std::scoped_lock lock(_queueLock);
    return _queueJsons.size();
}

// `until` also serves as the mark of this one wait. If a second call moves the deadline, the first
// wait sees a different value and ends while the second goes on. `deadline` must be a member of
// this handler, since its address is kept.
void BaseSocketHandler::AwaitAnswer(std::atomic<int64_t>& deadline, float seconds) {
    const int64_t until = engine::Time::LocalNow().AddSeconds(seconds).Ticks();
    deadline = until;
    // The deadline lives as long as its handler.
    engine::AwaitEachFrame([self = engine::Ref<BaseSocketHandler>(this), slot = &deadline, until] {
        // `self` is tested first, so that `slot` is not read once the handler has gone.
        return !self || slot->load() != until || engine::Time::LocalNow().Ticks() >= until;
    });
}

void BaseSocketHandler::ClearQueue() {
    const std::scoped_lock lock(_queueLock);
    _queueJsons.clear();
}

void BaseSocketHandler::Disconnect(bool timeout) {
    if (_heartbeat) {
        _heartbeat->Stop();
        _heartbeat->OnDisconnected.Remove(this, &BaseSocketHandler::OnHeartbeatDisconnected);
    }
    if (timeout) {
        // Raised before the flag is cleared and the closing starts, so listeners still find
        // `IsAlive` as it was. `onSocketDisconnected` follows only when the socket reports its
        // close.
        onResultTimeout();
    }
    _isAlive = false;
    if (_ws) {
        _ws->CloseAsync(timeout ? TimedOutClosure : NormalClosure, timeout ? TimedOutReason : FoundReason);
    }
}

void BaseSocketHandler::ResetState() {
    StateMachine().Transition(MatchmakingState::NotRunning);
}

void BaseSocketHandler::AddHandler(MatchmakingState state, Ovix::Modules::Handler handler) {
    StateMachine().AddHandler(state, std::move(handler));
}

void BaseSocketHandler::Reconnect() {
    if (_ws) {
        _ws->Reconnect();
    }
}

void BaseSocketHandler::OnOpenHandler() {
    _isAlive = true;
    _guard.Dispatch([this, socket = _ws] {
        if (_heartbeat) {
            // `OnCreate` subscribes and `Disconnect` unsubscribes, so either state is possible
            // here. Removing before adding leaves one subscription in both cases.
            _heartbeat->OnDisconnected.Remove(this, &BaseSocketHandler::OnHeartbeatDisconnected);
            _heartbeat->OnDisconnected.Add(this, &BaseSocketHandler::OnHeartbeatDisconnected);
            _heartbeat->Begin(socket, HeartbeatSeconds, HeartbeatFailThreshold);
        }
        onSocketConnected();
    });
}

void BaseSocketHandler::OnCloseHandler() {
    StateMachine().Transition(MatchmakingState::Done);
    _isAlive = false;
    _guard.Dispatch([this] { onSocketDisconnected(); });
}

// Passes false, since a lost connection is not an overdue result and should not raise
// `onResultTimeout`. Closing comes first, so listeners of `onSocketTimeout` find the heartbeat
// stopped and may call `Connect` themselves.
void BaseSocketHandler::OnHeartbeatDisconnected() {
    Disconnect(false);
    RaiseOnSocketTimeout();
}

}  // namespace quorrel
