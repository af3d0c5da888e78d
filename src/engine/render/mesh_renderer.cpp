/*
 * Supplies meshes and their world bounds for drawing, either stiff or bent by joints. The stiff
 * path hands out the mesh itself with its object's matrix; the bent one writes vertices that are
 * already in world space into the caller's scratch mesh and returns an empty geometry. `CanPose`
 * picks the path on each call, for bounds and geometry alike.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/lanes.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<MeshRenderer, SkinnedMeshRenderer> registered;

/// How much further from the first joint a limb may reach than any does in the bind pose: arms go up.
constexpr float ReachMargin = 1.4f;

void Move(Vertex& vertex, const Columns4& matrix) {
    vertex.position = FirstThree(matrix.Point(vertex.position));
    vertex.normal = FirstThree(matrix.Direction(vertex.normal));
}

}  // namespace

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::_mesh);
}

// The test against `_meshCopy` keeps a second call from copying again, while a mesh set in between
// is copied anew. Without a mesh it gives null.
const Ref<Mesh>& MeshRenderer::OwnMesh() {
    if (_mesh && _mesh != _meshCopy) {
        _meshCopy = Assets::Create<Mesh>(_mesh->Data());
        _meshCopy->SetName(_mesh->Name() + " (Copy)");
        _mesh = _meshCopy;
    }
    return _mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    return (_mesh ? _mesh->Bounds() : Bounds{}).Transformed(Owner().LocalToWorld());
}

Renderer::Geometry MeshRenderer::BuildGeometry(const View&, MeshData&) {
    return {_mesh, Owner().LocalToWorld()};
}

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>();
    type.Field("joints", &SkinnedMeshRenderer::_joints);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!CanPose()) {
        return MeshRenderer::WorldBounds();
    }
    const Matrix4& joint = _joints.front()->LocalToWorld();
    if (_localBounds) {
        return _localBounds->Transformed(joint);
    }
    const Bounds rest = SharedMesh()->Bounds().Transformed(joint * SharedMesh()->Data().bindPoses.front());
    const Vector3 center(joint[3]);
    // The farthest corner of the rest box, measured from the joint, sets the reach on every axis,
    // so turning about the joint stays inside. A corner at (0.5, 2, 0.5) is 2.12 away and gives
    // 2.97.
    return {center, Vector3(Magnitude(glm::abs(rest.center - center) + rest.extents) * ReachMargin)};
}

// Posing here costs less than in a vertex shader, where a software rasteriser fetches joints one number at a time.
Renderer::Geometry SkinnedMeshRenderer::BuildGeometry(const View& view, MeshData& scratch) {
    if (!CanPose()) {
        return MeshRenderer::BuildGeometry(view, scratch);
    }
    const MeshData& rest = SharedMesh()->Data();
    std::vector<Columns4> joints(rest.bindPoses.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        joints[i] = Columns4::Of(_joints[i]->LocalToWorld() * rest.bindPoses[i]);
    }
    scratch.vertices = rest.vertices;
    scratch.indices = rest.indices;
    scratch.parts = rest.parts;
    for (size_t i = 0; i < rest.skin.size(); ++i) {
        const VertexSkin& skin = rest.skin[i];
        if (skin.firstWeight == 1.0f || _quality < 2) {
            // With a quality of 1, a first weight of 0.3 takes the second joint, and a tie at 0.5
            // takes the first.
            Move(scratch.vertices[i], joints[skin.joints[skin.firstWeight >= 0.5f ? 0 : 1]]);
        } else {
            Move(scratch.vertices[i],
                 Columns4::Blend(joints[skin.joints[0]], joints[skin.joints[1]], skin.firstWeight));
        }
    }
    return {};
}

int SkinnedMeshRenderer::BindToSkeleton(const SceneObject& skeleton) {
    int moved = 0;
    for (Ref<SceneObject>& joint : _joints) {
        if (!joint) {
            continue;
        }
        // A joint that is already the match is not counted.
        if (const Ref<SceneObject> match = skeleton.FindDescendant(joint->Name()); match && match != joint) {
            joint = match;
            ++moved;
        }
    }
    return moved;
}

// A true result also promises at least one joint and one bind pose, which the callers' `front()`
// relies on. A null joint fails it even beyond those the mesh needs.
bool SkinnedMeshRenderer::CanPose() const {
    const size_t needed = SharedMesh() ? SharedMesh()->Data().bindPoses.size() : 0;
    return needed > 0 && _joints.size() >= needed &&
           std::ranges::all_of(_joints, [](const Ref<SceneObject>& joint) { return joint != nullptr; });
}

}  // namespace engine
