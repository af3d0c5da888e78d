#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Widget;
}

namespace quorrel {

/// Spins its object about an axis of its own, from its start until `Stop`, which turns it back to where it began.
class SimpleRotator : public engine::Component {
public:
    static void Describe(engine::Type<SimpleRotator>& type);

    /// Authored calls know it as "Start".
    void StartRotating();
    void Stop();

private:
    void OnStart() override { StartRotating(); }
    void OnUpdate() override;

    engine::Vector3 _axis{0.0f};
    float _rotationSpeed = 0.0f;                          // degrees a second
    bool _forceWidgetUpdate = false;                      // repaints its widget and those below it each turn
    std::optional<engine::Quaternion> _restRotation;      // set while it runs
    std::optional<engine::Ref<widgets::Widget>> _widget;  // looked up once
};

/// Spins its object about its vertical axis. Copies placed along the world's depth start out of phase.
class Rotator : public engine::Component {
public:
    static void Describe(engine::Type<Rotator>& type);

private:
    void OnStart() override;
    void OnUpdate() override;

    float _rotationSpeed = 0.0f;  // degrees a second
    float _rotationPhase = 0.0f;  // degrees a metre
};

/// Moves its object to another parent when an authored call says so.
class Reparent : public engine::Component {
public:
    static void Describe(engine::Type<Reparent>& type);

    /// Keeps the local pose.
    void ChangeParent(engine::SceneObject* parent) { Owner().SetParent(parent, false); }
    /// These two keep the pose in the world.
    void ReParent(engine::SceneObject* parent) { Owner().SetParent(parent); }
    void UnParent() { Owner().SetParent(nullptr); }
};

namespace Framework {

/// Copies the chosen axes of another object's position and rotation in the world, after every frame's updates.
class FollowTransform : public engine::Component {
public:
    struct Vector3Mask {
        static void Describe(engine::Type<Vector3Mask>& type);

        bool HasAny() const { return X || Y || Z; }

        bool X = false;
        bool Y = false;
        bool Z = false;
    };

    static void Describe(engine::Type<FollowTransform>& type);

    /// With none, the object stays where it is.
    engine::Ref<engine::SceneObject> Source;

private:
    void OnLateUpdate() override;

    Vector3Mask _positionMask;
    Vector3Mask _rotationMask;
};

}  // namespace Framework
}  // namespace quorrel
