#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/mission/scripting/action.h"

namespace engine {
class Animator;
class AnimatorController;
class Collider;
class Rigidbody;
}  // namespace engine

namespace quorrel {
class PersonModel;
}

namespace quorrel::Person {

/// Anybody in a level. The object needs a `Rigidbody` and a child "Collider"; the model is cloned at creation, and
/// without one the object destroys itself.
///
/// A hit comes in two steps: `TakeDamages` decides, and `DoFeedBack` shows it when the bullet arrives. The components
/// beside it hear "DamageTaken", "DamageHit", "DamageHitEnded", "OnKill", "OnHeadshot", "OnFreeze" and
/// "OnFreezeShatter".
class Person : public engine::Component {
public:
    using Template = engine::Ref<engine::SceneObject>;

    /// What this person wears or carries: for each place a template, or else the name of one.
    struct Attachments {
        static void Describe(engine::Type<Attachments>& type);

        Template HeadAttachment() const { return attachToHead ? attachToHead : Load(attachToHeadResourcePath); }
        Template BodyAttachment() const { return attachToBody ? attachToBody : Load(attachToBodyResourcePath); }
        Template LeftHandAttachment() const {
            return attachToLeftHand ? attachToLeftHand : Load(attachToLeftHandResourcePath);
        }
        Template RightHandAttachment() const {
            return attachToRightHand ? attachToRightHand : Load(attachToRightHandResourcePath);
        }

        Template attachToHead;
        Template attachToBody;
        Template attachToLeftHand;
        Template attachToRightHand;
        std::string attachToHeadResourcePath;
        std::string attachToBodyResourcePath;
        std::string attachToLeftHandResourcePath;
        std::string attachToRightHandResourcePath;
    };

    static void Describe(engine::Type<Person>& type);
    void Validate() const override;
    /// None for an empty or unknown name.
    static Template Load(const std::string& name);

    /// Once, when the person is no longer alive.
    engine::Event<> Killed;
    /// When the death has been shown.
    engine::Event<> FeedbackKilled;
    /// With the damage before any multiplier, and whether it hit the head.
    engine::Event<double, bool> OnShot;
    engine::Event<> Frozen;
    engine::Event<> OnPersonReset;

    // The body and its animation: person.cpp.
    virtual bool IsTarget() const { return _isTarget; }
    void SetAsTarget() { _isTarget = true; }
    bool IsMan() const { return _isMan; }
    const engine::Ref<PersonModel>& Model() const { return _model; }
    engine::Ref<engine::Collider> HeadHitCollider() const;
    engine::Ref<engine::Collider> BodyHitCollider() const;
    const engine::Ref<engine::Animator>& PersonAnimator() const { return _animator; }
    bool IsOnKillCam() const { return _isOnKillCam; }
    /// On the kill cam the person holds still, and gets their speed back when the shot lands.
    void SetIsOnKillCam(bool onKillCam);
    void PlayAnimation(const std::string& trigger);
    void SetRiding(bool isRiding);
    void SetGravity(bool gravity);
    /// Applies the level's scales to the hit colliders.
    void UpdateColliders();
    /// Alive again, at full health.
    virtual void Reset();
    void ResetRandomVariables();
    static void ResetAnimationParams(engine::Animator& animator);

    // Health and death: person_damage.cpp.
    double BaseHealth() const { return _health; }
    virtual double CurrentHealth() const { return _currentHealth; }
    void SetCurrentHealth(double health) { _currentHealth = health; }
    double HealthRatio() const { return _health > 0 ? CurrentHealth() / _health : 0; }
    void SetMaxHealth(double health);
    bool IsAlive() const { return _alive; }
    bool CanKill() const { return _alive; }
    /// How long a hit's flinch lasts, in seconds.
    float HitReactionTime() const { return _hitReactionTime; }
    /// Killed, and not yet lying on the ground.
    bool Dying() const { return _dying; }
    bool IsFrozen() const { return _isFrozen; }
    void TakeDamage(float damage) { TakeDamages(damage, false, false); }
    /// True if that left no health.
    virtual bool TakeDamages(double damage, bool headshot, bool isExplosion);
    void Kill() { Kill(false); }
    /// Does nothing for one who is dead. The death is not shown until `DoFeedBack`.
    virtual void Kill(bool headshot);
    void Freeze(bool headshot);
    void ShatterFrozen();
    /// Shows a flinch, or once, the death. `hitTransform` is the object of the collider that was hit, or none.
    virtual void DoFeedBack(const engine::Vector3& shootPoint, const engine::Vector3& shootDirection,
                            engine::SceneObject* hitTransform);

    // What is worn and carried: person_attachments.cpp. Whatever was there before stays, but is forgotten.
    void AttachToHead(engine::SceneObject& original) { AttachInstanceToHead(*engine::Instantiate(original)); }
    void AttachToBody(engine::SceneObject& original) { AttachInstanceToBody(*engine::Instantiate(original)); }
    void AttachToLeftHand(engine::SceneObject& original) { AttachInstanceToLeftHand(*engine::Instantiate(original)); }
    void AttachToRightHand(engine::SceneObject& original) { AttachInstanceToRightHand(*engine::Instantiate(original)); }
    void AttachInstanceToHead(engine::SceneObject& instance);
    void AttachInstanceToBody(engine::SceneObject& instance);
    void AttachInstanceToLeftHand(engine::SceneObject& instance);
    void AttachInstanceToRightHand(engine::SceneObject& instance);
    void DestroyHeadAttachment() { engine::Destroy(_headAttachment); }
    void DestroyBodyAttachment() { engine::Destroy(_bodyAttachment); }
    void DestroyLeftHandAttachment() { engine::Destroy(_leftHandAttachment); }
    void DestroyRightHandAttachment() { engine::Destroy(_rightHandAttachment); }
    /// Lets it fall, tossed away from the body. None is ignored.
    void LeaveAttachment(engine::SceneObject* attachment);
    void LeaveRightHandAttachment() { LeaveAttachment(_rightHandAttachment); }
    /// Throws it straight up.
    void LeaveRightHandAttachmentWithStop();
    /// Drops it, and after that many seconds lets it drift as a large, easy target.
    void CallDelayedUncontrolledOnRightAttachment(float delay);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    /// Runs before anything else at creation.
    virtual void PreAwake() {}
    virtual double InitialMaxHealth() const;
    /// None if no model's template loads.
    virtual Template GetPrefab();
    virtual engine::Ref<PersonModel> CreateModel();
    virtual void InitAnimation();
    virtual engine::Routine DamageFeedBack(engine::Vector3 shootPoint, engine::Vector3 shootDirection,
                                           engine::Ref<engine::SceneObject> hitTransform);

    engine::Rigidbody& Body() const { return *_rigidBody; }

private:
    void Animate();
    void VaryIdle();
    void PutOnAttachments();
    void SetScriptsEnabled(bool enabled);
    /// What dying and freezing share.
    void StopActing();
    void StopFalling();
    /// The freeze-shot mod's roll, where it is equipped and mods act.
    bool FreezesInstead();
    void ShowDeath(const engine::Vector3& shootPoint, const engine::Vector3& shootDirection,
                   engine::SceneObject* hitTransform);
    void ShowKillEffects(const engine::Vector3& shootPoint, const engine::Vector3& shootDirection,
                         engine::SceneObject* hitTransform);
    void GoLimp();
    void OnFallEnded();
    engine::Routine RestoreVelocity();
    engine::Routine FollowWithGroundEffect(Template effect, engine::Ref<engine::SceneObject> anchor);

    std::vector<std::string> _prefabNames;
    float _modelScale = 1;
    float _hitReactionTime = 1;  // seconds
    float _deadFriction = 0;
    Mission::Action _onKilled;
    Mission::Action _onKilledFeedback;
    Mission::Action _onDamageTaken;
    bool _increaseAwarenessOnDamage = true;
    float _animationSpeed = 1;
    engine::Ref<engine::SceneObject> _preview;
    float _idleChangeMinTime = 0;  // seconds; 0 for no changes
    float _idleChangeMaxTime = 0;
    std::string _controllerName;
    engine::Ref<engine::AnimatorController> _bundlesController;
    std::vector<std::string> _enabledIdles;
    engine::LayerMask _groundMask;
    bool _useGravityWhenDead = false;
    bool _continuePathWhenDead = false;
    bool _keepColliderActiveAfterDeath = false;
    std::optional<engine::PhysicsMaterial> _deadPhysicsMaterial;
    float _headShotDamageMultiplier = 1;
    float _bodyShotDamageMultiplier = 1;
    bool _dynamicYLimiting = false;
    bool _limitYPosition = false;
    float _floorLimit = 0.1f;
    Attachments _attachments;
    float _attachmentLeaveSpeed = 1;
    bool _isTarget = false;

    engine::Ref<PersonModel> _model;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _headAttachment;
    engine::Ref<engine::SceneObject> _bodyAttachment;
    engine::Ref<engine::SceneObject> _leftHandAttachment;
    engine::Ref<engine::SceneObject> _rightHandAttachment;
    engine::Ref<engine::SceneObject> _hitFX;
    engine::Ref<engine::SceneObject> _wound;  // the collider that the killing shot hit
    bool _isMan = true;
    double _health = 1;
    double _currentHealth = 1;
    bool _alive = true;
    bool _dying = false;
    bool _dead = false;  // The death has been shown.
    bool _isFrozen = false;
    bool _isOnKillCam = false;
    engine::Vector3 _velocityBkp{0.0f};
    float _moveSpeed = 0;
    float _timer = 0;  // seconds to the next idle
};

/// A person who always has the same model.
class PersonFixedModel : public Person {
public:
    static void Describe(engine::Type<PersonFixedModel>& type);

private:
    Template GetPrefab() override { return _fixedTemplate; }

    Template _fixedTemplate;
};

}  // namespace quorrel::Person
