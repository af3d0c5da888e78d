/*
 * Runs a tournament mission from wind to final score. On creation it finds the difficulty of the
 * current mission, publishes itself as the shared instance and sets wind and distance on the level
 * controller. The mission's start event sets the countdown going; from then on each update checks
 * time first and points second, while target rewards add points through the shared instance.
 * Time-out, reached target and level failure all meet in one finish step, which saves the points,
 * starts their sync and ends the mission.
 */
#include "game/tournament/tournament_in_game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/routine.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/random/random_level_controller.h"
#include "game/services/analytics/tournament_events.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/kill_bar.h"
#include "game/tournament/tournament_content.h"
#include "game/tournament/tournament_end_screen.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<TournamentInGameController> registered;

// Null until a controller has been created with a valid level and difficulty, and again after its
// destruction. Target rewards and the end screen reach the controller through it, so they must
// test for null.
engine::Ref<TournamentInGameController> instance;

/// The wind is set in whole steps of this.
constexpr float WindStep = 20;
constexpr int TutorialDifficulties = 5;

using LevelState = LevelController::LevelState;

// Dereferences without a test, so the tournament manager must exist for as long as a controller is
// at work.
TournamentManager& Manager() {
    return *App::TournamentManager();
}

}  // namespace

void TournamentInGameController::Describe(engine::Type<TournamentInGameController>& type) {
    type.Field("hudTimerKey", &TournamentInGameController::_hudTimerKey).Required();
    type.Field("levelController", &TournamentInGameController::_levelController).Required();
    type.Method("Finish", &TournamentInGameController::Finish);
}

engine::Ref<TournamentInGameController> TournamentInGameController::Instance() {
    return instance;
}

// Both lookups can throw, and they come before the instance is set and the events are joined, so a
// controller that fails here is never published.
void TournamentInGameController::OnCreate() {
    _level = _levelController->Level().As<TournamentRepetitionLevelData>();
    if (!_level) {
        throw engine::Error("A tournament controller needs a tournament level, not {}",
                            _levelController->Level() ? _levelController->Level()->Name() : "none");
    }
    // Points into the difficulty list of the level; the reference kept in the level field must
    // therefore go on naming the same level data.
    _difficulty = _level->GetDifficulty(_level->CurrentMissionInfo());
    if (!_difficulty) {
        throw engine::Error("The tournament level {} has no difficulty for the mission {}", _level->Name(),
                            _level->CurrentMissionInfo().SceneName());
    }
    _targetPoints = _difficulty->TargetScore();
    instance = this;
    _levelController->LevelLoaded.Add(this, &TournamentInGameController::OnLevelLoaded);
    _levelController->OnFail.Add(this, [this](const std::string& message) { Finish(message); });

    Framework::IRandom& random = *RandomMission::RandomLevelController::Random();
    const int distance = _difficulty->DistanceFactor();
    // Strength and sign are separate draws from the random level's generator, so adding, dropping
    // or swapping a draw changes what later draws yield.
    const int variation = random.Range(_difficulty->MinWindVariation(), _difficulty->MaxWindVariation());
    const int sign = random.Range(-2, 2) < 0 ? -1 : 1;
    _levelController->SetDistanceScale(static_cast<float>(distance));
    // Rounds to the nearest step with the sign already applied: a variation of 33 with sign -1
    // gives -33 / 20 = -1.65, rounded to -2, and so a wind of -40. Strengths below 10 become no
    // wind.
    _levelController->SetWind(WindStep * std::nearbyint(static_cast<float>(variation * sign) / WindStep));
    _levelController->SetUseBallistics(distance > 0);
}

void TournamentInGameController::OnStart() {
    // The end screen is looked up only once the level has loaded. Finish tests it for null, as the
    // level may end without one.
    _levelController->LevelLoaded.Add(this, [this] {
        _tournamentScreen = _levelController->Screens()->GetScreen<GameScreen::TournamentEndScreen>();
    });
    EventManager::Listen(this, [this](const EventManager::Event& event) { OnEvent(event); });
    _timer = Manager().TournamentLevelTimeDuration();
    const std::string week = std::to_string(Manager().TournamentId());
    // A play count of 1 marks the first play, so the start of the event is reported apart from the
    // missions.
    if (Manager().PlayCount() == 1) {
        Analytics::TournamentAnalytics::TournamentEventStart(week);
    }
    Analytics::TournamentAnalytics::TournamentMissionStarted(_level.Pointer(), week, Manager().DifficultyLevel(),
                                                             Manager().PlayCount(), Manager().TotalPlayCount(),
                                                             Manager().PlayerScore(), Manager().PlayerPosition());
}

void TournamentInGameController::OnLevelLoaded() {
    const engine::Ref<GameScreen::ScreenManager> screens = _levelController->Screens();
    if (!screens) {
        return;
    }
    _dialogPopup = screens->GetPopup<Menu::DialogPopup>();
    // The mark is written before the tutorial starts, so leaving the level halfway through does
    // not bring it back. Without screens the method has already returned, and the mark stays unset
    // for a later level.
    if (engine::Settings().GetInt(Manager().ScoreTutorialPrefsKey()) < 1) {
        engine::Settings().SetInt(Manager().ScoreTutorialPrefsKey(), 1);
        Start(ScoreTutorial());
    }
}

engine::Routine TournamentInGameController::ScoreTutorial() {
    // The text is taken by reference, and the routine also uses the lambda's own capture. Both
    // live long enough because each call is awaited within its own expression; starting one
    // without awaiting it would leave the text dangling.
    const auto show = [this](const std::string& text) -> engine::Routine {
        if (!_dialogPopup) {
            co_return;
        }
        _dialogPopup->SetSplitText(text);
        _levelController->Screens()->ShowPopup<Menu::DialogPopup>();
        // Gives the popup a frame to come up before its activity is polled, as the wait ends as
        // soon as the dialog is inactive.
        co_await engine::NextFrame();
        co_await engine::While([dialog = _dialogPopup] { return dialog && dialog->Owner().IsActive(); });
    };
    co_await show(widgets::Localization::Get("TournamentScoreTutorial1"));
    co_await engine::NextFrame();
    const TournamentManager& manager = Manager();
    using Type = TournamentTargetType;
    // The order of the values has to match the placeholders of the localized text. It differs from
    // the enum: JetpackMan comes before Vantor here.
    co_await show(widgets::Localization::Format("TournamentScoreTutorial2", manager.GetScore(Type::Rifleman),
                                                manager.GetScore(Type::Bomberman), manager.GetScore(Type::Robot),
                                                manager.GetScore(Type::Drone), manager.GetScore(Type::JetpackMan),
                                                manager.GetScore(Type::Vantor)));
    co_await engine::NextFrame();
    int perKill[TutorialDifficulties] = {};
    for (int i = 0; i < TutorialDifficulties; ++i) {
        const TournamentDifficultyData* difficulty = manager.GetDifficultyData(i);
        // A difficulty the manager doesn't have is shown as 0, so the text always gets its five
        // values.
        perKill[i] = difficulty ? difficulty->ScorePerKill() : 0;
    }
    co_await show(widgets::Localization::Format("TournamentScoreTutorial3", perKill[0], perKill[1], perKill[2],
                                                perKill[3], perKill[4]));
}

void TournamentInGameController::OnEvent(const EventManager::Event& event) {
    if (event.eventType == EventManager::EventType::MissionStart && IsActiveAndEnabled()) {
        StartCounting();
    }
}

// The timer stands still until this sets the running flag, so time spent before the mission's
// start costs the player nothing.
void TournamentInGameController::StartCounting() {
    _running = true;
    GameScreen::HUD& hud = *_levelController->HUD();
    hud.SetShowOnScreenInfo2(true);
    hud.SetOnScreenInfo2Caption(_hudTimerKey);
    hud.SetOnScreenInfo2Content(VantorUtils::ConvertToTimer(_timer));
    hud.KillBar()->Owner().SetActive(true);
    hud.KillBar()->Setup(TargetPoints());
    Start(HideObjective());
}

engine::Routine TournamentInGameController::HideObjective() {
    co_await engine::NextFrame();
    // The objective is the score bar's: its panel would stand empty.
    _levelController->HUD()->HideObjective();
}

void TournamentInGameController::OnUpdate() {
    if (!_running || !_levelController) {
        return;
    }
    _timer -= engine::Time::Delta();
    // Time is tested first, but a target reached in the same frame is not lost: Finish ignores the
    // message and compares the points itself. A timer at exactly 0 still counts as running.
    if (_timer < 0) {
        Finish("TimeOver");
    } else if (_points >= TargetPoints()) {
        Finish("");
    } else {
        _levelController->HUD()->SetOnScreenInfo2Content(VantorUtils::ConvertToTimer(_timer));
    }
}

// Points count at once; the delay goes only to the bar. Outside the Sniping state a hit adds
// nothing. The sum stops at the target: at 95 of 100, a step worth 10 gives 100.
void TournamentInGameController::Scored(int score, float delay, bool useScore) {
    if (!_levelController || _levelController->State() != LevelState::Sniping) {
        return;
    }
    const int added = useScore ? score : _difficulty->ScorePerKill();
    _points = std::clamp(_points + added, 0, TargetPoints());
    _levelController->HUD()->KillBar()->UpdateProgress(_points, TargetPoints(), delay);
}

// Adds the points as given, in any level state and without the limits of Scored; only the bar
// depends on the state.
void TournamentInGameController::DebugAddScore(int score) {
    _points += score;
    if (_levelController && _levelController->State() == LevelState::Sniping) {
        _levelController->HUD()->KillBar()->UpdateProgress(_points, TargetPoints(), 0);
    }
}

void TournamentInGameController::Finish(const std::string& /*failMessage*/) {
    // The time-out and the level's failure may both come in one frame; the points are handed over once.
    if (std::exchange(_finished, true)) {
        return;
    }
    // Stops the updates, so the timer keeps the value it had at the end.
    _running = false;
    if (_tournamentScreen) {
        _tournamentScreen->ShowLoading(true);
    }
    TournamentManager& manager = Manager();
    // A week that ended during the level takes the level's points, as the service does.
    manager.CheckTournamentStatus();
    manager.LastEarnedPoints = _points;
    engine::Log::Info("TournamentInGameController : the level ends with {} points", _points);
    // Added to what an earlier sync left pending, which would be lost if replaced.
    manager.Player().UnsyncedEarnedPoints += _points;
    // Saved before the sync is asked for, so the pending points are on record even if no answer
    // comes.
    App::SaveGame();
    const engine::Ref<TournamentInGameController> self(this);
    // The answer may come after the level is gone, so the callback tests both the controller and
    // the screen. Its two results are ignored: the loading mark goes away whether or not the sync
    // worked.
    manager.SyncPlayer([self](bool, bool) {
        if (self && self->_tournamentScreen) {
            self->_tournamentScreen->ShowLoading(false);
        }
    });
    std::vector<std::string> parameters;
    // Every ending throws the same WinMission event, a time-out too, and does so without waiting
    // for the sync. The KillCam parameter is what sets a reached target apart.
    if (_points >= TargetPoints()) {
        parameters.emplace_back("KillCam");
    }
    EventManager::ThrowEvent(EventManager::EventType::WinMission, &Owner(), std::move(parameters));
}

void TournamentInGameController::OnDestroy() {
    // Clears the instance only if it is still this controller, so that a newer one that has taken
    // its place stays published.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace quorrel
