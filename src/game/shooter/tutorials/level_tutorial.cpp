/*
 * Subscribes a lesson to the event bus and passes events on, beginning with the mission's start.
 */
#include "game/shooter/tutorials/level_tutorial.h"

#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"

namespace quorrel {

void LevelTutorial::OnStart() {
    if (const auto bus = EventManager::Instance()) {
        bus->NotifEvent.Add(this, &LevelTutorial::HandleEvent);
    }
}

void LevelTutorial::HandleEvent(const EventManager::Event& event) {
    if (event.eventType == EventManager::EventType::MissionStart) {
        // Must be set before OnMissionStart, which already calls Hud(). Events that arrive earlier
        // are dropped, as Hud() dereferences _hud without a check.
        _hud = LevelController::Instance()->HUD();
        OnMissionStart();
    } else if (_hud) {
        OnLevelEvent(event.eventType);
    }
}

GameScreen::HUD& LevelTutorial::Hud() const {
    return *_hud;
}

void LevelTutorial::CloseMessages() const {
    _hud->Messages()->CloseTutorials();
}

void LevelTutorial::IgnoreZoom() const {
    _hud->ZoomChanged.RemoveAll(this);
    _hud->ToggledZoom.RemoveAll(this);
}

}  // namespace quorrel
