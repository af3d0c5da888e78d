#pragma once

#include <string>
#include <vector>

#include "game/mission/scripting/action.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace quorrel {

/// Activates as many of its optional characters as the quality preset allows, drawn from those that are near the
/// player and not behind.
class ExtraCharactersPlacer : public engine::Component {
public:
    static void Describe(engine::Type<ExtraCharactersPlacer>& type);

private:
    void OnStart() override;

    std::vector<engine::Ref<engine::SceneObject>> _extras;
    int _maxExtras = 20;
    int _maxDistance = 0;  // metres
};

/// A laser sight that points at the player with a wandering aim.
class VantorLaser : public engine::Component {
public:
    static void Describe(engine::Type<VantorLaser>& type);

    void ActivateSight() { _sightObject->SetActive(true); }
    void DeactivateSight() { _sightObject->SetActive(false); }

private:
    void OnUpdate() override;

    float _maxAngleOffset = 1.0f;  // degrees
    float _shakeSpeed = 1.0f;      // seconds to reach an aim, roughly
    engine::Ref<engine::SceneObject> _sightObject;
    float _recalculateThreshold = 0.001f;  // degrees a frame
    engine::Vector2 _currentOffset{0.0f};  // degrees
    engine::Vector2 _desiredOffset{0.0f};
};

/// Turns its object towards the player, little by little.
class TurnToPlayer : public engine::Component {
public:
    static void Describe(engine::Type<TurnToPlayer>& type);

    void SetSpeed(float speed) { _turnSpeed = speed; }

private:
    void OnUpdate() override;

    float _turnSpeed = 1.0f;  // a second
};

/// Drops a footprint at each footfall of the walker at or below its object, while the mission is being played.
class CreateFootprint : public engine::Component {
public:
    static void Describe(engine::Type<CreateFootprint>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _footQuad;
    engine::Ref<engine::Animator> _animator;
    bool _isLeftFoot = false;
};

/// Runs an action when a collider with a tag enters its trigger.
class ActionOnTriggerEnter : public engine::Component {
public:
    static void Describe(engine::Type<ActionOnTriggerEnter>& type);

private:
    void OnTriggerEnter(engine::Collider& other) override;

    std::string _otherObjectTag;
    Mission::Action _action;
    bool _once = false;
    bool _triggered = false;
};

/// Gives its renderer another material at every matching event of the level.
class ChangeMaterialOnAction : public engine::Component {
public:
    static void Describe(engine::Type<ChangeMaterialOnAction>& type);

private:
    void OnCreate() override;
    void HandleNotifEvent(const EventManager::Event& event);

    EventManager::Event _triggerEvent;
    engine::Ref<engine::Material> _material;
};

}  // namespace quorrel
