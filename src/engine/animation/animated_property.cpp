/*
 * Resolves a track once into a live target (an object, and for field tracks a component plus a
 * typed pointer into it), then moves values through it as four floats. `Find` looks up the object
 * before the component and field, because each lookup starts from the previous result. `Read` and
 * `Write` then switch on the property kind, and field tracks go on to visit the variant, whose
 * empty alternative means the component's enabled flag. `Pack` and `Unpack` must stay a matching
 * pair for the types in that variant.
 */
#include "engine/animation/animated_property.h"

#include <algorithm>

#include "engine/scene/type_info.h"

namespace engine {

namespace {

using Property = Track::Property;

// Blended flags are fractions, so a flag flips halfway: 0.49 is off and 0.5 is on.
bool AsFlag(const Vector4& value) {
    return value.x >= 0.5f;
}

template <class Value>
Vector4 Pack(const Value& value) {
    if constexpr (std::is_same_v<Value, Color>) {
        return value.ToVector();
    } else if constexpr (std::is_arithmetic_v<Value>) {
        // A number or flag fills all four components, though `Unpack` reads back just x.
        return Vector4(static_cast<float>(value));
    } else {
        Vector4 packed(0.0f);
        // Relies on the components lying next to each other in memory from x on. The rest stay 0,
        // so a `Vector2` of (3, 4) packs as (3, 4, 0, 0).
        std::copy_n(&value.x, Value::length(), &packed.x);
        return packed;
    }
}

template <class Value>
Value Unpack(const Vector4& value) {
    if constexpr (std::is_same_v<Value, Color>) {
        return {value.x, value.y, value.z, value.w};
    } else if constexpr (std::is_same_v<Value, bool>) {
        return AsFlag(value);
    } else if constexpr (std::is_same_v<Value, int>) {
        return RoundToInt(value.x);
    } else if constexpr (std::is_same_v<Value, float>) {
        return value.x;
    } else {
        return Value(value);
    }
}

/// Sets `field` to the first of the types that the declared field has.
template <class... Values>
bool FindAnyField(Component& component, std::string_view name, std::variant<std::monostate, Values*...>& field) {
    // Leaves the variant alone on a null pointer, so a failed search keeps it empty.
    const auto take = [&](auto* found) {
        if (found) {
            field = found;
        }
        return found != nullptr;
    };
    // The fold stops at the first type that matches.
    return (take(engine::FindField<Values>(component, name)) || ...);
}

// An exact path wins. Otherwise the last name alone is searched for at any depth, so
// "hips/arm/hand" can still match a "hand" elsewhere. Without a slash, `rfind` gives `npos`, and
// adding 1 wraps it to 0, which keeps the whole name.
Ref<SceneObject> FindTarget(const SceneObject& root, std::string_view path) {
    if (path.empty()) {
        return const_cast<SceneObject*>(&root);
    }
    const Ref<SceneObject> exact = root.FindChild(path);
    return exact ? exact : root.FindDescendant(path.substr(path.rfind('/') + 1));
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperty::Find(const SceneObject& root, const Track& track) {
    AnimatedProperty found;
    found._object = FindTarget(root, track.path);
    found._property = track.property;
    // Must come before `FindField`, which dereferences the object.
    if (!found._object) {
        return std::nullopt;
    }
    if (track.property == Property::Field) {
        found.FindField(track);
    }
    return found;
}

void AnimatedProperty::FindField(const Track& track) {
    _component = _object->Get(track.component);
    // The field variant stays empty here, which is how `Read` and `Write` recognise the enabled
    // flag. This test comes before the field search, so the name "enabled" is taken.
    if (_component && track.field == "enabled") {
        return;
    }
    if (!_component || !FindAnyField(*_component, track.field, _field)) {
        throw Error("{} has no {}.{} that can be animated", _object->Path(), track.component, track.field);
    }
}

Vector4 AnimatedProperty::Read() const {
    switch (_property) {
        case Property::Position:
            return Pack(_object->LocalPosition());
        case Property::Rotation: {
            const Quaternion& rotation = _object->LocalRotation();
            return {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        case Property::Scale:
            return Pack(_object->LocalScale());
        case Property::Active:
            return Pack(_object->ActiveSelf());
        case Property::Field:
            break;
    }
    return std::visit(
        [&]<class Pointer>(Pointer field) {
            if constexpr (std::is_pointer_v<Pointer>) {
                return Pack(*field);
            } else {
                return Pack(_component->Enabled());
            }
        },
        _field);
}

void AnimatedProperty::Write(const Vector4& value) const {
    SceneObject* object = _object;
    if (!object) {
        return;
    }
    switch (_property) {
        case Property::Position:
            object->SetLocalPosition(Vector3(value));
            break;
        case Property::Rotation:
            // The constructor takes w first, while the packed form holds it last, as `Read` writes
            // it.
            object->SetLocalRotation(Quaternion(value.w, value.x, value.y, value.z));
            break;
        case Property::Scale:
            object->SetLocalScale(Vector3(value));
            break;
        case Property::Active:
            object->SetActive(AsFlag(value));
            break;
        case Property::Field:
            // The component can be gone while its object lives on, and the field pointer points
            // into the component, so this check must come before any use of it.
            if (_component) {
                WriteField(value);
            }
            break;
    }
}

void AnimatedProperty::WriteField(const Vector4& packed) const {
    std::visit(
        [&]<class Pointer>(Pointer field) {
            if constexpr (std::is_pointer_v<Pointer>) {
                const auto value = Unpack<std::remove_pointer_t<Pointer>>(packed);
                // The old value is compared after the swap, so the component is notified just when
                // the number really changes and not on each step of a constant track.
                if (std::exchange(*field, value) != value) {
                    _component->OnFieldsChanged();
                }
            } else {
                _component->SetEnabled(AsFlag(packed));
            }
        },
        _field);
}

// Compares resolved targets, not paths, so two tracks that reach the same field by different paths
// are equal.
bool operator==(const AnimatedProperty& a, const AnimatedProperty& b) {
    return a._object == b._object && a._property == b._property && a._component == b._component && a._field == b._field;
}

}  // namespace engine
