/*
 * Runs a timed lesson once the player zooms: it blocks fire, explains a reading, then shows the
 * helper marker, frees the shoot button and explains the offset. BallisticsTutorial sets the
 * order, and its subclasses choose the messages. Events reach it only after LevelTutorial::OnStart
 * has subscribed it.
 */
#include "game/shooter/tutorials/ballistics_tutorials.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/shooter/sight/sight_control.h"

namespace quorrel {
namespace {

const engine::Registered<TutorialDistance, TutorialWind> registered;

}  // namespace

void BallisticsTutorial::Describe(engine::Type<BallisticsTutorial>& type) {
    type.Field("indicatorTime", &BallisticsTutorial::_indicatorTime);
    type.Field("graduationTime", &BallisticsTutorial::_graduationTime);
}

void BallisticsTutorial::OnStart() {
    if (App::DisableBallistics()) {
        // The base's OnStart is left out here, so a lesson being destroyed never subscribes to
        // events.
        engine::Destroy(this);
    } else {
        LevelTutorial::OnStart();
    }
}

void BallisticsTutorial::OnMissionStart() {
    auto& zoomed = App::UseZoomSlider() ? Hud().ZoomChanged : Hud().ToggledZoom;
    zoomed.Add(this, [this] {
        // Unsubscribes first, since each further zoom event would start another Teach.
        IgnoreZoom();
        Start(Teach());
    });
}

void BallisticsTutorial::OnLevelEvent(EventManager::EventType type) {
    if (type == EventManager::EventType::Fired) {
        CloseMessages();
    }
}

engine::Routine BallisticsTutorial::Teach() {
    // Fire stays blocked through both waits, 4.3 seconds with the default times.
    Hud().SetShootButtonEnabled(false);
    co_await engine::Seconds(_indicatorTime);
    ExplainReading();
    co_await engine::Seconds(_graduationTime);
    LevelController::Instance()->Player()->SightControl()->SetShowHelper(true);
    Hud().SetShootButtonEnabled(true);
    ExplainOffset();
}

void TutorialDistance::ExplainReading() const {
    Hud().Messages()->ShowDistanceTutorial();
}

void TutorialDistance::ExplainOffset() const {
    Hud().Messages()->ShowDistanceOffsetTutorial();
}

void TutorialWind::ExplainReading() const {
    Hud().Messages()->ShowWindTutorial();
}

void TutorialWind::ExplainOffset() const {
    Hud().Messages()->ShowWindOffsetTutorial();
}

}  // namespace quorrel
