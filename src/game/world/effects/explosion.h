#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace quorrel {

class Hitable;
namespace Person {
class Person;
}

/// A blast, in two steps, so that a kill cam can come between them: `Explode` does the damage and `DoFeedback` shows
/// it. Blasts do not set each other off.
class Explosion : public engine::Component {
public:
    static void Describe(engine::Type<Explosion>& type);

    /// Damages the people and hittables within the radius.
    void Explode();
    /// Throws those whom the last blast reached, and puts the effect in the place of its own object or of `hitTarget`,
    /// for which none is an `Error`.
    void DoFeedback() { DoFeedback(&Owner()); }
    void DoFeedback(engine::SceneObject* hitTarget);

    /// Whether any of its blasts has reached a person.
    bool KilledPerson() const { return _killedPerson; }

private:
    struct KillInfo {
        engine::Ref<Person::Person> person;
        engine::Vector3 hitDirection;  // from the centre to the person
    };

    bool Reaches(const engine::SceneObject& object) const;
    /// None where the blast destroys outright.
    std::optional<float> OverrideDamage() const;
    void Damage(Hitable& hitable) const;
    engine::Vector3 PushAt(const engine::Vector3& offset) const;

    float _radius = 1;  // metres
    float _force = 0;   // at the centre
    bool _affectAllRigidbodies = false;
    engine::Ref<engine::SceneObject> _explosionFeedback;
    /// Above 0, the damage is this share of what the level asks of a weapon.
    float _overrideDamagePercent = 0;
    std::vector<std::string> _ignoreTagList;

    std::optional<std::vector<KillInfo>> _killList;
    bool _killedPerson = false;
};

}  // namespace quorrel
