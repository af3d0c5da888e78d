/*
 * A shot takes two steps: ShootTest turns the aim into a list of hits without touching the world,
 * and PerformDamages applies that list and marks the kills in it. Both lean on the weapon's data,
 * so SetData has to come first; it also hangs the bought parts in their slots. Spread builds up
 * through IncreaseSpread, fades through RecoverSpread and bends the next tested ray. The ordinary
 * shot and the kill cam share one muzzle flash object, which is destroyed when the kill cam
 * finishes.
 */
#include "game/shooter/weapon.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/utils/scene_objects.h"
#include "game/mission/level_controller.h"
#include "game/shooter/firearms/scope.h"
#include "game/shooter/real_step.h"
#include "game/weapons/weapon_data.h"
#include "game/world/effects/bill_board_sprite.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

const engine::Registered<Weapon> registered;

constexpr float KillCamFlashStartScale = 0.01f;
constexpr float KillCamFlashGrowth = 0.6f;  // a real second

/// Puts a clone of the template into the slot in place of `part`, and says whether it could.
bool Mount(Ref<SceneObject>& part, SceneObject* partTemplate, SceneObject* slot) {
    if (!partTemplate || !slot) {
        return false;
    }
    engine::Destroy(part);
    part = engine::Instantiate(*partTemplate, {.parent = slot});
    VantorUtils::ResetLocal(*part);
    part->SetLayerRecursively(slot->Layer());
    return true;
}

}  // namespace

void Weapon::Describe(engine::Type<Weapon>& type) {
    type.Field("muzzleTarget", &Weapon::_muzzleTarget).Required();
    type.Field("muzzleSlot", &Weapon::_muzzleSlot);
    type.Field("scopeSlot", &Weapon::_scopeSlot);
    type.Field("clipSlot", &Weapon::_clipSlot);
    type.Field("muzzleFireFx", &Weapon::_muzzleFireFx);
    type.Field("fireDuration", &Weapon::_fireDuration);
    type.Field("killCamBullet", &Weapon::_killCamBullet).Required();
    type.Field("barrelOffset", &Weapon::_barrelOffset);
    type.Field("shootingSounds", &Weapon::_shootingSounds);
    type.Field("silencedShootingSounds", &Weapon::_silencedShootingSounds);
    type.Field("reloadingSounds", &Weapon::_reloadingSounds);
    type.Field("animatedReloadingSounds", &Weapon::_animatedReloadingSounds);
    type.Field("reloadingPosition", &Weapon::_reloadingPosition);
    type.Field("reloadingRotation", &Weapon::_reloadingRotation);
}

void Weapon::OnStart() {
    // Clone may already have handed over a flash, and then a second one must not be made.
    if (_muzzleFireFx && !_muzzleFire) {
        _muzzleFire = engine::Instantiate(_muzzleFireFx, {.parent = _muzzleTarget});
        _muzzleFire->SetLocalPosition(Vector3(0.0f));
        _muzzleFire->SetActive(false);
    }
    // The rifle hangs below its rig, so the plain reload is chosen by stopping the rig's animator, not by hiding it.
    const Ref<SceneObject> arms = Owner().FindDescendant(ArmsRigName);
    const Ref<engine::Animator> animator = arms ? arms->Get<engine::Animator>() : nullptr;
    _useProceduralReload = !arms || !arms->ActiveSelf() || (animator && !animator->Enabled());
}

void Weapon::SetData(WeaponData* data) {
    _data = data;
    // The data is kept even when the attachments are hidden, since damage and spread read it.
    if (!LevelController::Instance()->HideWeaponAttachments()) {
        const WeaponParams params = _data->UpgradedParams();
        SetParts(params.GetTemplateForPart("Scope"), params.GetTemplateForPart("Muzzle"),
                 params.GetTemplateForPart("Clip"));
    }
}

void Weapon::SetParts(SceneObject* scope, SceneObject* muzzle, SceneObject* clip) {
    if (Mount(_scope, scope, _scopeSlot)) {
        _scopeTarget = _scope->GetOrAdd<quorrel::Scope>()->ScopeTarget();
    }
    Mount(_muzzle, muzzle, _muzzleSlot);
    Mount(_clip, clip, _clipSlot);
}

// References are shared, not duplicated: both behaviours then point at the same mounted parts and
// the same flash. The spread built up so far is not carried over.
void Weapon::Clone(const Weapon& other) {
    _muzzleTarget = other._muzzleTarget;
    _muzzleSlot = other._muzzleSlot;
    _scopeSlot = other._scopeSlot;
    _clipSlot = other._clipSlot;
    _muzzleFireFx = other._muzzleFireFx;
    _fireDuration = other._fireDuration;
    _barrelOffset = other._barrelOffset;
    _shootingSounds = other._shootingSounds;
    _silencedShootingSounds = other._silencedShootingSounds;
    _reloadingSounds = other._reloadingSounds;
    _reloadingPosition = other._reloadingPosition;
    _reloadingRotation = other._reloadingRotation;
    _scope = other._scope;
    _muzzle = other._muzzle;
    _clip = other._clip;
    _scopeTarget = other._scopeTarget;
    _data = other._data;
    _muzzleFire = other._muzzleFire;
}

Vector3 Weapon::GetSpreadDirection(const engine::Ray& ray) const {
    const float spread = _data->UpgradedParamsMods().Spread() * _data->SpreadCurve().Evaluate(_spreadAmount);
    // The random point loses its depth and is turned into the aim's frame, which leaves a sideways
    // offset to be added to the direction. With a spread of 0.01 and a direction of length 1, a
    // shot strays by up to 1 metre at 100 metres.
    const Vector3 offset = engine::Random::InsideUnitSphere() * spread;
    return engine::LookRotation(ray.direction) * Vector3(offset.x, offset.y, 0.0f);
}

void Weapon::IncreaseSpread() {
    // Stopping at the curve's end keeps further shots from piling up an amount that would only
    // lengthen the recovery: with an end of 1 and a step of 0.3 it goes 0.3, 0.6, 0.9, 1.
    _spreadAmount = engine::Clamp(_spreadAmount + _data->SpreadSensivity(), 0.0f, _data->SpreadCurve().EndTime());
}

void Weapon::RecoverSpread() {
    _spreadAmount = std::max(0.0f, _spreadAmount - _data->SpreadRecoverSpeed() * engine::Time::Delta());
}

Hits Weapon::ShootTest(const engine::Ray& aim, engine::LayerMask mask) {
    const engine::Ray ray(aim.origin, aim.direction + GetSpreadDirection(aim));
    std::vector<engine::RaycastHit> met = engine::Physics::RaycastAll(ray, TestDistance, mask);
    // The loop below stops at the first obstacle, so the hits must come nearest first; otherwise a
    // wall could hide a person standing in front of it.
    std::ranges::stable_sort(met, {}, &engine::RaycastHit::distance);

    Hits hits;
    for (const engine::RaycastHit& hit : met) {
        const Ref<Person::Person> person = hit.object->Get<Person::Person>();
        const Ref<Hitable> hitable = hit.object->Get<Hitable>();
        // A person with several colliders can be met several times but must be hurt once; the
        // nearest hit is the one kept.
        const bool recorded = std::ranges::any_of(hits, [&](const HitInfo& known) { return known.person == person; });
        if (person && person->CanKill() && !recorded) {
            hits.push_back(ComputeHit(person, nullptr, hit, ray.direction));
        }
        // A person without a Hitable lets the bullet go on, even one who cannot be killed, and so
        // does a destroyed Hitable. An intact Hitable or plain scenery stops it: killable people
        // at 50 and 90 metres with a wall at 80 give two records, the nearer person and the wall.
        if (hitable ? !hitable->Destroyed() : !person) {
            hits.push_back(ComputeHit(nullptr, hitable, hit, ray.direction));
            break;
        }
    }
    return hits.empty() ? Hits{ComputeMiss(ray)} : hits;
}

HitInfo Weapon::ComputeHit(Person::Person* person, Hitable* hitable, const engine::RaycastHit& hit,
                           const Vector3& direction) {
    HitInfo info{.person = person,
                 .hitable = hitable,
                 .point = hit.point,
                 .normal = hit.normal,
                 .direction = direction,
                 .HitType = person ? BulletHitType::Flesh : BulletHitType::Concrete};
    info.AttachTo(hit.collider);
    return info;
}

HitInfo Weapon::ComputeMiss(const engine::Ray& ray) {
    // With neither person nor hitable set, PerformDamages passes this record over; its point is
    // the far end of the ray.
    return {.point = ray.GetPoint(TestDistance), .normal = -ray.direction, .direction = ray.direction};
}

double Weapon::WeaponDamage(bool headshot) const {
    const Ref<LevelData> level = LevelController::Instance()->Level();
    return _data->UpgradedParams().DamageOutput(headshot, level && level->IsTournament(), level && level->IsArena());
}

void Weapon::PerformDamages(Hits& hits) {
    for (HitInfo& hit : hits) {
        if (hit.person) {
            DamagePerson(hit);
        } else if (hit.hitable) {
            hit.hitable->Takehit(WeaponDamage(false), hit.point, hit.normal, hit.direction);
        }
    }
}

void Weapon::DamagePerson(HitInfo& hit) const {
    // Shattering takes the place of damage, so a frozen person adds no headshot and leaves
    // hit.killed as it was.
    if (hit.person->IsFrozen()) {
        hit.person->ShatterFrozen();
        return;
    }
    LevelController& level = *LevelController::Instance();
    const bool headshot = hit.IsHeadshot();
    // With hit-kill enabled the damage exceeds whatever health is left: at 80 it is 81.
    const double damage = level.HitKillEnabled() ? hit.person->CurrentHealth() + 1 : WeaponDamage(headshot);
    hit.killed = hit.person->TakeDamages(damage, headshot, false);
    if (hit.killed && headshot && hit.person->IsTarget()) {
        level.ComputeHeadshot();
    }
}

void Weapon::FireFeedback() {
    if (Owner().IsActive()) {
        Start(FireInternal());
    }
}

void Weapon::ShowFlash() {
    _muzzleFire->SetActive(true);
    _muzzleFire->GetInChildren<BillBoardSprite>()->SetRandomFrame();
}

engine::Routine Weapon::FireInternal() {
    if (_muzzleFire) {
        ShowFlash();
        co_await engine::Seconds(_fireDuration);
    }
    // The kill cam may have taken the flash away in the meantime.
    if (_muzzleFire) {
        _muzzleFire->SetActive(false);
    }
}

engine::Routine Weapon::FireKillCam() {
    if (!_muzzleFire) {
        co_return;
    }
    ShowFlash();
    const Ref<engine::Material> material = _muzzleFire->GetInChildren<engine::Renderer>()->OwnMaterial();
    // Read before the loop overwrites the scale, since the opacity is measured against it.
    const float fullScale = _muzzleFire->LocalScale().x;
    float scale = KillCamFlashStartScale;
    double lastTime = engine::Time::Real();
    while (_muzzleFire && LevelController::Instance()->State() == LevelController::LevelState::KillCam) {
        scale += KillCamFlashGrowth * TakeRealStep(lastTime);
        _muzzleFire->SetLocalScale(Vector3(scale));
        // Opacity grows with size and reaches 0.5 at full scale: with a full scale of 1, half a
        // real second brings the scale to 0.01 + 0.3 = 0.31 and the opacity to 0.155.
        material->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, scale * 0.5f / fullScale});
        co_await engine::EndOfFrame();
    }
}

void Weapon::KillCamOnFinished() {
    // The loss of _muzzleFire ends a running FireKillCam and keeps FireInternal from touching the
    // flash after its wait.
    engine::Destroy(_muzzleFire);
}

}  // namespace quorrel::Player
