#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace quorrel {
class ArenaCharacterMessenger;
class ArenaIngameController;
class ArenaPlayerInfo;
}  // namespace quorrel

namespace quorrel::Game::Multiplayer {

class MatchSocketHandler;
struct MatchEndResult;

/// Carries one arena match between the menus, the arena scene and the match servers. Whoever found the match makes it
/// on an object kept across scene changes, hands it the opponents and calls `Init`; the arena's match flow registers
/// with it; it destroys itself when the level ends or is left. This base holds what every mode shares;
/// `ArenaNetworkControllerAnalyzed` is the simulated match.
class ArenaNetworkController : public engine::Component {
public:
    ArenaNetworkController();
    ~ArenaNetworkController() override;

    enum class NetworkStatus { ConnectingToSockets = 0, Connected = 1, Reconnecting = 2, Disconnected = 3 };
    /// How far the match has got with the server; waits compare "at least".
    enum class MatchLogicalStatus {
        WaitingConnection = 0,
        WaitingReady = 1,
        WaitingLevelLoaded = 2,
        Running = 3,
        ReceivedMatchEnd = 4
    };

    static constexpr float SOCKET_CONNECT_TIMEOUT = 12;  // seconds
    static constexpr float WAIT_READY_TIMEOUT = 15;
    static constexpr float WAIT_LEVEL_LOADED_TIMEOUT = 30;
    static constexpr float WAIT_MATCH_RESULT_TIMEOUT = 15;

    static void Describe(engine::Type<ArenaNetworkController>& type);
    /// The driver of the match under way, or none.
    static engine::Ref<ArenaNetworkController> Current();

    /// Whether the match can be started.
    engine::Event<bool> OnMatchReadyReceived;
    /// Whether the servers accept the loaded level.
    engine::Event<bool> OnLevelLoadedReceived;

    /// The opponents of the match, as the hub holds them.
    static std::vector<const ArenaPlayerInfo*> OpponentsList();
    const std::string& MatchId() const { return _matchId; }
    const std::string& PlayerPublicId() const { return _playerPublicId; }
    NetworkStatus CurrentStatus() const { return _currentStatus; }
    MatchLogicalStatus MatchStatus() const { return _matchStatus.load(); }

    virtual void Init(const std::string& matchId, const std::string& playerId);
    virtual void OnLevelSetupFinished() = 0;
    virtual void SendLevelLoaded() = 0;
    /// None for a result that never came.
    virtual void OnMatchResult(const MatchEndResult* result) = 0;
    virtual void Disconnect() = 0;
    virtual void SendEndMatch(int position, int playersCount) = 0;

    void SetGameController(ArenaIngameController& controller);
    void RaiseMatchReadyReceived(bool success);
    void RaiseLevelLoadedReceived(bool success);
    void OnConnectionError();
    void OnSendResultTimeout() { OnMatchResult(nullptr); }
    /// The result connection's heartbeat has given it up: during play the match reconnects, and ends on an error
    /// when that fails.
    void OnTimeout();
    /// Drops the connection as a lost network would and, after that many seconds of game time, reconnects as after
    /// a heartbeat's loss. Needs the match flow.
    void DisconnectPlayerForTime(float seconds);
    void SelfDestroy();
    void Log(const std::string& message) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Runs `connected` once the connection is back.
    virtual engine::Routine TryReconnect(std::function<void()> connected) = 0;
    /// Never lowers the status: a socket's thread may report an open after play has begun.
    void RaiseMatchStatus(MatchLogicalStatus status);
    engine::Routine ReconnectAfter(float seconds);
    /// Gives the match flow the opponents and lets it wait for the level.
    void HandOverOpponents();

    engine::Ref<ArenaIngameController> _arenaInGameController;
    std::string _matchId;
    std::string _playerPublicId;
    NetworkStatus _currentStatus = NetworkStatus::ConnectingToSockets;
    /// Written by a socket's thread too.
    std::atomic<MatchLogicalStatus> _matchStatus = MatchLogicalStatus::WaitingConnection;
    bool _opponentsHandedOver = false;
};

/// The simulated match of this edition: the opponents are bots played on the device, ready and level loaded are
/// answered here, and only the final place goes to the result service, over a socket of its own ("MatchSocketHandler")
/// opened at `Init`. The match can begin only once that socket is open; its answer to the place moves the ranking
/// points, and no answer within the socket's deadline ends the match on an error. A socket lost during play is tried
/// again five times. The driver closes and releases its socket when it is destroyed.
class ArenaNetworkControllerAnalyzed : public ArenaNetworkController {
public:
    static void Describe(engine::Type<ArenaNetworkControllerAnalyzed>& type);
    ArenaNetworkControllerAnalyzed();

    static constexpr int ReconnectTries = 5;
    static constexpr double ReconnectCloseWait = 3;  // real seconds

    void Init(const std::string& matchId, const std::string& playerId) override;
    void OnLevelSetupFinished() override;
    void SendLevelLoaded() override;
    void OnMatchResult(const MatchEndResult* result) override;
    void Disconnect() override;
    void SendEndMatch(int position, int playersCount) override;
    /// The result connection is open. Any thread.
    void OnSocketConnected();
    engine::Ref<MatchSocketHandler> ResultSocket() const { return _matchSocketHandler; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    engine::Routine TryReconnect(std::function<void()> connected) override;

private:
    /// What the result socket's threads report; shared, since a late report may outlive the driver.
    struct SocketFlags {
        /// Once, for good.
        std::atomic<bool> opened = false;
        std::atomic<bool> connected = false;
        std::atomic<bool> disconnected = false;
    };

    void InitializeSockets();
    void UnregisterSocketEvents();
    void OnMatchEnd(MatchEndResult& result) { OnMatchResult(&result); }

    engine::Ref<MatchSocketHandler> _matchSocketHandler;
    std::shared_ptr<SocketFlags> _socketFlags = std::make_shared<SocketFlags>();
};

}  // namespace quorrel::Game::Multiplayer
