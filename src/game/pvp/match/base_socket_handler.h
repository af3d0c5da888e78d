#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/pvp/match/main_thread_guard.h"
#include "game/pvp/match/matchmaking_state_machine.h"
#include "game/services/security/certificate_validators.h"

namespace engine {
class WebSocket;
}

namespace quorrel {

class MultiplayerHeartbeat;

/// One WebSocket connection to a match server: the game server of an online match or the result service of a
/// simulated one. It queues outgoing JSON and sends at most one new message a frame once the connection is open,
/// watches the connection with a heartbeat, and accepts only a server whose public key is pinned.
///
/// Its socket's threads touch nothing but the state machine's queue, the outgoing queue, two atomic flags and the
/// main-thread dispatcher: every event is raised on the main thread. A send that fails drops its message and says so.
class BaseSocketHandler : public engine::Component {
public:
    static void Describe(engine::Type<BaseSocketHandler>& type);
    BaseSocketHandler();
    ~BaseSocketHandler() override;

    static constexpr float HeartbeatSeconds = 1;
    static constexpr int HeartbeatFailThreshold = 3;
    static constexpr float WaitSeconds = 2;
    static constexpr bool LogEnabled = false;

    engine::Event<> onSocketConnected;
    engine::Event<> onSocketDisconnected;
    engine::Event<> onSocketTimeout;
    engine::Event<const std::string&> onSocketError;
    engine::Event<> onResultTimeout;
    engine::Event<bool> messageSendCallback;

    void InitializeSender(const std::string& serverUri, const std::string& playerId, const std::string& playerPublicId,
                          const std::string& matchId);
    void InitializeSender(const std::string& playerId, const std::string& playerPublicId, const std::string& matchId);
    void SetCertificates(Certificates certificates);

    virtual void Connect(const engine::Json& args);
    virtual void Disconnect(bool timeout);
    virtual void ResetState();
    void AddHandler(Ovix::Modules::MatchmakingState state, Ovix::Modules::Handler handler);
    void ClearQueue();
    /// Blocking: closes and connects again to the same address, with the same handlers.
    void Reconnect();

    void RaiseOnSocketConnect() { onSocketConnected(); }
    void RaiseOnSocketDisconnect() { onSocketDisconnected(); }
    void RaiseOnSocketTimeout() { onSocketTimeout(); }
    void RaiseOnSocketError(const std::string& error) { onSocketError(error); }

    bool IsAlive() const { return _isAlive.load(); }
    Ovix::Modules::MatchmakingState CurrentState() const { return StateMachine().CurrentState(); }
    const std::string& PlayerPublicId() const { return _playerPublicId; }
    const std::string& ServerUri() const { return _serverUri; }
    size_t QueuedMessages() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The subclass's deadline check, each frame before the transitions.
    virtual void ValidateTimestamp() = 0;
    /// Sets `deadline` (ticks of the game's clock) that many seconds on, for an answer that the server gives in real
    /// time: it is awaited until the deadline changes or passes (`engine::AwaitEachFrame`).
    void AwaitAnswer(std::atomic<int64_t>& deadline, float seconds);
    virtual void AddHandlers(const engine::Json& args);
    /// On the socket's thread.
    virtual void OnOpenHandler();
    virtual void OnCloseHandler();
    virtual void OnMessageHandler(const std::string& text) = 0;
    /// Main thread.
    virtual void OnHeartbeatDisconnected();
    virtual void Log(const std::string& message) const;

    /// Any thread.
    void Enqueue(engine::Json message);
    Ovix::Modules::MatchMakingStateMachine& StateMachine() const;
    const MainThreadGuard& Guard() const { return _guard; }

    std::string _serverUri;
    std::string _publicId;
    std::string _playerPublicId;
    std::string _matchId;

private:
    void Send();

    std::shared_ptr<const Certificates> _serverCerts = std::make_shared<const Certificates>();
    std::shared_ptr<engine::WebSocket> _ws;
    engine::Ref<MultiplayerHeartbeat> _heartbeat;
    mutable std::mutex _queueLock;
    std::deque<engine::Json> _queueJsons;
    /// Set by the main thread, cleared by the send's completion, which may outlive this component.
    std::shared_ptr<std::atomic<bool>> _lastMessageInFlight = std::make_shared<std::atomic<bool>>(false);
    mutable std::unique_ptr<Ovix::Modules::MatchMakingStateMachine> _stateMachine;
    std::atomic<bool> _isAlive = false;
    MainThreadGuard _guard;
};

}  // namespace quorrel
