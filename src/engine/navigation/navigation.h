#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/navigation/nav_mesh_query.h"
#include "engine/scene/component.h"

namespace engine {

/// Walkable ground, read from `navigation/<name>.nav`.
class NavMesh : public Asset {
public:
    static void Describe(Type<NavMesh>& type);

    const NavMeshQuery& Query() const { return *_query; }

private:
    void Read(const AssetFile& file) override;

    std::optional<NavMeshQuery> _query;
};

/// Offers a navigation mesh to `Navigation` while it is enabled. The mesh is in world space, wherever the object is.
class NavMeshSurface : public Component {
public:
    static void Describe(Type<NavMeshSurface>& type);

    const NavMesh& Mesh() const { return *_mesh; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<NavMesh> _mesh;
};

/// Queries over the enabled surfaces; see `NavMeshQuery`. With no surface, they give none.
namespace Navigation {

/// A path never leads from one surface to another.
std::optional<NavPath> FindPath(const Vector3& from, const Vector3& to);
std::optional<Vector3> NearestPoint(const Vector3& position, float maxDistance);

}  // namespace Navigation
}  // namespace engine
