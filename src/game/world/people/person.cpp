/*
 * Builds a person's body at creation, drives its animation and movement limits each frame, and can
 * bring it back to life for reuse. Creation picks and clones a model, and the animator, hit
 * colliders and attachments then depend on that clone. Each update reads the life and kill cam
 * flags to decide whether the body is held still, animated or watched as it falls. A reset repeats
 * most of the setup on the same model and clears those flags.
 */
#include "game/world/people/person.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/utils/sampling.h"
#include "game/mission/level_controller.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/people/person_model.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<Person, PersonFixedModel> registered;

// A share of the damage expected from one shot: if 100 is expected, the person starts with 50.
constexpr double HealthInShots = 0.5;
constexpr float KillCamAnimationSpeed = 0.5f;
constexpr float SpeedSmoothing = 10;   // a second
constexpr float StandingSpeed = 0.1f;  // metres a second

}  // namespace

void Person::Describe(engine::Type<Person>& type) {
    type.Field("prefabNames", &Person::_prefabNames);
    type.Field("modelScale", &Person::_modelScale);
    type.Field("hitReactionTime", &Person::_hitReactionTime);
    type.Field("deadFriction", &Person::_deadFriction);
    type.Field("onKilled", &Person::_onKilled);
    type.Field("onKilledFeedback", &Person::_onKilledFeedback);
    type.Field("onDamageTaken", &Person::_onDamageTaken);
    type.Field("increaseAwarenessOnDamage", &Person::_increaseAwarenessOnDamage);
    type.Field("animationSpeed", &Person::_animationSpeed);
    type.Field("preview", &Person::_preview);
    type.Field("idleChangeMinTime", &Person::_idleChangeMinTime);
    type.Field("idleChangeMaxTime", &Person::_idleChangeMaxTime);
    type.Field("controllerName", &Person::_controllerName);
    type.Field("bundlesController", &Person::_bundlesController);
    type.Field("enabledIdles", &Person::_enabledIdles);
    type.Field("groundMask", &Person::_groundMask);
    type.Field("useGravityWhenDead", &Person::_useGravityWhenDead);
    type.Field("continuePathWhenDead", &Person::_continuePathWhenDead);
    type.Field("keepColliderActiveAfterDeath", &Person::_keepColliderActiveAfterDeath);
    type.Field("deadPhysicsMaterial", &Person::_deadPhysicsMaterial);
    type.Field("headShotDamageMultiplier", &Person::_headShotDamageMultiplier);
    type.Field("bodyShotDamageMultiplier", &Person::_bodyShotDamageMultiplier);
    type.Field("dynamicYLimiting", &Person::_dynamicYLimiting);
    type.Field("limitYPosition", &Person::_limitYPosition);
    type.Field("floorLimit", &Person::_floorLimit);
    type.Field("attachments", &Person::_attachments);
    type.Field("attachmentLeaveSpeed", &Person::_attachmentLeaveSpeed);
    type.Field("isTarget", &Person::_isTarget);

    type.Method("SetAsTarget", &Person::SetAsTarget);
    type.Method("PlayAnimation", &Person::PlayAnimation);
    type.Method("SetRiding", &Person::SetRiding);
    type.Method("SetGravity", &Person::SetGravity);
    type.Method("Reset", &Person::Reset);
    type.Method("TakeDamage", &Person::TakeDamage);
    // The name is overloaded, so each cast picks the version to register.
    type.Method("Kill", static_cast<void (Person::*)()>(&Person::Kill));
    type.Method("Kill", static_cast<void (Person::*)(bool)>(&Person::Kill));
    type.Method("OnFallEnded", &Person::OnFallEnded);
    type.Method("AttachToHead", &Person::AttachToHead);
    type.Method("AttachToBody", &Person::AttachToBody);
    type.Method("AttachToLeftHand", &Person::AttachToLeftHand);
    type.Method("AttachToRightHand", &Person::AttachToRightHand);
    type.Method("AttachInstanceToHead", &Person::AttachInstanceToHead);
    type.Method("AttachInstanceToBody", &Person::AttachInstanceToBody);
    type.Method("AttachInstanceToLeftHand", &Person::AttachInstanceToLeftHand);
    type.Method("AttachInstanceToRightHand", &Person::AttachInstanceToRightHand);
    type.Method("DestroyHeadAttachment", &Person::DestroyHeadAttachment);
    type.Method("DestroyBodyAttachment", &Person::DestroyBodyAttachment);
    type.Method("DestroyLeftHandAttachment", &Person::DestroyLeftHandAttachment);
    type.Method("DestroyRightHandAttachment", &Person::DestroyRightHandAttachment);
    type.Method("LeaveAttachment", &Person::LeaveAttachment);
    type.Method("LeaveRightHandAttachment", &Person::LeaveRightHandAttachment);
    type.Method("LeaveRightHandAttachmentWithStop", &Person::LeaveRightHandAttachmentWithStop);
    type.Method("CallDelayedUncontrolledOnRightAttachment", &Person::CallDelayedUncontrolledOnRightAttachment);
}

void PersonFixedModel::Describe(engine::Type<PersonFixedModel>& type) {
    type.Base<Person>();
    type.Field("fixedTemplate", &PersonFixedModel::_fixedTemplate).Required();
}

void Person::Validate() const {
    // Checked here because the code that moves the body uses the Rigidbody without testing for it.
    if (!Get<engine::Rigidbody>() || !Owner().FindChild("Collider")) {
        throw engine::Error("a person needs a Rigidbody and a child \"Collider\"");
    }
    // Only that each is there: a model is read when a person first wears it, and the content check reads them all.
    for (const std::string& name : _prefabNames) {
        if (!engine::Assets::Exists(typeid(engine::Template), name)) {
            engine::Assets::ThrowMissing(typeid(engine::Template), name);
        }
    }
}

Person::Template Person::Load(const std::string& name) {
    return name.empty() ? nullptr : engine::Assets::TryLoadTemplate(name);
}

void Person::OnCreate() {
    // Comes first so that a derived class can still change fields which the steps below read.
    PreAwake();
    // Either the field or a PersonTarget on the same object is enough.
    _isTarget = _isTarget || Get<PersonTarget>();
    if (_preview) {
        _preview->SetActive(false);
    }
    _rigidBody = Get<engine::Rigidbody>();
    _model = CreateModel();
    if (!_model) {
        engine::Destroy(&Owner());
        // The steps below use the model without a check, so they must not run without one.
        return;
    }
    InitAnimation();
    PutOnAttachments();
    SetMaxHealth(InitialMaxHealth());
}

double Person::InitialMaxHealth() const {
    return LevelFacts::ExpectedDamage() * HealthInShots;
}

Person::Template Person::GetPrefab() {
    // Works on a copy, so the full list is there for the next call. A name that fails to load is
    // removed with all its duplicates, so the loop ends after at most one try for each different
    // name.
    for (std::vector<std::string> names = _prefabNames; !names.empty();) {
        const std::string name = VantorUtils::Sample(names, LevelFacts::Random());
        if (Template found = Load(name)) {
            return found;
        }
        std::erase(names, name);
    }
    return nullptr;
}

engine::Ref<PersonModel> Person::CreateModel() {
    const Template original = GetPrefab();
    if (!original) {
        return nullptr;
    }
    const engine::Ref<engine::SceneObject> model =
        engine::Instantiate(original, {&Owner(), Owner().Position(), Owner().Rotation()});
    model->SetLocalScale(Vector3(_modelScale));
    // Only the start of the template's name counts, and case matters: "Woman02" gives false, while
    // any other beginning gives true.
    _isMan = !original->Name().starts_with("Woman");
    // A clone without a PersonModel gives none, which the caller treats like a missing template.
    return model->Get<PersonModel>();
}

void Person::InitAnimation() {
    _animator = _model->Get<engine::Animator>();
    if (!_animator) {
        // A model without an animator is allowed, so other methods test for it before they
        // animate.
        return;
    }
    _animator->SetFloat("RandomNumber", engine::Random::Value());
    // The controller set directly wins over the named one. With neither, the animator keeps its
    // own.
    if (_bundlesController) {
        _animator->SetController(_bundlesController);
    } else if (!_controllerName.empty()) {
        _animator->SetController(engine::Assets::TryLoad<engine::AnimatorController>(_controllerName));
    }
}

void Person::OnStart() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RegisterPerson(*this);
    }
    UpdateColliders();
}

engine::Ref<engine::Collider> Person::HeadHitCollider() const {
    return _model->HeadHitCollider();
}

engine::Ref<engine::Collider> Person::BodyHitCollider() const {
    return _model->BodyHitCollider();
}

void Person::UpdateColliders() {
    const LevelController* controller = LevelController::Instance();
    if (!controller) {
        return;
    }
    // The scale is set, not multiplied, so calling this again after a reset does not add up. With
    // 0 or less the model keeps its own scale.
    if (const float scale = controller->ScalePersonBodyColliders(); scale > 0) {
        BodyHitCollider()->Owner().SetLocalScale(Vector3(scale));
    }
    if (const float scale = controller->ScalePersonHeadColliders(); scale > 0) {
        HeadHitCollider()->Owner().SetLocalScale(Vector3(scale));
    }
}

void Person::SetIsOnKillCam(bool onKillCam) {
    if (onKillCam) {
        // Saved before the updates start to hold the body at zero. The animation goes on using it,
        // so a walker's legs keep moving on the kill cam.
        _velocityBkp = Body().Velocity();
    }
    _isOnKillCam = onKillCam;
}

void Person::PlayAnimation(const std::string& trigger) {
    if (_animator) {
        _animator->SetTrigger(trigger);
    }
}

void Person::SetRiding(bool isRiding) {
    Body().SetKinematic(isRiding);
    // Physics takes over again on getting off, with gravity on and no constraint left, whatever
    // was set before the ride.
    if (!isRiding) {
        Body().SetUseGravity(true);
        Body().SetConstraints(engine::Constraints::None);
    }
}

void Person::SetGravity(bool gravity) {
    Body().SetUseGravity(gravity);
}

void Person::OnUpdate() {
    const LevelController* controller = LevelController::Instance();
    if (controller && controller->State() == LevelController::LevelState::Briefing) {
        // Only sideways movement is stopped; the vertical speed stays, so that a person can still
        // drop to the ground. This comes before the animation, which then settles to standing.
        Body().SetVelocity({0, Body().Velocity().y, 0});
        Body().SetAngularVelocity(Vector3(0.0f));
    }
    if (_animator) {
        Animate();
    }
    // The hold ends once the death has been shown, and from then on the body moves by physics.
    if (_isOnKillCam && !_dead) {
        Body().SetVelocity(Vector3(0.0f));
    }
    if (!_alive) {
        StopFalling();
    }
    // Below the limit only gravity is switched off. The speed already gained stays, and nothing
    // here turns gravity on again on the way up.
    if (_limitYPosition && Owner().Position().y < _floorLimit) {
        Body().SetUseGravity(false);
    }
}

void Person::Animate() {
    if (_isOnKillCam) {
        _animator->SetSpeed(KillCamAnimationSpeed);
    }
    const float speed = engine::Magnitude(_isOnKillCam ? _velocityBkp : Body().Velocity()) * _animationSpeed;
    // Closes part of the gap each frame, so the gait does not jump. At 0.02 seconds a frame the
    // share is 0.2: on the way from 0 to 3, the value goes to 0.6 and then 1.08.
    _moveSpeed = engine::Lerp(_moveSpeed, speed, SpeedSmoothing * engine::Time::Delta());
    _animator->SetFloat("Speed", _moveSpeed);
    _animator->SetFloat("SpeedY", Body().Velocity().y);
    if (_moveSpeed < StandingSpeed && _idleChangeMinTime != 0 && !_enabledIdles.empty()) {
        VaryIdle();
    }
}

void Person::VaryIdle() {
    // The timer starts at 0, so the first frame of standing plays an idle at once. It runs down
    // only while the person stands, since this is not called otherwise.
    if (_timer <= 0) {
        _animator->SetTrigger(VantorUtils::Sample(_enabledIdles));
        _timer = engine::Random::Range(_idleChangeMinTime, _idleChangeMaxTime);
    }
    _timer -= engine::Time::Delta();
}

void Person::OnPhysicsStep() {
    if (_dead) {
        // The force grows with the horizontal speed and points against it, so a sliding body slows
        // down while its fall is left alone. It waits for the death to be shown, not just for the
        // kill.
        Body().AddForce(-Steering::Horizontal(Body().Velocity()) * _deadFriction);
    }
}

// The controller is set before its parameters go back to their defaults, and the flags are cleared
// before the event, so listeners find a living person with full health. The model is kept, not
// drawn again.
void Person::Reset() {
    InitAnimation();
    PutOnAttachments();
    SetMaxHealth(InitialMaxHealth());
    UpdateColliders();
    ResetRandomVariables();
    if (_animator) {
        ResetAnimationParams(*_animator);
    }
    engine::Destroy(_hitFX);
    SetScriptsEnabled(true);
    OnPersonReset();
}

// Clears only the state flags. Health, animation and attachments are left to the full reset.
void Person::ResetRandomVariables() {
    _alive = true;
    _dying = false;
    _dead = false;
    _isFrozen = false;
    _isOnKillCam = false;
}

void Person::ResetAnimationParams(engine::Animator& animator) {
    // Goes by the animator's own list, so a parameter added to a controller needs no change here.
    for (const engine::AnimatorParameter& parameter : animator.Parameters()) {
        animator.SetFloat(parameter.name, parameter.defaultValue);
    }
    animator.SetTrigger("ResetTrigger");
}

}  // namespace quorrel::Person
