/*
 * Declares the messages shown over the game and the toggler that ties some of them to aiming. The
 * tutorial methods share one slot, so showing one closes another, while the headshot banners and
 * the reloading warning are switched independently of it. When aiming changes,
 * UpdateZoomTutorialObjects makes the togglers decide again.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// A message about the scope, which shows only while the player looks through it.
class ZoomTutorialMessageToggler : public engine::Component {
public:
    // The wish, not the visibility: it stays true while the scope is down and the message is
    // hidden.
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled);
    void UpdateUI() const;

private:
    bool _isEnabled = false;
};

/// The short-lived messages of the heads-up display. At most one tutorial message is up at a time.
class HUDMessages : public engine::Component {
public:
    static void Describe(engine::Type<HUDMessages>& type);

    // Also takes down the killed-target banner, so showing a tutorial removes that banner too.
    void CloseTutorials();
    void ShowMovementTutorial() { ShowTutorial(*_movementTutorial); }
    void ShowMovementTouchTutorial() { ShowTutorial(*_movementTouchTutorial); }
    void ShowShootTutorial() { ShowTutorial(*_shootTutorial); }
    void ShowShootTouchTutorial() { ShowTutorial(*_shootTouchTutorial); }
    void ShowTargetTutorial() { ShowTutorial(*_targetTutorial); }
    void ShowZoomTutorial() { ShowTutorial(*_zoomTutorial); }
    void ShowZoomSliderTutorial() { ShowTutorial(*_zoomSliderTutorial); }
    void ShowZoom2Tutorial() { ShowTutorial(*_zoom2Tutorial); }
    void ShowZoomSlider2Tutorial() { ShowTutorial(*_zoomSlider2Tutorial); }
    void ShowSeeTargetTutorial() { ShowTutorial(*_seeTargetTutorial); }
    void ShowDistanceTutorial() { ShowTutorial(*_distanceTutorial); }
    void ShowDistanceOffsetTutorial() { ShowTutorial(*_distanceOffsetTutorial); }
    void ShowWindTutorial() { ShowTutorial(*_windTutorial); }
    void ShowWindOffsetTutorial() { ShowTutorial(*_windOffsetTutorial); }
    void ShowWantedTutorial() { ShowTutorial(*_wantedTutorial); }
    void ShowWantedPhotoTutorial() { ShowTutorial(*_wantedPhotoTutorial); }
    // Reads the object's own switch. If the message has a toggler, this is false while the player
    // is not aiming, even when it is the current tutorial.
    bool IsShowingZoomTutorial() const { return _zoomTutorial->ActiveSelf(); }
    bool IsShowingZoomSliderTutorial() const { return _zoomSliderTutorial->ActiveSelf(); }
    /// For when the scope has been raised or lowered.
    void UpdateZoomTutorialObjects() const;

    /// For the winning shot, the banner waits for the kill cam's end.
    void ShowHeadshotCelebration();
    // Leaves _shownTutorial alone, so the warning can be up together with a tutorial.
    void ShowReloadingWarning() { _reloadingWarning->SetActive(true); }
    void HideReloadingWarning() { _reloadingWarning->SetActive(false); }
    void ShowWantedKilled(const std::string& title);

private:
    // Takes a reference, so the field behind each caller must be set. Showing the current message
    // again hides it and then shows it.
    void ShowTutorial(engine::SceneObject& message);
    // Started on the level rather than on this component.
    engine::Routine CelebrateHeadshot();
    // Handles a single end of the kill cam and then unsubscribes.
    void DoEndGameHeadshotCelebration();
    engine::Routine HideWantedKilledLater();

    engine::Ref<engine::SceneObject> _movementTutorial;
    engine::Ref<engine::SceneObject> _movementTouchTutorial;
    engine::Ref<engine::SceneObject> _shootTutorial;
    engine::Ref<engine::SceneObject> _shootTouchTutorial;
    engine::Ref<engine::SceneObject> _targetTutorial;
    engine::Ref<engine::SceneObject> _zoomTutorial;
    engine::Ref<engine::SceneObject> _zoomSliderTutorial;
    engine::Ref<engine::SceneObject> _zoom2Tutorial;
    engine::Ref<engine::SceneObject> _zoomSlider2Tutorial;
    engine::Ref<engine::SceneObject> _seeTargetTutorial;
    engine::Ref<engine::SceneObject> _distanceTutorial;
    engine::Ref<engine::SceneObject> _distanceOffsetTutorial;
    engine::Ref<engine::SceneObject> _windTutorial;
    engine::Ref<engine::SceneObject> _windOffsetTutorial;
    engine::Ref<engine::SceneObject> _wantedTutorial;
    engine::Ref<engine::SceneObject> _wantedPhotoTutorial;
    engine::Ref<engine::SceneObject> _headshotCelebration;
    engine::Ref<engine::SceneObject> _endGameHeadshotCelebration;
    engine::Ref<engine::SceneObject> _reloadingWarning;
    engine::Ref<engine::SceneObject> _wantedKilled;
    engine::Ref<widgets::Label> _wantedKilledTitle;

    // Null when no tutorial is chosen. The message it holds may still be invisible, if its toggler
    // is waiting for the scope.
    engine::Ref<engine::SceneObject> _shownTutorial;
};

}  // namespace quorrel
