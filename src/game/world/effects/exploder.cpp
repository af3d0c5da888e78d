/*
 * Throws the rigid bodies under its object at the start and restores them later. `OnStart` records
 * each body's local pose, then hides the body or throws it loose. After `_duration`, `Finish`
 * gathers them and gives the object to its pool or, without one, to the default manager. `_pieces`
 * is filled only between start and gathering, which is how `PoolReset` knows whether there is work
 * left.
 */
#include "game/world/effects/exploder.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<Exploder> registered;

Vector3 RandomWithin(const Vector3& extents) {
    // Draws each axis separately: extents of (2, 0, 1) give x from -2 to 2, y of 0 and z from -1
    // to 1.
    const auto draw = [] { return engine::Random::Range(-1.0f, 1.0f); };
    return Vector3{draw(), draw(), draw()} * extents;
}

}  // namespace

void Exploder::Describe(engine::Type<Exploder>& type) {
    type.Field("explosionDirection", &Exploder::_explosionDirection);
    type.Field("directionRandomness", &Exploder::_directionRandomness);
    type.Field("duration", &Exploder::_duration);
    type.Field("rotationRandomness", &Exploder::_rotationRandomness);
    type.Field("showChance", &Exploder::_showChance);
}

void Exploder::OnStart() {
    for (engine::Rigidbody* body : Owner().GetAllInChildren<engine::Rigidbody>()) {
        // Recorded before the throw, which takes the piece from its parent and so changes what its
        // local pose means. Hidden pieces are listed too, so that gathering shows them again.
        _pieces.push_back({body, body->Owner().LocalPosition(), body->Owner().LocalRotation()});
        if (engine::Random::Value() > _showChance) {
            body->Owner().SetActive(false);
        } else {
            Throw(*body);
        }
    }
    CallAfter(_duration, [this] { Finish(); });
}

void Exploder::Throw(engine::Rigidbody& body) const {
    // The scatter is added before the turn into world axes, so it rotates with the object.
    const Vector3 impulse = Owner().TransformDirection(_explosionDirection + RandomWithin(_directionRandomness));
    body.AddForce(impulse, engine::ForceMode::Impulse);
    body.AddTorque(RandomWithin(_rotationRandomness), engine::ForceMode::Impulse);
    body.Owner().SetParent(nullptr);
}

void Exploder::Finish() {
    Gather();
    Ovix::Core::ILudraObjectManager& manager = _pool ? *_pool : Ovix::Core::LudraObjectManager::Default();
    manager.Destroy(&Owner(), 0);
}

void Exploder::PoolReset(engine::SceneObject&) {
    if (!_pieces.empty()) {
        // Otherwise the pending `Finish` would still destroy the object after the reset.
        CancelDelayedCalls();
        Gather();
    }
}

void Exploder::Gather() {
    // Empties the member before the loop, so a second gathering finds nothing to move.
    for (const auto& [body, position, rotation] : std::exchange(_pieces, {})) {
        // A body on the object itself is skipped, as an object cannot be its own parent.
        if (!body || &body->Owner() == &Owner()) {
            continue;
        }
        body->SetVelocity(Vector3(0.0f));
        // The parent comes first, since the local pose below is relative to it.
        body->Owner().SetParent(&Owner());
        body->Owner().SetLocalPosition(position);
        body->Owner().SetLocalRotation(rotation);
        body->Owner().SetActive(true);
    }
    Owner().SetActive(false);
}

}  // namespace quorrel
