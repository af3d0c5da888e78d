#pragma once

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace quorrel {

/// Adds a copy of an interface template to the interface root the first time that a matching event is thrown in the
/// level, so that a mission can bring its own piece of interface. One that is disabled, or whose object is inactive,
/// lets the event pass. Without an interface root it adds nothing and logs why.
class InstantiateUIObject : public engine::Component {
public:
    static void Describe(engine::Type<InstantiateUIObject>& type);

    /// At once, whatever has been thrown.
    void Instantiate();

private:
    void OnCreate() override;

    EventManager::Event _triggerEvent;
    engine::Ref<engine::SceneObject> _template;
    bool _fired = false;
};

}  // namespace quorrel
