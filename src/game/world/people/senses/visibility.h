#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/mission/event_manager.h"
#include "game/mission/scripting/action.h"

namespace quorrel::Person {

/// Runs an action when the player has not had sight of this person's head for a time. It counts from the mission's
/// start, once all the required events have come, and again after each time that the person is seen.
class Visibility : public engine::Component {
public:
    static void Describe(engine::Type<Visibility>& type);

    bool AllRequirementsFired() const { return _requiredEvents.empty(); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void HandleNotifEvent(const EventManager::Event& event);

    engine::LayerMask _visibilityRayMask;
    float _lostSightTime = 0;  // seconds
    Mission::Action _onLostSight;
    std::vector<EventManager::Event> _requiredEvents;  // those still to come

    std::optional<float> _timerLostSight = 0.0f;  // None from the action until the person is seen again.
    engine::Ref<engine::SceneObject> _player;     // the aiming camera
    bool _running = false;
};

}  // namespace quorrel::Person
