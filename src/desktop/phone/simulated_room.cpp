// The phone's augmented-reality tracking, played out in a room of our own. The camera's picture is the hall of
// "desktop/SimulatedRoom"; once the view is clear of the briefing, the tracker reports more and more points on its
// floor, and after a moment the floor itself, which is where the scene's content stands. The arrow keys turn the
// phone, and so the camera.
#include <algorithm>
#include <cmath>

#include "desktop/host.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ar/ar_managers.h"
#include "game/ar/ar_mission_ui.h"
#include "widgets/interface_camera.h"

namespace desktop {
namespace {

using engine::Vector3;

constexpr float TrackingSeconds = 2;  // of real time with a clear view, before the floor is known
constexpr int PointsPerFrame = 40;    // new feature points each frame
constexpr int MostPoints = 1500;
constexpr float TurnDegreesASecond = 45;
constexpr float FloorHalfWidth = 12;  // metres each side of the view's centre
constexpr float FloorNear = 2;        // metres ahead
constexpr float FloorFar = 30;

/// A point of the floor that the tracker has picked out, spread evenly over it by two unrelated ratios.
Vector3 FeaturePoint(int index) {
    constexpr float First = 0.7548776662f;
    constexpr float Second = 0.5698402910f;
    const float across = std::fmod(static_cast<float>(index) * First, 1.0f);
    const float along = std::fmod(static_cast<float>(index) * Second, 1.0f);
    return {(across * 2 - 1) * FloorHalfWidth, 0.0f, FloorNear + along * (FloorFar - FloorNear)};
}

class SimulatedRoom : public engine::Component {
public:
    static void Describe(engine::Type<SimulatedRoom>&) {}

    void Watch(quorrel::VantorARManager& manager, engine::SceneObject* camera) {
        _manager = &manager;
        _camera = camera;
    }

private:
    void OnUpdate() override {
        if (!_manager) {
            return;
        }
        Turn();
        const bool viewClear = _manager->ArUI() && _manager->ArUI()->Owner().IsActive();
        if (_manager->CloudPaused() || !viewClear) {
            return;
        }
        _points = std::min(_points + PointsPerFrame, MostPoints);
        std::vector<Vector3> cloud;
        for (int index = 0; index < _points; ++index) {
            cloud.push_back(FeaturePoint(index));
        }
        _manager->SetPointCloud(std::move(cloud));
        _tracked += engine::Time::RealDelta();
        if (_tracked >= TrackingSeconds) {
            FindFloor();
        }
    }

    /// The content stands where the view meets the floor, or below the phone when it looks above the floor; content
    /// that waits at no size is given its own.
    void FindFloor() {
        if (const engine::Ref<engine::SceneObject> content = _manager->PlaneToSpawn(); content && _camera) {
            const Vector3 eye = _camera->Position();
            const Vector3 forward = _camera->Forward();
            Vector3 spot{eye.x, 0.0f, eye.z};
            if (forward.y < 0 && eye.y > 0) {
                const Vector3 seen = eye + forward * (eye.y / -forward.y);
                if (glm::length(Vector3(seen.x - eye.x, 0.0f, seen.z - eye.z)) <= FloorFar) {
                    spot = {seen.x, 0.0f, seen.z};
                }
            }
            content->SetPosition(spot);
            if (content->LocalScale() == Vector3(0.0f)) {
                content->SetLocalScale(Vector3(1.0f));
            }
        }
        _manager->OnPlaneFound();
    }

    void Turn() const {
        if (!_camera) {
            return;
        }
        const float step = TurnDegreesASecond * engine::Time::RealDelta();
        using engine::Key;
        using engine::Input::IsHeld;
        const float yaw = (IsHeld(Key::Right) ? step : 0.0f) - (IsHeld(Key::Left) ? step : 0.0f);
        const float pitch = (IsHeld(Key::Down) ? step : 0.0f) - (IsHeld(Key::Up) ? step : 0.0f);
        if (yaw != 0 || pitch != 0) {
            const Vector3 angles = _camera->EulerAngles();
            _camera->SetEulerAngles({angles.x + pitch, angles.y + yaw, 0.0f});
        }
    }

    engine::Ref<quorrel::VantorARManager> _manager;
    engine::Ref<engine::SceneObject> _camera;
    int _points = 0;
    float _tracked = 0;  // seconds
};

const engine::Registered<SimulatedRoom> registered;

void OnSceneLoaded(engine::Scene&, engine::LoadMode) {
    const engine::Ref<quorrel::VantorARManager> manager = engine::Scenes::Find<quorrel::VantorARManager>();
    if (!manager || engine::Scenes::Find<SimulatedRoom>()) {
        return;
    }
    engine::Instantiate(engine::Assets::LoadTemplate("desktop/SimulatedRoom"));
    engine::SceneObject* camera = nullptr;
    for (const engine::Ref<engine::Camera>& candidate : engine::Scenes::FindAll<engine::Camera>()) {
        if (!candidate->Get<widgets::InterfaceCamera>() && !camera) {
            camera = &candidate->Owner();
        }
    }
    engine::SceneObject::Create("Tracking")->Add<SimulatedRoom>()->Watch(*manager, camera);
}

void Install() {
    engine::Scenes::Loaded().Add(&OnSceneLoaded);
}

const HostService service(&Install);

}  // namespace
}  // namespace desktop
