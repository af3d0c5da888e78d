#include "engine/physics/colliders.h"

#include "engine/physics/collision_shape.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider> registered;

float Greatest(const Vector3& scale) {
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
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
    return _mesh || !renderer ? _mesh : renderer->SharedMesh();
}

std::unique_ptr<CollisionShape> MeshCollider::MakeShape(const Vector3& scale, bool moving) const {
    const Ref<Mesh> mesh = ShapedMesh();
    Ahead ahead = std::exchange(_ahead, {});
    if (ahead.shape && mesh == ahead.mesh && scale == ahead.scale && !_convex && !moving) {
        return std::move(ahead.shape);
    }
    return mesh ? CollisionShape::Mesh(mesh->Data(), scale, _convex || moving) : nullptr;
}

void MeshCollider::Foresee() {
    const Ref<Mesh> mesh = ShapedMesh();
    const Vector3 scale = Owner().WorldScale();
    const bool begun = _ahead.shape && _ahead.mesh == mesh && _ahead.scale == scale;
    if (mesh && !begun && !_convex && !AttachedBody()) {
        _ahead = {mesh, scale, CollisionShape::MeshAhead(mesh->Data(), scale)};
    }
}

}  // namespace engine
