#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/mission/level_controller.h"
#include "game/pvp/match/score/arena_score.h"

namespace quorrel {

class ArenaBriefing;
class ArenaCharacterShooter;
class ArenaIngameController;
class ArenaPlayerInfo;
class ArenaSpawnManager;
class IArenaPlayer;
class StoreItemPackData;
namespace GameScreen {
class ArenaEndScreen;
}
namespace Menu {
class ArenaDisconnectUI;
}
namespace Game::Multiplayer {
class ArenaInGameUIContainer;
struct CharacterServerStatus;
struct MatchEndResult;
}  // namespace Game::Multiplayer

/// The level controller of an arena scene: one match. It keeps the participants by public id, starts play when the
/// match flow says so, handles kills, headshots, deaths and respawns, keeps the participants ordered by score, and ends
/// the match by failing the level (a match is never won), then pays and shows the end screen once. Its source is split
/// by concern, into "arena_level_controller_*.cpp".
class ArenaLevelController : public LevelController {
public:
    static void Describe(engine::Type<ArenaLevelController>& type);
    /// The level's controller when it is an arena's, else none.
    static engine::Ref<ArenaLevelController> Current();

    engine::Event<> OnMissionStart;
    /// With the killer, which may be none, the killed and whether it was a headshot.
    engine::Event<IArenaPlayer*, IArenaPlayer&, bool> OnArenaPlayerKill;
    engine::Event<IArenaPlayer&> OnArenaPlayerHeadshot;

    const engine::Ref<ArenaSpawnManager>& SpawnManager() const { return _spawnManager; }
    float RespawnDelaySeconds() const { return _respawnDelaySeconds; }
    IArenaPlayer* LocalPlayer() const { return _localPlayer; }
    engine::Ref<ArenaCharacterShooter> ArenaPlayer() const;
    /// In the order of registration.
    std::vector<IArenaPlayer*> ArenaPlayersArray() const;
    const std::string& LocalPublicId() const { return _localPublicId; }
    void SetLocalPublicId(std::string id) { _localPublicId = std::move(id); }
    engine::Ref<ArenaBriefing> MissionBriefing() const;
    const engine::Ref<GameScreen::ArenaEndScreen>& CurrentEndScene() const { return _currenEndGameScreen; }
    const engine::Ref<ArenaIngameController>& IngameController() const { return _ingameController; }
    int MatchResult() const { return _matchResult; }
    bool PlayerQuit() const { return _playerQuit; }

    void SetOpponentsInfos(std::vector<const ArenaPlayerInfo*> opponents);
    const std::vector<const ArenaPlayerInfo*>& OpponentsInfos() const { return _opponentsInfos; }
    void SetInitialSpawnPositions(std::map<std::string, int> indexes);
    void RegisterArenaPlayers(const std::vector<IArenaPlayer*>& opponents, IArenaPlayer& localPlayer);
    IArenaPlayer* GetArenaPlayer(const std::string& publicId) const;

    // Kills and respawns: arena_level_controller_play.cpp.
    /// `shooter` may be none.
    void OnArenaPlayerKilled(IArenaPlayer& killed, IArenaPlayer* shooter, bool headShot, bool isLocal);
    void OnHeadshot(IArenaPlayer& shooter);
    void DamageFeedback(bool headShot, bool kill);
    /// `date` is when, in Unix milliseconds of the trusted clock; one too far off waits the whole delay.
    void RespawnCharacter(IArenaPlayer& participant, const engine::Vector3& position, int index, double date,
                          bool isLocal);
    void UpdatePlayersByScore();
    /// The game server's word after a reconnection: every participant named is placed, killed or scored as it says.
    void ResyncPlayers(const std::vector<Game::Multiplayer::CharacterServerStatus>& statuses);
    /// The local player tells the game server it is back.
    void OnLocalPlayerReconnected();

    // The interface layer: arena_level_controller_hud.cpp.
    /// None before play starts.
    const engine::Ref<Game::Multiplayer::ArenaInGameUIContainer>& InGameUI() const { return _inGameUI; }
    /// A kill-feed line for every death, and the local player's points explained.
    void ShowKill(IArenaPlayer& killer, IArenaPlayer& killed, const ArenaScore& score, KillType type);
    void ShowHeadshot(IArenaPlayer& shooter, const ArenaScore& score);
    bool IsRespawnPending(const std::string& publicId) const { return _respawnRoutines.contains(publicId); }
    /// The match flow's score order on the leaderboard.
    void ShowScores();

    // The end: arena_level_controller_end.cpp.
    void Fail(const std::string& failMessage, bool isCheat) override;
    void OnLocalPlayerNoTargetsLeft();
    /// Gives the match up; before its start, leaves it for the menus.
    void FailOnPlayerQuit();
    void QuitOnCriticalError(const std::string& key);
    void OnMatchResultReceived(const Game::Multiplayer::MatchEndResult& result);
    /// 1-based, -1 when the player is not in the score order.
    int GetPlayerPosition() const;
    engine::Ref<GameScreen::ArenaEndScreen> GetEndGameScreen(bool hasVideo) const;
    void UpdateEndResult(int delta);
    void ResetInactivityTime() { _pausedApplicationTime = -1; }
    /// The back key: asks whether to give the match up, or before its start whether to leave, and pressed again answers
    /// no, so that after any number of presses, however quick, the question is up exactly when their count is odd. The
    /// match runs on meanwhile.
    void AskToLeave();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    engine::Routine Init() override;
    void ConnectEvents() override;
    void ShowBriefing() override;
    void ShowPause() override;
    /// A match runs on whatever the player does: the pause button and the back key only ask whether to give it up.
    void OnPausePressed() override;
    void OnStartMission() override;
    void OnTargetRemoved(engine::SceneObject&) override {}
    void OnTargetEliminated(engine::SceneObject&) override {}
    engine::Routine ShowFailScreen() override;
    /// The local player's points of the match, never below nothing.
    int MatchScore() const;
    /// How the local player's score stands against the others'.
    struct Standing {
        bool beatSomebody = false;
        bool sharedPlace = false;
    };
    Standing LocalStanding() const;
    /// What the match pays in tokens and rank, as it stands.
    struct Pay {
        int tokens = 0;
        int rank = 0;
    };
    Pay MatchPay() const;
    /// Pays the match's tokens and rank, once, and saves them at once.
    void PayMatch();
    /// The arena's weapon offer, at most once a day, in the one-time offer popup.
    void ShowArenaWeaponOffer();

private:
    void OnMatchStart();
    void OnOpponentsInfosChanged();
    void RegisterLocalPlayer(IArenaPlayer& player);
    void RegisterPlayer(IArenaPlayer& player);
    void OnRespawnBought(int oldAmount, int newAmount);
    engine::Routine WaitForRespawn(IArenaPlayer* participant, engine::Vector3 position, int index, bool isLocal,
                                   double seconds);
    void PerformRespawnCharacter(IArenaPlayer& participant, const engine::Vector3& position, int index, bool isLocal,
                                 bool bought);
    /// Logs an error for an index that is no spot of the level.
    bool HasSpot(int index, const IArenaPlayer& participant) const;
    void SpawnCharacterAtPosition(IArenaPlayer& participant, const engine::Vector3& position, int index, bool isLocal);
    engine::Routine WaitForResult();
    void StopResultWait();
    void BuildInGameUI();
    /// The death on the layer: the rows brought up to date, the buy offer and the leaderboard button hidden.
    void ShowLocalDeath(IArenaPlayer* killer);
    void ShowDeadPanel();
    /// When the respawn is scheduled, and only for the local player.
    void OfferRebuy();
    void StartRespawnCountdown(float seconds);
    void ShowRespawn(bool isLocal);
    void ShowGameOver();

    float _timeoutTime = 30;  // real seconds
    engine::Ref<ArenaSpawnManager> _spawnManager;
    float _respawnDelaySeconds = 5;
    engine::Ref<ArenaIngameController> _ingameController;
    int _baseMissionReward = 150;
    engine::Ref<StoreItemPackData> _respawnPack;
    engine::Ref<engine::SceneObject> _playerCamera;
    engine::Ref<Game::Multiplayer::ArenaInGameUIContainer> _inGameUITemplate;
    engine::Ref<Game::Multiplayer::ArenaInGameUIContainer> _inGameUI;

    std::map<std::string, IArenaPlayer*> _arenaPlayersInstances;
    std::vector<std::string> _registrationOrder;
    std::vector<const ArenaPlayerInfo*> _opponentsInfos;
    /// The match flow has set the opponents, which it does only once the match's servers are there.
    bool _hasOpponentsInfos = false;
    std::string _localPublicId;
    double _endMatchTime = 0;
    engine::RoutineHandle _endMatchTimeoutRoutine;
    int _matchResult = -1;
    int _playerScoreDelta = -1;
    std::optional<std::map<std::string, int>> _initialSpawnIndexes;
    std::map<std::string, engine::RoutineHandle> _respawnRoutines;
    engine::Ref<GameScreen::ArenaEndScreen> _endGameScreenNormal;
    engine::Ref<GameScreen::ArenaEndScreen> _endGameScreenSubscription;
    engine::Ref<GameScreen::ArenaEndScreen> _endGameScreenSubscriptionVideo;
    engine::Ref<GameScreen::ArenaEndScreen> _currenEndGameScreen;
    bool _playerQuit = false;
    bool _errorOcurred = false;
    bool _failed = false;
    bool _endShown = false;
    bool _paid = false;
    Pay _pay;
    bool _shouldPresentVideo = false;
    IArenaPlayer* _localPlayer = nullptr;
    int _localPlayerRespawnIndex = -1;
    double _pausedApplicationTime = -1;  // real seconds since the start
};

}  // namespace quorrel
