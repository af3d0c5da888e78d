#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// Turns its object as the main camera is turned.
class BillBoard : public engine::Component {
private:
    void OnUpdate() override;
};

/// Holds its object at a local scale, whatever else changes it.
class ForceScale : public engine::Component {
public:
    static void Describe(engine::Type<ForceScale>& type);

private:
    void OnLateUpdate() override { Owner().SetLocalScale(_scale); }

    engine::Vector3 _scale{1.0f};
};

/// Shakes its object about the place where it started.
class RumbleAnimator : public engine::Component {
public:
    static void Describe(engine::Type<RumbleAnimator>& type);

    float Amplitude() const { return _amplitude; }
    void SetAmplitude(float amplitude) { _amplitude = amplitude; }

private:
    void OnStart() override { _startPosition = Owner().LocalPosition(); }
    void OnUpdate() override;

    engine::Vector3 _amplitudeVector{1.0f};
    float _amplitude = 0.0f;
    engine::Vector3 _startPosition{0.0f};
};

/// Moves its object through timed steps in the world, once only.
class ObjectAnimation : public engine::Component {
public:
    struct AnimStep {
        static void Describe(engine::Type<AnimStep>& type);

        float startTime = 0.0f;  // seconds of play
        float duration = 0.0f;
        engine::Quaternion startAngle = engine::NoRotation;
        engine::Quaternion endAngle = engine::NoRotation;
        engine::Vector3 startPosition{0.0f};
        engine::Vector3 endPosition{0.0f};
    };

    static void Describe(engine::Type<ObjectAnimation>& type);

    /// Leaves the clock as it is. A step that does not exist plays nothing.
    void StartAnimation(int step);

private:
    void OnUpdate() override;

    std::vector<AnimStep> _animationSteps;
    bool _animationPlaying = false;
    bool _animationFinished = false;
    size_t _step = 0;
    float _timer = 0.0f;  // seconds
};

/// Stacks copies of its sibling "<parent>Body", each higher and further turned than the last.
class ObjectOffseter : public engine::Component {
public:
    static void Describe(engine::Type<ObjectOffseter>& type);

private:
    void OnUpdate() override;

    float _posOffset = 0.18f;  // metres
    float _rotOffset = 0.0f;   // degrees
    engine::Ref<engine::SceneObject> _posSlot;
    std::vector<engine::Ref<engine::SceneObject>> _updates;
};

/// Points its object's `FollowTransform` at a descendant of another object, or at none if there is no such.
class RetargetFollowInHierarchy : public engine::Component {
public:
    static void Describe(engine::Type<RetargetFollowInHierarchy>& type);

    void Retarget();

private:
    std::string _targetName;
    engine::Ref<engine::SceneObject> _hierarchy;
};

/// Plays its object's position tweener again and again, with a rest between.
class TweenPositionLooper : public engine::Component {
public:
    static void Describe(engine::Type<TweenPositionLooper>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { CancelDelayedCalls(); }

    float _loopInterval = 0.0f;  // seconds
};

/// Clones a template at a marker when a mission's script asks.
class InstantiateAtPosition : public engine::Component {
public:
    static void Describe(engine::Type<InstantiateAtPosition>& type);

    void PerformInstantiate();

private:
    engine::Ref<engine::SceneObject> _position;
    engine::Ref<engine::SceneObject> _template;
};

}  // namespace quorrel
