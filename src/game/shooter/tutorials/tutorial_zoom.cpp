/*
 * Teaches the zoom control in one of two forms. With the slider, a reminder appears unless the
 * slider moves in time; with the button, the first press blocks fire and brings up a message after
 * a delay, and the next press closes it and frees fire.
 */
#include "game/shooter/tutorials/tutorial_zoom.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"

namespace quorrel {
namespace {

const engine::Registered<TutorialZoom> registered;

}  // namespace

void TutorialZoom::Describe(engine::Type<TutorialZoom>& type) {
    type.Field("showDelay", &TutorialZoom::_showDelay);
    type.Field("sliderReminderTime", &TutorialZoom::_sliderReminderTime);
}

void TutorialZoom::OnMissionStart() {
    Hud().ZoomChanged.Add(this, &TutorialZoom::OnSliderMoved);
    Hud().ToggledZoom.Add(this, &TutorialZoom::OnButtonPressed);
    if (App::UseZoomSlider()) {
        // The handle is kept so that OnSliderMoved can cancel the reminder.
        _reminder = CallAfter(_sliderReminderTime, [this] { Hud().Messages()->ShowZoomSlider2Tutorial(); });
    }
}

void TutorialZoom::OnSliderMoved() {
    Hud().ZoomChanged.RemoveAll(this);
    _reminder.Stop();
    Finish();
}

void TutorialZoom::OnButtonPressed() {
    // The exchange returns the old value: false on the first press, true on later ones, which
    // finish the lesson.
    if (std::exchange(_showed, true)) {
        Finish();
        return;
    }
    Hud().SetShootButtonEnabled(false);
    if (!App::UseZoomSlider()) {
        CallAfter(_showDelay, [this] { Hud().Messages()->ShowZoom2Tutorial(); });
    }
}

void TutorialZoom::Finish() const {
    CloseMessages();
    Hud().SetShootButtonEnabled(true);
}

}  // namespace quorrel
