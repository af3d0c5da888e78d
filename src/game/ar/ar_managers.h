#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
class Scene;
enum class LoadMode;
}  // namespace engine

namespace quorrel {

class ARUI;
namespace Player {
class WeaponAreaDamage;
}

/// What the two augmented-reality scenes share: until the platform's tracking finds a surface it shows the tracked
/// points as a cloud and a hint; then the scene is set up on it. The tracking feeds `SetPointCloud` and calls
/// `OnPlaneFound`; the space key stands in for the latter.
class VantorARManager : public engine::Component {
public:
    static void Describe(engine::Type<VantorARManager>& type);

    /// The feature points of the latest camera frame, shown at the next frame.
    void SetPointCloud(std::vector<engine::Vector3> points);
    virtual void OnPlaneFound();
    /// What goes on the surface that is found.
    const engine::Ref<engine::SceneObject>& PlaneToSpawn() const { return _planeToSpawn; }
    const engine::Ref<engine::ParticleSystem>& PointCloud() const { return _currentPS; }
    bool CloudPaused() const { return _pausePointClound; }
    const engine::Ref<ARUI>& ArUI() const { return _arUI; }

protected:
    virtual void SetUpScene() = 0;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<ARUI> _arUI;
    engine::Ref<engine::SceneObject> _planeToSpawn;

private:
    void OnUpdate() override;
    void RefreshCloud();
    void OnSceneLoaded(engine::Scene&, engine::LoadMode);

    float _customScale = 1;
    engine::Ref<engine::SceneObject> _particleSystem;
    int _maxPointsToShow = 1000;
    float _particleSize = 0.01f;
    engine::Color _particleColor = engine::Colors::White;
    engine::Ref<engine::SceneObject> _tutorial;

    std::vector<engine::Vector3> _pointCloudData;
    engine::Ref<engine::ParticleSystem> _currentPS;
    bool _frameUpdated = false;
    bool _pausePointClound = false;
};

/// The gear view: the player's dressed character stands on the surface, and can be photographed.
class VantorGearARManager : public VantorARManager {
public:
    static void Describe(engine::Type<VantorGearARManager>& type);

    void OnPlaneFound() override;

protected:
    void SetUpScene() override;
};

/// The helicopter hunt: once a surface is found the launcher shows, the clock and the buttons start, and the player
/// aims and fires through `ARUI`'s events.
class VantorMissionARManager : public VantorARManager {
public:
    static void Describe(engine::Type<VantorMissionARManager>& type);

    void OnPlaneFound() override;
    bool Aiming() const { return _aim; }

protected:
    void SetUpScene() override { _planeToSpawn = _objectToSpawn; }
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AimClick();
    void Shoot();
    void Trigger(const char* name) const;

    engine::Ref<engine::SceneObject> _objectToSpawn;
    engine::Ref<engine::SceneObject> _rocket;
    engine::Ref<engine::SceneObject> _rocketLauncher;
    engine::Ref<engine::SceneObject> _crossHair;
    engine::Ref<engine::SceneObject> _camera;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Player::WeaponAreaDamage> _weaponAreaDamage;
    bool _aim = false;
};

/// A cloud of tracked points on its own, which a press pauses and resumes.
class PointCloudParticle : public engine::Component {
public:
    static void Describe(engine::Type<PointCloudParticle>& type);

    void SetPointCloud(std::vector<engine::Vector3> points);

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> pointCloudParticleTemplate;
    int maxPointsToShow = 1000;
    float particleSize = 1;
    std::vector<engine::Vector3> m_PointCloudData;
    bool frameUpdated = false;
    engine::Ref<engine::ParticleSystem> currentPS;
    bool paused = false;
};

/// The gear scene's own hint, shown again at each scene load, and the music's end.
class ARGearController : public engine::Component {
public:
    static void Describe(engine::Type<ARGearController>& type);

    void OnInitialized() {}

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTakePicture() {}
    void OnSceneLoaded(engine::Scene&, engine::LoadMode);

    engine::Ref<engine::SceneObject> _tutorial;
    engine::Ref<engine::SceneObject> _camera;
};

/// The gear scene's back button, which the gear view leaves to `ARUI`.
class ARGoBackFromGear : public engine::Component {
public:
    static void Describe(engine::Type<ARGoBackFromGear>& type);

    void PressedBack() {}
};

}  // namespace quorrel
