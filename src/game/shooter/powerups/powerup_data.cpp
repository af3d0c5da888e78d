/*
 * Runs a power-up as a routine on a component that the caller supplies, and defines three effects
 * that plug into it. Both ways of starting raise the event, set the running flag and start the
 * same routine; they differ in whether one is spent. Stopping only clears the flag, and the
 * routine notices this later and calls End itself. The effects act on state outside themselves:
 * the level controller and shooter, the targets' materials with a global shader colour, and the
 * game's time scale.
 */
#include "game/shooter/powerups/powerup_data.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/sight/sight_control.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"

namespace quorrel::Player::Powerup {
namespace {

const engine::Registered<PowerupData, PowerBullet, TargetHelper, SlowMotion> registered;

/// The longest real step that slow motion eases by, so that a stall does not snap it.
constexpr double MaxEaseStep = 0.02;  // real seconds

}  // namespace

void PowerupData::Describe(engine::Type<PowerupData>& type) {
    type.Base<ItemData>();
    type.Field("tutorialKey", &PowerupData::_tutorialKey);
    type.Field("descriptionKey", &PowerupData::_descriptionKey);
}

const std::type_info* PowerupData::GetPowerupType(Powerups kind) {
    switch (kind) {
        case Powerups::Precision:
            return &typeid(PowerBullet);
        case Powerups::Spotter:
            return &typeid(TargetHelper);
        case Powerups::SlowMo:
            return &typeid(SlowMotion);
        case Powerups::None:
            break;
    }
    return nullptr;
}

engine::Ref<PowerupData> PowerupData::GetDataFromEnum(Powerups kind) {
    const std::type_info* type = GetPowerupType(kind);
    if (!type || !App::User()) {
        return nullptr;
    }
    for (const engine::Ref<PowerupData>& powerup : App::User()->Inventory().All<PowerupData>()) {
        const PowerupData& item = *powerup;
        // Through a reference to the base, typeid gives the object's real class, so a class
        // derived from the wanted one does not match. The type_info objects are compared rather
        // than their addresses, which need not be unique for a type.
        if (typeid(item) == *type) {
            return powerup;
        }
    }
    return nullptr;
}

void PowerupData::Execute(engine::Component& runner) {
    // A second request during the effect returns here before anything is spent.
    if (_executing || Amount() == 0) {
        return;
    }
    // The event comes before the amount drops and before the running flag is set. With 3 left, a
    // listener called here still reads 3 and finds Executing false.
    Activated();
    SetAmount(Amount() - 1);
    Begin(runner);
}

void PowerupData::TutorialExecute(engine::Component& runner) {
    if (_executing) {
        return;
    }
    Activated();
    Begin(runner);
}

void PowerupData::Begin(engine::Component& runner) {
    // Set before the routine starts, since the routine ends once it finds the flag cleared, and a
    // further start in the same frame must be turned away.
    _executing = true;
    runner.Start(ActionUpdate());
}

engine::Routine PowerupData::ActionUpdate() {
    SetUp();
    while (true) {
        co_await engine::EndOfFrame();
        // Tested after the wait, so a Stop made during the frame leads straight to End without
        // another Step. SetUp has run by then even if the stop came at once.
        if (!_executing) {
            break;
        }
        Step();
    }
    End();
}

std::string PowerupData::Description() const {
    return widgets::Localization::Get(_descriptionKey);
}

void PowerupData::OnEnable() {
    ItemData::OnEnable();
    // The taught mark is cleared along with the running flag; a save that holds its tag brings it
    // back through LoadFrom.
    _tutorialDone = _executing = false;
}

void PowerupData::OnDisable() {
    ItemData::OnDisable();
    _tutorialDone = _executing = false;
}

void PowerupData::SaveTo(SaveObject& object, const SaveDocument& /*document*/) const {
    object.Set(SaveTag::TutorialDone, _tutorialDone);
}

void PowerupData::LoadFrom(const SaveObject& object, const SaveDocument& /*document*/) {
    // A save without the tag leaves the mark as it is.
    if (object.Has(SaveTag::TutorialDone)) {
        _tutorialDone = object[SaveTag::TutorialDone].AsBool();
    }
}

void PowerBullet::Describe(engine::Type<PowerBullet>& type) {
    type.Base<PowerupData>();
    type.Field("headColliderScale", &PowerBullet::_headColliderScale);
    type.Field("bodyColliderScale", &PowerBullet::_bodyColliderScale);
    type.Field("marker", &PowerBullet::_marker).Required();
    type.Field("maxMarkerCount", &PowerBullet::_maxMarkerCount);
}

void PowerBullet::SetUp() {
    LevelController& level = *LevelController::Instance();
    level.SetScalePersonBodyColliders(_bodyColliderScale);
    level.SetScalePersonHeadColliders(_headColliderScale);
    level.SetUseBallistics(false);
    level.SetDisableWind(true);
    level.SetHitKillEnabled(true);
    CharacterShooter& shooter = *level.Player();
    shooter.SightControl()->SetShowHelper(true);
    const engine::Ref<WeaponData> weapon = level.PlayerWeapon();
    // A shotgun's pellets spread on purpose: they keep every hit where it landed.
    if (!weapon || weapon->WeaponCategory() != WeaponCategory::Shotgun) {
        // Having no weapon at all also leads here.
        shooter.SetPrioritizeTargets(true);
        shooter.SetNormalizeHitPoints(true);
    }
    // References from an earlier run are dropped and a new pool is made. Its markers stay hidden
    // until Step finds something to mark.
    _markers.clear();
    for (int index = 0; index < _maxMarkerCount; ++index) {
        _markers.push_back(engine::Instantiate(*_marker));
        _markers.back()->SetActive(false);
    }
    shooter.SightControl()->UpdateSight();
}

void PowerBullet::Step() {
    const Hits hits = LevelController::Instance()->Player()->ShootTest();
    // A marker hangs under the object it marks and can be destroyed with it, so empty slots are
    // filled again before use.
    for (engine::Ref<engine::SceneObject>& marker : _markers) {
        if (!marker) {
            marker = engine::Instantiate(*_marker);
        }
    }
    // Hiding all of them first keeps a marker from lingering on something that is no longer hit.
    HideMarkers();
    // With 6 hits and 4 markers the first 4 hits are marked; with 1 hit the other 3 markers stay
    // hidden.
    const size_t marked = std::min(hits.size(), _markers.size());
    for (size_t index = 0; index < marked; ++index) {
        const HitInfo& hit = hits[index];
        // A person is marked on the head collider whichever part was hit, and other hitable things
        // on the collider that was struck. Anything else leaves its marker hidden.
        const engine::Ref<engine::Collider> collider = hit.person    ? hit.person->HeadHitCollider()
                                                       : hit.hitable ? hit.collider
                                                                     : nullptr;
        if (!collider) {
            continue;
        }
        engine::SceneObject& marker = *_markers[index];
        marker.SetActive(true);
        marker.SetParent(&collider->Owner(), false);
        // The local values are set after the parent because they are relative to it.
        marker.SetLocalPosition(engine::Vector3(0.0f));
        marker.SetLocalRotation(engine::NoRotation);
        float scale = 1;
        if (const engine::Ref<engine::SphereCollider> sphere = collider.As<engine::SphereCollider>()) {
            // The scale is the sphere's diameter: a radius of 0.15 gives 0.3. Other collider
            // shapes keep a scale of 1.
            scale = 2 * sphere->Radius();
        }
        marker.SetLocalScale(engine::Vector3(scale));
    }
}

void PowerBullet::End() {
    HideMarkers();
}

void PowerBullet::HideMarkers() {
    for (const engine::Ref<engine::SceneObject>& marker : _markers) {
        if (marker) {
            marker->SetActive(false);
        }
    }
}

void TargetHelper::Describe(engine::Type<TargetHelper>& type) {
    type.Base<PowerupData>();
    type.Field("seeThroughShader", &TargetHelper::_seeThroughShader).Required();
    type.Field("seeThroughColorParameter", &TargetHelper::_seeThroughColorParameter);
    type.Field("seeThroughColor", &TargetHelper::_seeThroughColor);
    type.Field("seeThroughAlphaRange", &TargetHelper::_seeThroughAlphaRange);
    type.Field("seeThroughFlashSpeed", &TargetHelper::_seeThroughFlashSpeed);
}

float TargetHelper::AlphaAt(float phase) const {
    const auto& [min, max] = _seeThroughAlphaRange;
    return min + std::sin(phase) * (max - min);
}

void TargetHelper::SetUp() {
    _phase = 0;
    for (const engine::Ref<engine::SceneObject>& target : LevelController::Instance()->TargetList()) {
        if (!target) {
            continue;
        }
        // Inactive children are included, so a part that is switched on later already has the
        // shader.
        for (const engine::Ref<engine::Renderer>& renderer :
             target->GetAllInChildren<engine::Renderer>(engine::Inactive::Include)) {
            for (const engine::Ref<engine::Material>& material : renderer->OwnMaterials()) {
                material->SetShader(_seeThroughShader);
            }
        }
    }
    // The colour's own alpha holds until the first step. That step starts at the range's minimum,
    // as the phase is 0 and so is its sine.
    SetColor(_seeThroughColor);
}

void TargetHelper::Step() {
    SetColor(_seeThroughColor.WithAlpha(AlphaAt(_phase)));
    // The phase advances after use. At a speed of 2, a frame of 0.02 seconds adds 0.04 radians.
    _phase += engine::Time::Delta() * _seeThroughFlashSpeed;
}

void TargetHelper::End() {
    // The materials keep the shader they were given; ending sets just the shared colour to zero,
    // alpha included.
    SetColor({0, 0, 0, 0});
}

void TargetHelper::SetColor(const engine::Color& color) const {
    // The parameter is global, so one write a frame serves all the targets, however many materials
    // they have.
    engine::Rendering::Get().Globals().SetColor(_seeThroughColorParameter, color);
}

void SlowMotion::Describe(engine::Type<SlowMotion>& type) {
    type.Base<PowerupData>();
    type.Field("timeScaleMultiplier", &SlowMotion::_timeScaleMultiplier);
    type.Field("transitionSpeed", &SlowMotion::_transitionSpeed);
}

void SlowMotion::SetUp() {
    _lastTime = engine::Time::Real();
    LevelController::Instance()->Player()->CameraMovement()->SetIgnoreTimeScale(true);
}

void SlowMotion::Step() {
    if (!LevelController::Instance()->Player()->CameraMovement()->IsAiming()) {
        // Leaving the aim restores full speed at once, without easing. The last time is not
        // advanced here, so the first step after aiming again may span a long gap, which the clamp
        // below cuts to the longest step.
        GameTime::SetTimeScale(1);
        return;
    }
    const double now = engine::Time::Real();
    // Real time is used so that the easing does not slow down with the scale it is changing.
    const auto step = static_cast<float>(std::clamp(now - _lastTime, 0.0, MaxEaseStep));
    _lastTime = now;
    // With a step of 0.02 and a speed of 4 the weight is 0.08, so a scale of 1 heading for 0.3
    // becomes 0.944. Each step covers a share of what remains, so the change slows as it nears the
    // target.
    GameTime::SetTimeScale(engine::Lerp(GameTime::TimeScale(), _timeScaleMultiplier, step * _transitionSpeed));
}

}  // namespace quorrel::Player::Powerup
