#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {
class ArenaCharacterMessenger;
class ArenaIngameController;
class ArenaPlayerInfo;
}  // namespace quorrel

namespace quorrel::Game::Multiplayer {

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
    /// The local player's messenger, of the driver's kind.
    ArenaCharacterMessenger& PlayerMessenger() const { return *_playerMessenger; }
    const std::string& MatchId() const { return _matchId; }
    const std::string& PlayerPublicId() const { return _playerPublicId; }
    NetworkStatus CurrentStatus() const { return _currentStatus; }
    MatchLogicalStatus MatchStatus() const { return _matchStatus; }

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
    void SelfDestroy();
    void Log(const std::string& message) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<ArenaIngameController> _arenaInGameController;
    std::string _matchId;
    std::string _playerPublicId;
    NetworkStatus _currentStatus = NetworkStatus::ConnectingToSockets;
    MatchLogicalStatus _matchStatus = MatchLogicalStatus::WaitingConnection;

    std::unique_ptr<ArenaCharacterMessenger> _playerMessenger;
};

/// The simulated match of this edition: the opponents are bots played on the device, ready and level loaded are
/// answered here, and only the final place would go to the result service. With no result service to speak to, the
/// match counts as connected at once, and the place that the match itself counted is its result, with no change of
/// ranking points.
class ArenaNetworkControllerAnalyzed : public ArenaNetworkController {
public:
    static void Describe(engine::Type<ArenaNetworkControllerAnalyzed>& type);

    void Init(const std::string& matchId, const std::string& playerId) override;
    void OnLevelSetupFinished() override;
    void SendLevelLoaded() override;
    void OnMatchResult(const MatchEndResult* result) override;
    void Disconnect() override;
    void SendEndMatch(int position, int playersCount) override;
    /// The result connection is open.
    void OnSocketConnected();
};

}  // namespace quorrel::Game::Multiplayer
