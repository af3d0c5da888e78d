#pragma once

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

private:
    std::unique_ptr<CollisionShape> MakeShape(const Vector3& scale, bool moving) const override;

    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

/// Stays round: it grows with the greatest of its object's scales.
class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    std::unique_ptr<CollisionShape> MakeShape(const Vector3& scale, bool moving) const override;

    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };

    static void Describe(Type<CapsuleCollider>& type);

    const Vector3& Center() const { return _center; }
    float Radius() const { return _radius; }
    /// With both caps.
    float Height() const { return _height; }
    void SetShape(const Vector3& center, float radius, float height);

private:
    std::unique_ptr<CollisionShape> MakeShape(const Vector3& scale, bool moving) const override;

    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _axis = Direction::Y;
};

/// The triangles of a mesh, by default that of the object's renderer, as they were when the collider was first needed.
/// Rays hit their fronts only. Bodies meet their convex hull if `convex` is set or the collider is on a moving body.
/// A collider that is on no body when its scene or its model has been read, or when it is enabled, begins its shape
/// then, on another thread, since the tree of a large mesh takes a while to build; that shape, taken from the mesh as
/// it was then, serves the first collider of the same mesh that needs it at the same scale, such as the one that a
/// scene clones from a model's. One that none takes is let go once nothing else refers to its mesh.
class MeshCollider : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);

    void SetMesh(Mesh* mesh);

private:
    Ref<Mesh> ShapedMesh() const;
    std::unique_ptr<CollisionShape> MakeShape(const Vector3& scale, bool moving) const override;
    void Foresee() override;
    void OnSceneRead() override { Foresee(); }

    Ref<Mesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
