#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace quorrel {

class TournamentDifficultyData;
class TournamentRepetitionLevelData;
namespace Menu {
class DialogPopup;
}
namespace GameScreen {
class TournamentEndScreen;
}
namespace RandomMission {
class RandomLevelController;
}

/// Turns a random mission into a tournament level: it sets the wind and distance of the level's difficulty, counts
/// down the level's time from the mission's start, takes the points of eliminated targets up to the target score,
/// and ends the level on time or target, handing the points to the player's record and syncing them. Beside the
/// random-mission controller of every tournament level scene, reachable as `Instance` while the level runs. It
/// expects the level to be a tournament level with a difficulty for its mission.
class TournamentInGameController : public engine::Component {
public:
    static void Describe(engine::Type<TournamentInGameController>& type);

    static engine::Ref<TournamentInGameController> Instance();

    int Points() const { return _points; }
    int CapBonus() const { return _capBonus; }
    void SetCapBonus(int bonus) { _capBonus = bonus; }
    bool UseCapBonus() const { return _useCapBonus; }
    void SetUseCapBonus(bool use) { _useCapBonus = use; }
    int TargetPoints() const { return _useCapBonus ? _targetPoints + _capBonus : _targetPoints; }
    float TimeLeft() const { return _timer; }
    const engine::Ref<RandomMission::RandomLevelController>& TournamentLevelController() const {
        return _levelController;
    }

    /// Adds points, `score` when `useScore` and a step of the difficulty otherwise, while the player aims. `delay`
    /// staggers the bar's coin alone.
    void Scored(int score, float delay, bool useScore);
    /// Ends the level's tournament part; `failMessage` is not used further.
    void Finish(const std::string& failMessage);
    void DebugAddTimeLeft(float seconds) { _timer += seconds; }
    void DebugAddScore(int score);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLevelLoaded();
    void OnEvent(const EventManager::Event& event);
    void StartCounting();
    engine::Routine ScoreTutorial();
    engine::Routine HideObjective();

    std::string _hudTimerKey;
    int _targetPoints = 0;
    engine::Ref<RandomMission::RandomLevelController> _levelController;
    engine::Ref<Menu::DialogPopup> _dialogPopup;
    engine::Ref<GameScreen::TournamentEndScreen> _tournamentScreen;
    bool _running = false;
    int _points = 0;
    float _timer = 0;  // seconds
    int _capBonus = 0;
    bool _useCapBonus = false;
    engine::Ref<TournamentRepetitionLevelData> _level;
    const TournamentDifficultyData* _difficulty = nullptr;
    bool _finished = false;
};

}  // namespace quorrel
