#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

namespace quorrel::RandomMission {

/// Takes the target's portrait while a random mission loads, for the heads-up display to show: it stands its cameras
/// in front of the mission's first target (or first hittable), turned to one side by a drawn angle, poses the person
/// and renders one picture. The level controller runs it in its build and waits for it; afterwards the shooter is
/// inactive. It needs a target at that moment, and poses for people; without a graphics device the photo stays blank.
class PhotoShooter : public engine::Component {
public:
    static void Describe(engine::Type<PhotoShooter>& type);

    const engine::Ref<engine::RenderTexture>& Photo() const { return _tex; }
    const engine::Ref<engine::Material>& PhotoMaterial() const { return _photoMat; }
    const engine::Ref<engine::SceneObject>& Target() const { return _target; }

    engine::Routine TakePhoto();
    /// Puts the shooter over the target, and its cameras in front of it.
    void SetupCamera();

private:
    engine::Ref<engine::Camera> _photoCam;
    engine::Ref<engine::Camera> _photoCamAndroid;
    engine::Ref<engine::Camera> _photoCamNoFx;
    float _distance = 2;                           // metres
    float _height = 1.6f;                          // metres
    float _yaw = 30;                               // degrees
    float _pitch = 0;                              // degrees
    engine::Vector2 _textureSize{256.0f, 256.0f};  // pixels
    engine::Ref<engine::SceneObject> _output;
    std::vector<std::string> _poseList;
    bool _hitablePhoto = false;

    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::RenderTexture> _tex;
    engine::Ref<engine::Material> _photoMat;
};

}  // namespace quorrel::RandomMission
