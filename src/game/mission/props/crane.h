#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Marks the turning body of a crane, which carries a rotation tweener that `CraneController` starts.
class CraneBody : public engine::Component {
public:
    static void Describe(engine::Type<CraneBody>&) {}
};

/// Marks the inner part of the crane's arm, with a rotation tweener.
class Arm1Body : public engine::Component {
public:
    static void Describe(engine::Type<Arm1Body>&) {}
};

/// Marks the outer part of the crane's arm, with a rotation tweener.
class Arm2Body : public engine::Component {
public:
    static void Describe(engine::Type<Arm2Body>&) {}
};

/// Hangs straight below its anchor at the height it started, whatever the anchor does, and never turns.
class Hook : public engine::Component {
public:
    static void Describe(engine::Type<Hook>& type);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    engine::Ref<engine::SceneObject> _anchor;
    float _yDiff = 0;
};

/// Runs a crane scene: the crane turns with its driver aboard, the arm swings, and after `dropTime` the container lets
/// go of the hook and falls. The scene holds one each of `CraneBody`, `Arm1Body`, `Arm2Body` and `Hook`.
class CraneController : public engine::Component {
public:
    static void Describe(engine::Type<CraneController>& type);

    /// Counts on from the time spent before a `StopTimer`.
    void StartCrane();
    /// Keeps the container on the hook.
    void StopTimer() { _startTimer = false; }

private:
    void OnUpdate() override;
    void Drop();

    engine::Ref<engine::SceneObject> _container;
    engine::Ref<engine::SceneObject> _person;
    float _dropTime = 5;  // seconds of game time

    bool _startTimer = false;
    float _timer = 0;
};

/// A rope stretched from its object to the target; the model is a twentieth of a unit long along its forward axis.
class AbsseillingRope : public engine::Component {
public:
    static void Describe(engine::Type<AbsseillingRope>& type);

    void SetRopeFollow(bool follow) { _follow = follow; }

private:
    void OnStart() override { _follow = true; }
    void OnLateUpdate() override;

    engine::Ref<engine::SceneObject> _target;
    bool _follow = false;
};

}  // namespace quorrel
