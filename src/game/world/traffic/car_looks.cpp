#include "game/world/traffic/car_looks.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<NPCarColor, CarWheels> registered;

void Traffic::DressCar(SceneObject& car, const std::vector<Ref<SceneObject>>& models, float offset) {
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

void CarWheels::OnUpdate() {
    const engine::Vector3 position = Owner().Position();
    const float degrees = _speed * engine::Distance(position, _lastPosition);
    _lastPosition = position;
    for (const engine::Renderer* wheel : _wheels) {
        if (wheel && wheel->IsVisible()) {
            const engine::Quaternion turned =
                wheel->Owner().LocalRotation() * engine::AngleAxis(degrees, _rotationAxis);
            wheel->Owner().SetLocalRotation(glm::normalize(turned));
        }
    }
}

}  // namespace quorrel
