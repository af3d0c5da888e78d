/*
 * Gives traffic cars a model, a body colour and turning wheels. Model and colour are picked once,
 * while the wheels are turned each frame by the distance the car has moved. To save work,
 * CarWheels prepares at start one reach and one detail distance that hold for all its wheels, and
 * OnUpdate uses them to skip the whole car before looking at single wheels.
 */
#include "game/world/traffic/car_looks.h"

#include <algorithm>
#include <numbers>

#include "engine/render/detail_levels.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<NPCarColor, CarWheels> registered;

namespace {

/// What the reach of the wheels is given beyond what they need, for rounding.
constexpr float ReachMargin = 1.01f;
// The factor covers rounding that grows with the size, and this covers what remains when the reach
// is small.
constexpr float ReachSlackMetres = 0.01f;

}  // namespace

void Traffic::DressCar(SceneObject& car, const std::vector<Ref<SceneObject>>& models, float offset) {
    // The car's own renderer is switched off only once a model has been picked; without one the
    // car keeps its own look.
    if (const SceneObject* model = Pick(models)) {
        if (engine::Renderer* own = car.Get<engine::Renderer>()) {
            own->SetEnabled(false);
        }
        VantorUtils::Instantiate(*model, {0.0f, 0.0f, offset}, engine::FromEuler(0, -90, 0), car);
    }
}

void NPCarColor::Describe(engine::Type<NPCarColor>& type) {
    type.Field("colors", &NPCarColor::_colors).Required();
}

void NPCarColor::SetMeshColor(engine::MeshRenderer* renderer, const engine::Color& color) {
    if (renderer && renderer->SharedMesh()) {
        renderer->OwnMesh()->SetColor(color);
    }
}

void NPCarColor::OnStart() {
    // Picked once before the loop, so that the detailed and the low body share a colour.
    const engine::Color color = Traffic::Pick(_colors);
    for (const SceneObject* part : Owner().Subtree()) {
        if (part->Name() == "Body" || part->Name() == "BodyLow") {
            SetMeshColor(part->Get<engine::MeshRenderer>(), color);
        }
    }
}

void CarWheels::Describe(engine::Type<CarWheels>& type) {
    type.Field("wheels", &CarWheels::_wheels).Required();
    type.Field("speed", &CarWheels::_speed);
    type.Field("rotationAxis", &CarWheels::_rotationAxis);
}

void CarWheels::OnCreate() {
    _lastPosition = Owner().Position();
}

void CarWheels::OnStart() {
    // Whatever a wheel's turn and the car's heading, its bounds stay within this reach of the car's origin: the
    // wheel's origin keeps its distance, its bounds' centre turns round that origin, and the box round a turned shape
    // is at most √3 times as far across as the shape.
    const engine::Vector3 position = Owner().Position();
    std::optional<int> layer;
    float reach = 0.0f;
    for (const engine::Renderer* wheel : _wheels) {
        if (!wheel) {
            continue;
        }
        // The first wheel is compared with itself and passes. A wheel on another layer ends the
        // preparation with no reach set, because the common test takes a single layer; OnUpdate
        // then asks each wheel by itself.
        if (layer.value_or(wheel->Owner().Layer()) != wheel->Owner().Layer()) {
            return;
        }
        layer = wheel->Owner().Layer();
        const engine::Bounds bounds = wheel->WorldBounds();
        const engine::Vector3 origin = wheel->Owner().Position();
        // A wheel 2 m from the car's origin, with centred bounds and a half diagonal of 0.5 m,
        // reaches 2 + 0.866 = 2.866 m, or about 2.905 m with the margins below.
        reach = std::max(reach, engine::Distance(origin, position) + engine::Distance(bounds.center, origin) +
                                    std::numbers::sqrt3_v<float> * engine::Magnitude(bounds.extents));
    }
    if (layer) {
        _wheelsLayer = *layer;
        _wheelsReach = reach * ReachMargin + ReachSlackMetres;
    }

    float farthest = 0.0f;
    for (const engine::Renderer* wheel : _wheels) {
        const Ref<engine::DetailLevels> levels = wheel ? wheel->Owner().Get<engine::DetailLevels>() : nullptr;
        // The common distance holds only if every wheel has exactly one positive distance. A
        // single exception, an empty entry included, discards the list and leaves the distance
        // unset.
        if (!levels || levels->Distances().size() != 1 || levels->Distances().front() <= 0.0f) {
            _wheelDetails.clear();
            return;
        }
        // The largest is kept, so that no wheel is skipped while its own distance would still show
        // it.
        farthest = std::max(farthest, levels->Distances().front());
        _wheelDetails.push_back(levels);
    }
    if (!_wheelDetails.empty()) {
        _wheelsDetailDistance = farthest;
    }
}

void CarWheels::OnUpdate() {
    const engine::Vector3 position = Owner().Position();
    const float degrees = _speed * engine::Distance(position, _lastPosition);
    // Updated before the early return below, so the way covered out of sight is dropped instead of
    // turning the wheels in one jump when they reappear.
    _lastPosition = position;
    if (_wheelsReach) {
        const engine::Bounds reach{position, engine::Vector3(*_wheelsReach)};
        // Checked each frame, since detail levels can be removed or switched off later; the test
        // then runs with a distance of 0.
        const bool detailed = _wheelsDetailDistance && std::ranges::all_of(_wheelDetails, [](const auto& levels) {
                                  return levels && levels->Enabled();
                              });
        if (!engine::Renderer::MayBeVisible(reach, _wheelsLayer, detailed ? *_wheelsDetailDistance : 0.0f)) {
            return;
        }
    }
    for (const engine::Renderer* wheel : _wheels) {
        if (wheel && wheel->IsVisible()) {
            // Multiplied on the right, the turn is about the wheel's own axis. At a speed of 180,
            // moving 0.1 m turns it by 18 degrees.
            const engine::Quaternion turned =
                wheel->Owner().LocalRotation() * engine::AngleAxis(degrees, _rotationAxis);
            // Each frame builds on the last rotation, so without normalising, rounding errors
            // would pile up.
            wheel->Owner().SetLocalRotation(glm::normalize(turned));
        }
    }
}

}  // namespace quorrel
