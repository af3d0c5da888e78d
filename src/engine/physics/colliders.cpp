/*
 * Turns the fields of each kind of collider into a collision shape at its object's scale. Setters
 * store the new value and then invalidate, so that the shape is made again from it. Mesh colliders
 * also share a list of shapes begun ahead: `Foresee` adds to it and `MakeShape` takes from it, or
 * builds a shape on the spot if none fits.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collision_shape.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider> registered;

float Greatest(const Vector3& scale) {
    // Mirrored objects have negative scales, so signs are dropped: (-3, 1, 2) gives 3.
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

/// A mesh's shape whose tree is being built on another thread, from the data that the mesh had then.
struct Begun {
    Ref<Mesh> mesh;
    // The mesh's count when the shape was begun; a different count now means that the shape is out
    // of date.
    uint64_t dataCount = 0;
    Vector3 scale{0.0f};
    std::unique_ptr<CollisionShape> shape;
};

/// Shared by all colliders, so that a shape begun by a model's collider as the model is read goes to the collider that
/// a scene clones from it. Each is kept until a collider of its mesh and scale takes it, its mesh has been given other
/// data, or nothing else refers to its mesh, which it then no longer keeps loaded.
std::vector<Begun>& BegunShapes() {
    static std::vector<Begun> begun;
    std::erase_if(begun, [](const Begun& shape) {
        // A count of one is the list's own reference. Callers hold a `Ref` to the mesh they look
        // for, so its entry is not dropped for this reason during their search. Dropping an entry
        // whose tree is still being built waits for that thread.
        return !shape.mesh || shape.mesh->DataCount() != shape.dataCount || shape.mesh->ReferenceCount() <= 1;
    });
    return begun;
}

std::vector<Begun>::iterator FindBegun(std::vector<Begun>& begun, const Ref<Mesh>& mesh, const Vector3& scale) {
    return std::ranges::find_if(begun, [&](const Begun& shape) { return shape.mesh == mesh && shape.scale == scale; });
}

}  // namespace

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &BoxCollider::_center);
    type.Field("size", &BoxCollider::_size);
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    Invalidate();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    Invalidate();
}

std::unique_ptr<CollisionShape> BoxCollider::MakeShape(const Vector3& scale, bool) const {
    return CollisionShape::Box(_center * scale, _size * scale);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &SphereCollider::_center);
    type.Field("radius", &SphereCollider::_radius);
}

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    Invalidate();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Invalidate();
}

std::unique_ptr<CollisionShape> SphereCollider::MakeShape(const Vector3& scale, bool) const {
    // A height of zero leaves no straight part between the caps, so this comes out as a sphere.
    return CollisionShape::Capsule(_center * scale, Axis::Up, _radius * Greatest(scale), 0.0f);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &CapsuleCollider::_center);
    type.Field("radius", &CapsuleCollider::_radius);
    type.Field("height", &CapsuleCollider::_height);
    type.Field("axis", &CapsuleCollider::_axis);
}

void CapsuleCollider::SetShape(const Vector3& center, float radius, float height) {
    _center = center;
    _radius = radius;
    _height = height;
    Invalidate();
}

std::unique_ptr<CollisionShape> CapsuleCollider::MakeShape(const Vector3& scale, bool) const {
    Vector3 axis(0.0f);
    axis[static_cast<int>(_axis)] = 1.0f;
    // The radius follows the greater scale across the axis and the height the scale along it. With
    // scale (1, 2, 3) and the axis along y, the radius is multiplied by 3 and the height by 2.
    return CollisionShape::Capsule(_center * scale, axis, _radius * Greatest(scale * (1.0f - axis)),
                                   _height * Greatest(scale * axis));
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Base<Collider>();
    type.Field("mesh", &MeshCollider::_mesh);
    type.Field("convex", &MeshCollider::_convex);
}

void MeshCollider::SetMesh(Mesh* mesh) {
    _mesh = mesh;
    Invalidate();
}

Ref<Mesh> MeshCollider::ShapedMesh() const {
    const Ref<MeshRenderer> renderer = Get<MeshRenderer>();
    // A mesh set on the collider wins over the renderer's; with neither, the result is null and no
    // shape is made.
    return _mesh || !renderer ? _mesh : renderer->SharedMesh();
}

std::unique_ptr<CollisionShape> MeshCollider::MakeShape(const Vector3& scale, bool moving) const {
    const Ref<Mesh> mesh = ShapedMesh();
    if (!mesh) {
        return nullptr;
    }
    std::vector<Begun>& begun = BegunShapes();
    // Shapes begun ahead have no hull, so a convex or moving collider cannot use one and leaves it
    // for another.
    if (const auto found = FindBegun(begun, mesh, scale); found != begun.end() && !_convex && !moving) {
        std::unique_ptr<CollisionShape> shape = std::move(found->shape);
        // Each shape has a single owner, so its entry goes as it is taken, and a second collider
        // of this mesh builds its own.
        begun.erase(found);
        return shape;
    }
    return CollisionShape::Mesh(mesh->Data(), scale, _convex || moving);
}

void MeshCollider::Foresee() {
    const Ref<Mesh> mesh = ShapedMesh();
    const Vector3 scale = Owner().WorldScale();
    std::vector<Begun>& begun = BegunShapes();
    // A collider on a body may need the hull instead, so nothing is begun for it. An equal entry
    // already waiting is not begun twice.
    if (mesh && !_convex && !AttachedBody() && FindBegun(begun, mesh, scale) == begun.end()) {
        begun.push_back({mesh, mesh->DataCount(), scale, CollisionShape::MeshAhead(mesh->Data(), scale)});
    }
}

}  // namespace engine
