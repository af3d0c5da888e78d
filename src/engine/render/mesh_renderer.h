#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Draws a mesh at its object's pose. Without a mesh it draws nothing.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    /// Changing a shared mesh changes all that use it.
    const Ref<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) { _mesh = std::move(mesh); }
    /// As the shared one, but first replaced with a copy for this renderer alone, once.
    const Ref<Mesh>& OwnMesh();

    Bounds WorldBounds() const override;
    Geometry BuildGeometry(const View& view, MeshData& scratch) override;

private:
    Ref<Mesh> _mesh;
    Ref<Mesh> _meshCopy;
};

/// Draws a mesh that follows joints. Its own object's pose does not matter. With too few joints for the mesh, or one
/// that is gone, it draws the mesh unposed.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    /// In the order of the mesh's bind poses. The first should be the root of the others.
    const std::vector<Ref<SceneObject>>& Joints() const { return _joints; }
    void SetJoints(std::vector<Ref<SceneObject>> joints) { _joints = std::move(joints); }

    /// Loose: it holds any pose that keeps the limbs attached.
    Bounds WorldBounds() const override;
    Geometry BuildGeometry(const View& view, MeshData& scratch) override;

private:
    bool CanPose() const;

    std::vector<Ref<SceneObject>> _joints;
};

}  // namespace engine
