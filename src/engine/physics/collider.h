#pragma once

#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class CollisionShape;
class Rigidbody;
struct Fixture;

/// A shape that rays hit and bodies run into, or as a trigger, that reports what overlaps it. It belongs to the nearest
/// `Rigidbody` on its object or above, and follows its object's pose and scale at once.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    /// Rays hit it, but it touches nothing and no trigger notices it: for the hit colliders on bones.
    bool IsQueryOnly() const { return _queryOnly; }

    /// A moving body with several solid colliders has the material of the first.
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    Ref<Rigidbody> AttachedBody() const;
    /// The object of its body, or else its own.
    SceneObject& BodyObject() const;

    /// The box around it in the world. While it is not active and enabled, an empty one at its object.
    Bounds WorldBounds() const;

    /// Lets the two pass through each other unreported, until this is called with false.
    void Ignore(Collider& other, bool ignore = true);
    /// False if either ignores the other, or the other's layer.
    bool MayTouch(const Collider& other) const;
    /// The layers whose colliders it never touches.
    LayerMask IgnoredLayers() const { return _ignoreLayers; }

protected:
    /// The shape at that scale, or none. `moving` is true if it is a solid part of a moving body.
    virtual std::unique_ptr<CollisionShape> MakeShape(const Vector3& scale, bool moving) const = 0;
    /// Once enabled, before its shape is first needed: a shape that takes long to make may be begun here.
    virtual void Foresee() {}
    /// Call when anything that the shape depends on has changed.
    void Invalidate();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void OnEnable() final;
    void OnDisable() final;
    void OnFieldsChanged() final { Invalidate(); }
    void OnPoseChanged() final;
    void OnHierarchyChanged() final;

    bool _isTrigger = false;
    bool _queryOnly = false;
    PhysicsMaterial _material;
    LayerMask _ignoreLayers;
    std::vector<Ref<Collider>> _ignored;
    std::unique_ptr<Fixture> _fixture;
};

/// The other side of a solid contact.
struct Collision {
    Ref<Collider> collider;
    /// None if the collider has no body.
    Ref<Rigidbody> body;
    /// The body's object, or else the collider's.
    Ref<SceneObject> object;
    Vector3 point{0.0f};
    /// Away from the other collider.
    Vector3 normal{0.0f};
};

}  // namespace engine
