/*
 * Shows and hides the tutorials, warnings and banners of the display. Tutorials pass through
 * ShowTutorial, which closes the previous one and remembers the new one in _shownTutorial.
 * Messages that carry a toggler are not switched directly: the toggler combines the wish to show
 * them with whether the player is aiming. The headshot and killed-target banners run on routines
 * that wait before they act.
 */
#include "game/shooter/hud/hud_messages.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/kill_cam.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Ref;

constexpr float WantedKilledSeconds = 3;

const engine::Registered<ZoomTutorialMessageToggler> registeredToggler;
const engine::Registered<HUDMessages> registered;

// A message with a toggler must be switched through it; setting the object active directly would
// show it with the scope down.
void SetShown(engine::SceneObject& message, bool shown) {
    if (const auto toggler = message.Get<ZoomTutorialMessageToggler>()) {
        toggler->SetIsEnabled(shown);
    } else {
        message.SetActive(shown);
    }
}

}  // namespace

void ZoomTutorialMessageToggler::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    UpdateUI();
}

void ZoomTutorialMessageToggler::UpdateUI() const {
    const Ref<LevelController> level = LevelController::Instance();
    // The wish is kept in _isEnabled, so lowering the scope hides the message and raising it again
    // brings it back without a new request.
    Owner().SetActive(_isEnabled && level && level->Player() && level->Player()->CameraMovement()->IsAiming());
}

void HUDMessages::Describe(engine::Type<HUDMessages>& type) {
    type.Field("movementTutorial", &HUDMessages::_movementTutorial).Required();
    type.Field("movementTouchTutorial", &HUDMessages::_movementTouchTutorial).Required();
    type.Field("shootTutorial", &HUDMessages::_shootTutorial).Required();
    type.Field("shootTouchTutorial", &HUDMessages::_shootTouchTutorial).Required();
    type.Field("targetTutorial", &HUDMessages::_targetTutorial).Required();
    type.Field("zoomTutorial", &HUDMessages::_zoomTutorial).Required();
    type.Field("zoomSliderTutorial", &HUDMessages::_zoomSliderTutorial).Required();
    type.Field("zoom2Tutorial", &HUDMessages::_zoom2Tutorial).Required();
    type.Field("zoomSlider2Tutorial", &HUDMessages::_zoomSlider2Tutorial).Required();
    type.Field("seeTargetTutorial", &HUDMessages::_seeTargetTutorial).Required();
    type.Field("distanceTutorial", &HUDMessages::_distanceTutorial).Required();
    type.Field("distanceOffsetTutorial", &HUDMessages::_distanceOffsetTutorial).Required();
    type.Field("windTutorial", &HUDMessages::_windTutorial).Required();
    type.Field("windOffsetTutorial", &HUDMessages::_windOffsetTutorial).Required();
    type.Field("wantedTutorial", &HUDMessages::_wantedTutorial).Required();
    type.Field("wantedPhotoTutorial", &HUDMessages::_wantedPhotoTutorial).Required();
    type.Field("headshotCelebration", &HUDMessages::_headshotCelebration).Required();
    type.Field("endGameHeadshotCelebration", &HUDMessages::_endGameHeadshotCelebration).Required();
    type.Field("reloadingWarning", &HUDMessages::_reloadingWarning).Required();
    type.Field("wantedKilled", &HUDMessages::_wantedKilled).Required();
    type.Field("wantedKilledTitle", &HUDMessages::_wantedKilledTitle).Required();
    type.Method("CloseTutorials", &HUDMessages::CloseTutorials);
}

void HUDMessages::CloseTutorials() {
    if (_shownTutorial) {
        // The reference is emptied as it is read, so a second call finds nothing to hide.
        SetShown(*std::exchange(_shownTutorial, nullptr), false);
    }
    _wantedKilled->SetActive(false);
}

void HUDMessages::ShowTutorial(engine::SceneObject& message) {
    CloseTutorials();
    // Stored after CloseTutorials, which would otherwise hide the new message instead of the old
    // one.
    _shownTutorial = &message;
    SetShown(message, true);
}

void HUDMessages::UpdateZoomTutorialObjects() const {
    // Inactive objects must be included: a toggler waiting for the scope has switched its own
    // object off and would not be found.
    for (const auto& toggler : Owner().GetAllInChildren<ZoomTutorialMessageToggler>(engine::Inactive::Include)) {
        toggler->UpdateUI();
    }
}

void HUDMessages::ShowHeadshotCelebration() {
    // The level runs the routine, because the kill cam hides this object within the frame that it waits.
    LevelController::Instance()->Start(CelebrateHeadshot());
}

engine::Routine HUDMessages::CelebrateHeadshot() {
    const Ref<HUDMessages> self = this;
    co_await engine::NextFrame();
    // The level runs this routine, so it can outlive the messages object. Members may be touched
    // only after this check.
    if (!self) {
        co_return;
    }
    const Ref<LevelController> level = LevelController::Instance();
    if (level->State() == LevelController::LevelState::KillCam) {
        level->KillCam()->Finished.Add(this, &HUDMessages::DoEndGameHeadshotCelebration);
    } else {
        _headshotCelebration->SetActive(true);
    }
}

void HUDMessages::DoEndGameHeadshotCelebration() {
    _endGameHeadshotCelebration->SetActive(true);
    // Drops this object's handlers, so the banner does not come up again after a later kill cam
    // unless another headshot subscribes anew.
    LevelController::Instance()->KillCam()->Finished.RemoveAll(this);
}

void HUDMessages::ShowWantedKilled(const std::string& title) {
    _wantedKilledTitle->SetText(title);
    _wantedKilled->SetActive(true);
    // If the object is inactive, no timer starts, and the banner stays switched on until
    // CloseTutorials.
    if (Owner().IsActive()) {
        Start(HideWantedKilledLater());
    }
}

engine::Routine HUDMessages::HideWantedKilledLater() {
    co_await engine::RealSeconds(WantedKilledSeconds);
    _wantedKilled->SetActive(false);
}

}  // namespace quorrel
