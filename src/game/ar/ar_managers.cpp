/*
 * Runs the augmented-reality scenes from the search for a surface to the play on it. Tracked
 * points arrive through SetPointCloud, are stored with a flag and are drawn at the next update by
 * the shared helper ShowCloud. OnPlaneFound ends the search: the base class hides the cloud and
 * the hint, then the gear or mission manager sets up its own content. The mission manager also
 * listens to ARUI's static events for aiming and firing. PointCloudParticle and ARGearController
 * work on their own, without the base manager.
 */
#include "game/ar/ar_managers.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ar/ar_mission_ui.h"
#include "game/core/audio/music.h"
#include "game/shooter/firearms/weapon_area_damage.h"

namespace quorrel {
namespace {

// VantorARManager is absent because its SetUpScene is pure virtual and it can't be created; its
// fields reach the two managers through type.Base.
const engine::Registered<VantorGearARManager, VantorMissionARManager, PointCloudParticle, ARGearController,
                         ARGoBackFromGear>
    registered;

constexpr const char* CharacterName = "CustomCharacter";
constexpr float SkinBoundsSize = 50;  // metres each way

/// One white particle for each of the first `limit` points, or a single one of no size, which shows nothing.
void ShowCloud(engine::ParticleSystem& cloud, std::span<const engine::Vector3> points, bool hide, int limit,
               float scale, float size) {
    std::vector<engine::Particle> particles;
    if (!points.empty() && !hide) {
        // A negative limit is raised to 0 before the cast, as it would otherwise become a huge
        // unsigned number. For 1500 points, a limit of 1000 shows the first 1000 and a limit of -5
        // shows none.
        const size_t shown = std::min(points.size(), static_cast<size_t>(std::max(limit, 0)));
        for (const engine::Vector3& point : points.first(shown)) {
            // The scale applies to both place and size, so the cloud grows evenly: at scale 2 and
            // size 0.01, a point at (1, 0, 3) is drawn at (2, 0, 6) with size 0.02.
            particles.push_back({.position = point * scale, .color = engine::Colors::White, .size = scale * size});
        }
    } else {
        // Replaces the particles of the previous cloud, so hiding it needs no separate call.
        particles.push_back({.size = 0});
    }
    cloud.SetParticles(particles);
}

engine::Ref<engine::ParticleSystem> CloneCloud(const engine::Ref<engine::SceneObject>& original) {
    // The clone is what gets drawn, and the original stays as a template. Callers must expect
    // null, which is the result for a missing template.
    return original ? engine::Instantiate(original)->Get<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void VantorARManager::Describe(engine::Type<VantorARManager>& type) {
    type.Field("customScale", &VantorARManager::_customScale);
    type.Field("particleSystem", &VantorARManager::_particleSystem).Required();
    type.Field("maxPointsToShow", &VantorARManager::_maxPointsToShow);
    type.Field("particleSize", &VantorARManager::_particleSize);
    type.Field("particleColor", &VantorARManager::_particleColor);
    type.Field("arUI", &VantorARManager::_arUI).Required();
    type.Field("tutorial", &VantorARManager::_tutorial);
    type.Method("OnPlaneFound", &VantorARManager::OnPlaneFound);
}

void VantorARManager::SetPointCloud(std::vector<engine::Vector3> points) {
    // The new set replaces the old one. If two arrive before an update, only the second is drawn.
    _pointCloudData = std::move(points);
    _frameUpdated = true;
}

void VantorARManager::OnStart() {
    // Calls the derived class, so the object for the surface exists before anything else here
    // runs.
    SetUpScene();
    _currentPS = CloneCloud(_particleSystem);
    if (_currentPS && _currentPS->SharedMaterial()) {
        // The material is shared, so the tint also reaches other renderers that use it.
        _currentPS->SharedMaterial()->SetColor("_TintColor", _particleColor);
    }
    // Points delivered before the start are not drawn; the cloud first shows with the next
    // delivery.
    _frameUpdated = false;
}

void VantorARManager::OnEnable() {
    // Tied to enabling and undone in OnDisable, so a disabled manager doesn't react to scene
    // loads.
    engine::Scenes::Loaded().Add(this, &VantorARManager::OnSceneLoaded);
}

void VantorARManager::OnDisable() {
    engine::Scenes::Loaded().RemoveAll(this);
}

void VantorARManager::OnSceneLoaded(engine::Scene&, engine::LoadMode) {
    if (_tutorial) {
        _tutorial->SetActive(true);
    }
}

void VantorARManager::OnUpdate() {
    if (_frameUpdated) {
        RefreshCloud();
        _frameUpdated = false;
    }
    if (engine::Input::IsHeld(engine::Key::Space)) {
        OnPlaneFound();
    }
}

void VantorARManager::RefreshCloud() {
    if (_currentPS) {
        ShowCloud(*_currentPS, _pointCloudData, _pausePointClound, _maxPointsToShow, _customScale, _particleSize);
    }
}

void VantorARManager::OnPlaneFound() {
    // Nothing in this class sets it back, so the cloud stays off for the manager's lifetime. It
    // takes effect at the next refresh, when ShowCloud swaps the points for one particle of no
    // size.
    _pausePointClound = true;
    if (_tutorial) {
        _tutorial->SetActive(false);
    }
}

void VantorGearARManager::Describe(engine::Type<VantorGearARManager>& type) {
    type.Base<VantorARManager>();
}

void VantorGearARManager::SetUpScene() {
    _planeToSpawn = engine::SceneObject::Create("PlaneToSpawn");
    // At scale 0 the plane hides all that is parented to it, so the character can be given its
    // full size below without showing yet.
    _planeToSpawn->SetLocalScale(engine::Vector3(0.0f));
    // The copy was made by ARButton in the menus and kept across the load. When the scene was
    // entered without one, the plane stays empty.
    if (const engine::Ref<engine::SceneObject> character = engine::Scenes::Find(CharacterName)) {
        character->SetParent(_planeToSpawn, false);
        character->SetLocalPosition(engine::Vector3(0.0f));
        character->SetLocalRotation(engine::NoRotation);
        // The copy arrives at scale 0 and at a placeholder position, so its whole local transform
        // is reset under the plane.
        character->SetLocalScale(engine::Vector3(1.0f));
        // The half turn about the vertical axis must follow the rotation reset, which would
        // otherwise undo it.
        character->Rotate({0, 180, 0});
    }
}

void VantorGearARManager::OnPlaneFound() {
    // The base call comes first, so the hint is gone and the cloud is paused before the gear
    // interface starts.
    VantorARManager::OnPlaneFound();
    Start(_arUI->SetUpGear(0));
    // The tracking may scale the content to the room's size; bounds this large keep the skins drawn at any scale.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin :
         engine::Scenes::FindAll<engine::SkinnedMeshRenderer>()) {
        skin->SetLocalBounds(engine::Bounds::FromCenterSize(engine::Vector3(0.0f), engine::Vector3(SkinBoundsSize)));
    }
}

void VantorMissionARManager::Describe(engine::Type<VantorMissionARManager>& type) {
    type.Base<VantorARManager>();
    type.Field("objectToSpawn", &VantorMissionARManager::_objectToSpawn);
    type.Field("rocket", &VantorMissionARManager::_rocket).Required();
    type.Field("rocketLauncher", &VantorMissionARManager::_rocketLauncher).Required();
    type.Field("crossHair", &VantorMissionARManager::_crossHair).Required();
    type.Field("camera", &VantorMissionARManager::_camera).Required();
}

void VantorMissionARManager::OnEnable() {
    VantorARManager::OnEnable();
    // These events belong to the class ARUI and not to one object, so they can outlast this
    // manager; OnDisable has to remove the handlers.
    ARUI::OnAimClick.Add(this, &VantorMissionARManager::AimClick);
    ARUI::OnShoot.Add(this, &VantorMissionARManager::Shoot);
    Framework::Music::SetMute(true);
}

void VantorMissionARManager::OnDisable() {
    VantorARManager::OnDisable();
    ARUI::OnAimClick.RemoveAll(this);
    ARUI::OnShoot.RemoveAll(this);
    Framework::Music::SetMute(false);
}

void VantorMissionARManager::OnStart() {
    // The base start also runs SetUpScene, which for the mission simply takes the assigned object
    // as the content for the surface.
    VantorARManager::OnStart();
    // The launcher may still be inactive here, since OnPlaneFound is what shows it, so the search
    // includes inactive objects. Either lookup may find nothing; Trigger and Shoot check for that.
    _weaponAreaDamage = _rocketLauncher->GetInChildren<Player::WeaponAreaDamage>(engine::Inactive::Include);
    _animator = _rocketLauncher->GetInChildren<engine::Animator>(engine::Inactive::Include);
}

void VantorMissionARManager::OnPlaneFound() {
    VantorARManager::OnPlaneFound();
    Start(_arUI->SetUpMission(0));
    // Shown before the trigger is set, so that the animator is on an active object when it gets
    // it. AimClick keeps the same order.
    _rocketLauncher->SetActive(true);
    Trigger("Carry");
}

void VantorMissionARManager::Trigger(const char* name) const {
    if (_animator) {
        _animator->SetTrigger(name);
    }
}

void VantorMissionARManager::AimClick() {
    // Crosshair and launcher are never switched on together here. From false, the first press
    // shows the crosshair and hides the launcher; the second reverses both and returns the
    // launcher to its carrying pose.
    _aim = !_aim;
    _crossHair->SetActive(_aim);
    _rocketLauncher->SetActive(!_aim);
    if (!_aim) {
        Trigger("Carry");
    }
}

void VantorMissionARManager::Shoot() {
    if (_aim) {
        // While aiming the launcher is hidden, so the rocket starts from the camera and flies off
        // from its position and rotation. The return keeps the launcher's animation and shot out
        // of this case.
        engine::Instantiate(_rocket, {.position = _camera->Position(), .rotation = _camera->Rotation()});
        return;
    }
    Trigger("Shoot");
    // Without a weapon or a muzzle the animation still plays, but nothing is fired.
    if (_weaponAreaDamage && _weaponAreaDamage->Muzzle()) {
        const engine::SceneObject& muzzle = *_weaponAreaDamage->Muzzle();
        _weaponAreaDamage->CustomShoot(engine::Ray(muzzle.Position(), muzzle.Forward()));
    }
}

void PointCloudParticle::Describe(engine::Type<PointCloudParticle>& type) {
    type.Field("pointCloudParticleTemplate", &PointCloudParticle::pointCloudParticleTemplate).Required();
    type.Field("maxPointsToShow", &PointCloudParticle::maxPointsToShow);
    type.Field("particleSize", &PointCloudParticle::particleSize);
}

void PointCloudParticle::SetPointCloud(std::vector<engine::Vector3> points) {
    m_PointCloudData = std::move(points);
    frameUpdated = true;
}

void PointCloudParticle::OnStart() {
    currentPS = CloneCloud(pointCloudParticleTemplate);
    frameUpdated = false;
}

void PointCloudParticle::OnUpdate() {
    const auto touches = engine::Input::Touches();
    // The empty check must come first, since front() needs an element. Looking for Began makes one
    // press toggle once, however long it is held, and further fingers are ignored.
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Began) {
        paused = !paused;
    }
    // The flag is cleared only after drawing, so points wait as long as there is no particle
    // system. A pause or resume likewise shows with the next delivered points, not at the press
    // itself.
    if (frameUpdated && currentPS) {
        ShowCloud(*currentPS, m_PointCloudData, paused, maxPointsToShow, 1, particleSize);
        frameUpdated = false;
    }
}

void ARGearController::Describe(engine::Type<ARGearController>& type) {
    type.Field("tutorial", &ARGearController::_tutorial);
    type.Field("camera", &ARGearController::_camera);
    type.Method("OnInitialized", &ARGearController::OnInitialized);
}

void ARGearController::OnEnable() {
    // Paired with OnDisable, while the picture event below is paired between OnStart and OnDestroy
    // and so stays attached while the component is disabled.
    engine::Scenes::Loaded().Add(this, &ARGearController::OnSceneLoaded);
}

void ARGearController::OnDisable() {
    engine::Scenes::Loaded().RemoveAll(this);
}

void ARGearController::OnSceneLoaded(engine::Scene&, engine::LoadMode) {
    if (_tutorial) {
        _tutorial->SetActive(true);
    }
}

void ARGearController::OnStart() {
    Framework::Music::Stop(0);
    ARGameUI::OnTakePicture.Add(this, &ARGearController::OnTakePicture);
}

void ARGearController::OnDestroy() {
    // The event is static and would otherwise keep a handler for a destroyed component.
    ARGameUI::OnTakePicture.RemoveAll(this);
}

void ARGoBackFromGear::Describe(engine::Type<ARGoBackFromGear>& type) {
    type.Method("PressedBack", &ARGoBackFromGear::PressedBack);
}

}  // namespace quorrel
