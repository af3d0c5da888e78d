#pragma once

#include <variant>

#include "engine/animation/track.h"
#include "engine/scene/component.h"

namespace engine {

/// The thing in a scene that a track moves, read and written as four numbers.
class AnimatedProperty {
public:
    /// None if the object is not there. A component or field that is not there, or cannot be animated, is an `Error`.
    static std::optional<AnimatedProperty> Find(const SceneObject& root, const Track& track);

    bool IsRotation() const { return _property == Track::Property::Rotation; }

    Vector4 Read() const;
    /// Does nothing once the target is destroyed, or if it already has the value.
    void Write(const Vector4& value) const;

    friend bool operator==(const AnimatedProperty&, const AnimatedProperty&);

private:
    using Field = std::variant<std::monostate, bool*, int*, float*, Vector2*, Vector3*, Vector4*, Color*>;

    void FindField(const Track& track);
    void WriteField(const Vector4& value) const;

    Ref<SceneObject> _object;
    Track::Property _property = Track::Property::Position;
    Ref<Component> _component;
    /// None stands for the component's `Enabled`.
    Field _field;
};

}  // namespace engine
