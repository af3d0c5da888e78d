#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quorrel {

class Explosion;
namespace Mission {
class Uncontroled;
}

/// Counts the helicopters of a scene that are still flying, and tells when none is left.
class HelicopterListener : public engine::Component {
public:
    static void Describe(engine::Type<HelicopterListener>& type);

    /// Once, when the last one comes down. Further downs go uncounted below zero.
    engine::Event<> NoHeliAlive;

    void HelicopterDown();
    int HeliAlive() const { return _heliAlive; }

private:
    void OnCreate() override { _heliAlive = _heliCount; }

    int _heliCount = 1;
    int _heliAlive = 0;
};

/// A helicopter that a rocket brings down. A rocket that enters its trigger hands it over to its `Mission.Uncontroled`
/// fall; every contact sets off its `Explosion`, and the first one destroys it a moment later, leaving its fire behind
/// under `mission` and counting it down at the scene's listener. Without a listener it goes uncounted.
class Helicopter : public engine::Component {
public:
    static void Describe(engine::Type<Helicopter>& type);

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Routine Destruction();

    engine::Ref<engine::SceneObject> _mission;
    engine::Ref<HelicopterListener> _helicopterListener;
    engine::Ref<Mission::Uncontroled> _uncontroled;
    engine::Ref<Explosion> _explosion;
    bool _destroying = false;
};

/// A door that hangs from a helicopter: it keeps to the aircraft's place and swings round after its heading, never
/// lagging by more than 79 degrees.
class HeliDoor : public engine::Component {
public:
    static void Describe(engine::Type<HeliDoor>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _velocity{0.0f};
};

}  // namespace quorrel
