/*
 * Scatters clones of a pellet at the start, then pushes them and the original outwards along their
 * local positions. Nothing moves until Enable is called and the delay, counted from then, has
 * passed.
 */
#include "game/shooter/effects/pellets.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"

namespace quorrel {
namespace {

const engine::Registered<Pellets> registered;

}  // namespace

void Pellets::Describe(engine::Type<Pellets>& type) {
    type.Field("pellet", &Pellets::_pellet).Required();
    type.Field("quantity", &Pellets::_quantity);
    type.Field("expandSpeed", &Pellets::_expandSpeed);
    type.Field("startRadius", &Pellets::_startRadius);
    type.Field("startDelay", &Pellets::_startDelay);
}

void Pellets::OnStart() {
    _pellets = {_pellet};
    // Rounded up, and the original is already in the list: a quantity of 2.5 makes 3 clones and 4
    // pellets in all.
    for (int count = 0; count < engine::CeilToInt(_quantity); ++count) {
        const engine::Vector3 place = engine::Random::InsideUnitSphere() * _startRadius;
        _pellets.push_back(VantorUtils::Instantiate(*_pellet, place, engine::NoRotation, Owner()));
    }
}

void Pellets::OnUpdate() {
    if (!_running) {
        return;
    }
    _timer += engine::Time::Delta();
    if (_timer < _startDelay) {
        return;
    }
    for (engine::SceneObject* pellet : _pellets) {
        // Drawn afresh for each pellet in each frame, so a pellet's speed varies as it flies.
        const float travel = _expandSpeed.RandomValue() * engine::Time::Delta();
        pellet->SetLocalPosition(pellet->LocalPosition() + engine::Normalized(pellet->LocalPosition()) * travel);
    }
}

}  // namespace quorrel
