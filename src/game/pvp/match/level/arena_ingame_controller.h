#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "game/pvp/match/score/arena_score.h"

namespace quorrel {

class ArenaLevelController;
class ArenaPlayerInfo;
class IArenaPlayer;
class PlayerScoreInfo;
namespace Game::Multiplayer {
class ArenaNetworkController;
struct CharacterServerStatus;
struct CharacterStatus;
struct MatchEndResult;
}  // namespace Game::Multiplayer

/// Carries one arena match through its states, between the level's controller and the match driver: it tells the
/// driver that the level is loaded and that the match is over, counts down to the start, keeps the score order,
/// credits the ranking points of the result, and ends the match on an error with the energy given back. One to an
/// arena scene; the state never goes down.
class ArenaIngameController : public engine::Component {
public:
    enum class State {
        WaitingReady = 0,
        WaitingLevelLoaded = 1,
        Countdown = 2,
        Running = 3,
        WaitingResult = 4,
        Ended = 5
    };

    static void Describe(engine::Type<ArenaIngameController>& type);

    /// The countdown has ended and play begins.
    static engine::Event<>& OnMatchStart();
    /// A successful result has arrived.
    static engine::Event<const Game::Multiplayer::MatchEndResult&>& OnMatchResultReceived();

    State CurrentState() const { return _currentState; }
    /// A lower state is refused, and logged.
    void SetCurrentState(State state);
    bool IsMatchRunning() const { return _currentState != State::Ended; }
    bool IsWaitingMatchResult() const { return _currentState == State::WaitingResult; }

    const std::vector<IArenaPlayer*>& GetPlayersByScore() const { return _playersByScore; }
    /// Shows the order on the leaderboard; empty places are dropped.
    void SetPlayersByScore(std::vector<IArenaPlayer*> players);
    IArenaPlayer* GetPlayerByPublicID(const std::string& id) const;
    PlayerScoreInfo* GetPlayerScore(const IArenaPlayer& participant) const;
    void SetOpponentsInfos(std::vector<const ArenaPlayerInfo*> opponents);
    void SetInitialSpawnPositions(std::map<std::string, int> indexes);
    std::vector<IArenaPlayer*> GetAllBots() const;
    double GetAverageBotGR() const;
    int GetHighestBotGR() const;
    /// Over each bot's rifle damage, each cut to a whole number first.
    double GetAverageBotWeaponDamage() const;
    int GetHighestBotWeaponDamage() const;

    void OnLevelLoaded();
    void OnLevelLoadedResponse(bool success);
    void StartMatch();
    void EndMatch(int position, bool quit);
    /// None is a result that never came.
    void OnMatchResult(const Game::Multiplayer::MatchEndResult* result);
    void EndMatchOnError();
    void OnPlayerQuit();

    // What the game server of an online match says, relayed to the participants.
    /// The connection is lost and being tried again.
    void OnPlayerDisconnection();
    void OnPlayerReconnected();
    /// Headings by public id; ids the match does not know are passed over.
    void UpdateOpponents(const std::map<std::string, Game::Multiplayer::CharacterStatus>& statuses);
    /// A shot the server judged; either record may be none, and so may the target.
    void HandleShotMsg(const std::string& shotId, const std::string& shooterId, const PlayerScoreInfo* shooterScore,
                       const std::string& targetId, const PlayerScoreInfo* targetScore, bool headShot, bool hit,
                       double damage);
    /// `date` in Unix milliseconds.
    void HandleRespawnMsg(const std::string& publicId, const engine::Vector3& position, int spawnIndex, int64_t date);
    void ResyncPlayers(const std::vector<Game::Multiplayer::CharacterServerStatus>& statuses);
    /// The parts of a kill as the score rules awarded them, for the kill feed and the messages, with the kind of the
    /// kill. The killer's record already counts the kill.
    static std::pair<ArenaScore, KillType> KillFeedScore(IArenaPlayer& killer, IArenaPlayer& killed, bool headShot);

private:
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine Countdown();
    void UpdateCountdown(int secondsLeft);
    /// Play has started: the match's analytics.
    void OnMissionStart();
    void ReportMatchFinished(const Game::Multiplayer::MatchEndResult& result);
    void OnArenaPlayerKill(IArenaPlayer* killer, IArenaPlayer& killed, bool headShot);
    void OnArenaPlayerHeadshot(IArenaPlayer& shooter);
    /// Points the arrow at whoever hit the local player.
    void OnPlayerDamageTaken(double damage, engine::SceneObject* shooter);
    void Log(const std::string& message) const;

    float _startCountdownTime = 5;  // real seconds
    engine::Ref<ArenaLevelController> _levelController;
    engine::Ref<Game::Multiplayer::ArenaNetworkController> _networkController;
    State _currentState = State::WaitingReady;
    std::vector<IArenaPlayer*> _playersByScore;
};

}  // namespace quorrel
