/*
 * Leads the player through looking, zooming and firing in a chain of routines. OnMissionStart
 * hides the zoom button, blocks fire and starts TeachLooking, which later brings the zoom button
 * back. The first zoom starts TeachFiring, which frees the shoot button, and the end of the kill
 * cam starts Introduce.
 */
#include "game/shooter/tutorials/tutorial.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/win_mission.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"

namespace quorrel {
namespace {

const engine::Registered<Tutorial> registered;

}  // namespace

void Tutorial::Describe(engine::Type<Tutorial>& type) {
    type.Field("movementTutorialTime", &Tutorial::_movementTutorialTime);
    type.Field("movementTutorialDuration", &Tutorial::_movementTutorialDuration);
    type.Field("movementTutorialTimeDuration", &Tutorial::_movementTutorialTimeDuration);
    type.Field("identifyTargetTime", &Tutorial::_identifyTargetTime);
    type.Field("zoomTutorialTime", &Tutorial::_zoomTutorialTime);
    type.Field("targetTutorialDuration", &Tutorial::_targetTutorialDuration);
    type.Field("targetArrow", &Tutorial::_targetArrow).Required();
    type.Field("showDialogDelay", &Tutorial::_showDialogDelay);
}

void Tutorial::OnStart() {
    LevelTutorial::OnStart();
    // Hidden until TeachLooking points out the target, and again from the start of the kill cam.
    _targetArrow->SetActive(false);
    if (const auto level = LevelController::Instance()) {
        level->StateChanged.Add(this, [this, level](LevelController::LevelState) {
            if (level->State() == LevelController::LevelState::KillCam) {
                _targetArrow->SetActive(false);
            }
        });
    }
}

void Tutorial::OnMissionStart() {
    _cameraMovement = &LevelController::Instance()->Player()->CameraMovement()->Owner();
    // Without this first value, movement would be measured from a zero vector. That distance is 1
    // for a unit vector, far above the default 0.15, so the looking step would end at once.
    _lastForward = _cameraMovement->Forward();
    Hud().ZoomChanged.Add(this, &Tutorial::OnZoom);
    // Either control counts as the first zoom, so both are subscribed and OnZoom drops both.
    Hud().ToggledZoom.Add(this, &Tutorial::OnZoom);
    Hud().SetShowZoomButton(false);
    Hud().SetShootButtonEnabled(false);
    Start(TeachLooking());
}

void Tutorial::OnLevelEvent(EventManager::EventType type) {
    if (type == EventManager::EventType::Fired) {
        CloseMessages();
    } else if (type == EventManager::EventType::KillCamEnded) {
        Start(Introduce());
    }
}

void Tutorial::OnZoom() {
    // Keeps the lesson to one run: a second TeachFiring would block fire again.
    IgnoreZoom();
    Start(TeachFiring());
}

engine::Routine Tutorial::TeachLooking() {
    const auto messages = Hud().Messages();
    co_await engine::Seconds(_movementTutorialTime);
    if (App::UseTouchControl()) {
        messages->ShowMovementTouchTutorial();
    } else {
        messages->ShowMovementTutorial();
    }
    co_await WaitForMovement();

    CloseMessages();
    co_await engine::Seconds(_identifyTargetTime);
    messages->ShowSeeTargetTutorial();
    _targetArrow->SetActive(true);
    co_await engine::Seconds(_zoomTutorialTime);

    Hud().SetShowZoomButton(true);
    if (App::UseZoomSlider()) {
        messages->ShowZoomSliderTutorial();
    } else {
        messages->ShowZoomTutorial();
    }
}

engine::Routine Tutorial::WaitForMovement() {
    float elapsed = 0.0f;
    do {
        // Adds up the short straight lines between successive view directions, which for small
        // turns nearly equal the angle. The default 0.15 is about 8.6 degrees, and turning back
        // counts too: 5 degrees out and 5 back are enough. The first pass includes any turn made
        // during the delay before this routine.
        _acumulatedMovement += engine::Distance(_cameraMovement->Forward(), _lastForward);
        _lastForward = _cameraMovement->Forward();
        elapsed += engine::Time::Delta();
        // Without this wait all passes would run within one frame, before the player could move.
        co_await engine::EndOfFrame();
    } while (_acumulatedMovement < _movementTutorialDuration && elapsed < _movementTutorialTimeDuration);
}

engine::Routine Tutorial::TeachFiring() {
    const auto messages = Hud().Messages();
    messages->ShowTargetTutorial();
    Hud().SetShootButtonEnabled(false);
    co_await engine::Seconds(_targetTutorialDuration);

    Hud().SetShootButtonEnabled(true);
    if (App::UseTouchControl()) {
        messages->ShowShootTouchTutorial();
    } else {
        messages->ShowShootTutorial();
    }
}

engine::Routine Tutorial::Introduce() {
    const auto screens = LevelController::Instance()->Screens();
    const auto winScreen = screens->GetScreen<GameScreen::WinChooser>();
    // Locked through the delay, so the win screen's buttons cannot be used before the dialog is
    // up.
    winScreen->SetLockButtons(true);
    co_await engine::Seconds(_showDialogDelay);
    // The popup gets its content before it is shown.
    screens->GetPopup<Menu::DialogPopup>()->SetInfo("DialogIntro", true);
    screens->ShowPopup<Menu::DialogPopup>();
    winScreen->SetLockButtons(false);
}

}  // namespace quorrel
