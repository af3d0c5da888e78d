#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace engine {
class Rigidbody;
}

namespace quorrel::Person {

/// A way of moving. A person may have several, of which the last to start drives them. One starts when a level event
/// matches one of its patterns, or when an action calls `Enable`.
class Movement : public engine::Component {
public:
    static void Describe(engine::Type<Movement>& type);

    /// Stops the others on the object. An override calls this at the moment when it really starts.
    virtual void Enable();
    /// Stops moving, in such a way that it can start again.
    virtual void Disable() = 0;
    /// Whether it decides the body's speed at this moment.
    virtual bool IsDriving() const = 0;
    /// Takes away the body's speed.
    void Stop();

protected:
    void OnCreate() override;
    virtual void HandleNotifEvent(const EventManager::Event& event);
    virtual void DamageHit() { _onDamageReaction = true; }
    virtual void DamageHitEnded() { _onDamageReaction = false; }

    /// Flinching from a hit, during which nobody moves.
    bool OnDamageReaction() const { return _onDamageReaction; }
    void LookAround(bool look) const;
    /// Halts a path that is being followed, for good.
    void StopToLookAround() const;
    /// Throws `Error` if the object has none.
    engine::Rigidbody& Body();

private:
    std::vector<EventManager::Event> _triggerEvents;
    bool _once = false;

    bool _triggered = false;
    bool _onDamageReaction = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace quorrel::Person
