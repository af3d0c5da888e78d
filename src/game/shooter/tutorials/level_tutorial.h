#pragma once

#include "game/mission/event_manager.h"

namespace quorrel {

namespace GameScreen {
class HUD;
}

/// What the lessons of a mission share: each begins with the mission, and works through the heads-up display. None
/// stores progress, so a mission that carries one teaches it every time. Outside a level a lesson does nothing.
class LevelTutorial : public engine::Component {
protected:
    void OnStart() override;
    virtual void OnMissionStart() = 0;
    /// Any event but the mission's start.
    virtual void OnLevelEvent(EventManager::EventType /*type*/) {}

    /// From the mission's start on.
    GameScreen::HUD& Hud() const;
    void CloseMessages() const;
    /// Ends this lesson's subscriptions to both zoom controls.
    void IgnoreZoom() const;

private:
    void HandleEvent(const EventManager::Event& event);

    engine::Ref<GameScreen::HUD> _hud;
};

}  // namespace quorrel
