#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"

namespace engine {
class Collider;
}

namespace quorrel {

class Hitable;
namespace Person {
class Person;
}

/// The kind of impact that a hit shows: `FakeBullet::HitType`.
enum class BulletHitType { None = 0, Concrete = 1, Flesh = 2, Glass = 3 };

namespace Player {

/// One thing that a shot has met: `Weapon::HitInfo`. With neither person nor hittable it is a wall, or a miss.
struct HitInfo {
    /// Takes the collider, if there is one, and notes where `point` lies on it.
    void AttachTo(engine::Collider* hitCollider);
    /// Where the hit lies now, on a collider that may have moved since the shot.
    engine::Vector3 InstantPoint() const;
    bool IsHeadshot() const;

    engine::Ref<Person::Person> person;
    engine::Ref<Hitable> hitable;
    engine::Vector3 point{0.0f};
    engine::Vector3 normal{0.0f};
    engine::Vector3 direction{0.0f};
    engine::Ref<engine::Collider> collider;
    engine::Vector3 localPoint{0.0f};
    /// Degrees off the shot's ray; only pellets have one.
    float angle = 0;
    /// The person's health has reached zero.
    bool killed = false;
    BulletHitType HitType = BulletHitType::None;
};

/// All that one shot has met. Never empty once a shot has been fired.
using Hits = std::vector<HitInfo>;

}  // namespace Player
}  // namespace quorrel
