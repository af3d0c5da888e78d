#pragma once

#include <algorithm>
#include <optional>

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
    /// Moves each joint onto the object of the same name below `skeleton`, so that a piece cloned onto a body follows
    /// that body's pose. A joint whose name `skeleton` lacks stays as it is. Gives how many were moved.
    int BindToSkeleton(const SceneObject& skeleton);

    /// The most joints that move one vertex: 1 takes only the stronger of a vertex's two, 2 or more blends them.
    int Quality() const { return _quality; }
    void SetQuality(int bonesPerVertex) { _quality = std::max(bonesPerVertex, 1); }

    /// Bounds in the space of the first joint, in place of the loose ones; none goes back to those.
    const std::optional<Bounds>& LocalBounds() const { return _localBounds; }
    void SetLocalBounds(std::optional<Bounds> bounds) { _localBounds = bounds; }

    /// Loose: it holds any pose that keeps the limbs attached.
    Bounds WorldBounds() const override;
    Geometry BuildGeometry(const View& view, MeshData& scratch) override;

private:
    bool CanPose() const;

    std::vector<Ref<SceneObject>> _joints;
    int _quality = 4;
    std::optional<Bounds> _localBounds;
};

}  // namespace engine
