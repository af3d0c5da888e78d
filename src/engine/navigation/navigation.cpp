/*
 * Connects baked meshes to the scene. A mesh asset decodes its file into a query object, and
 * enabled surfaces stand in one shared list, in the order in which they were enabled. The free
 * functions walk that list and put the question to each surface's mesh.
 */
#include "engine/navigation/navigation.h"

#include "engine/scene/system.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<NavMesh, NavMeshSurface> registered;

// Holds bare pointers, so a surface must be taken out, as OnDisable does, before it is destroyed.
struct EnabledSurfaces : System {
    std::vector<const NavMeshSurface*> list;
};

std::vector<const NavMeshSurface*>& Surfaces() {
    return System::Get<EnabledSurfaces>().list;
}

}  // namespace

void NavMesh::Describe(Type<NavMesh>& type) {
    type.Files("navigation", {".nav"});
}

void NavMesh::Read(const AssetFile& file) {
    try {
        // Decoding and building the query can both throw; neither knows the file, so its path is
        // added below.
        _query.emplace(NavMeshData::Decode(file.bytes));
    } catch (const Error& error) {
        throw Error("{}: {}", file.path, error.what());
    }
}

void NavMeshSurface::Describe(Type<NavMeshSurface>& type) {
    type.CreationOrder(-1);  // Scripts look for paths in their create steps.
    type.Field("mesh", &NavMeshSurface::_mesh).Required();
}

void NavMeshSurface::OnEnable() {
    Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Surfaces(), this);
}

std::optional<NavPath> Navigation::FindPath(const Vector3& from, const Vector3& to) {
    // The first surface to give a path wins, even if that path is incomplete.
    for (const NavMeshSurface* surface : Surfaces()) {
        if (std::optional<NavPath> path = surface->Mesh().Query().FindPath(from, to)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<Vector3> Navigation::NearestPoint(const Vector3& position, float maxDistance) {
    std::optional<Vector3> nearest;
    for (const NavMeshSurface* surface : Surfaces()) {
        if (const std::optional<Vector3> point = surface->Mesh().Query().NearestPoint(position, maxDistance)) {
            nearest = point;
            // Later surfaces must come at least as near: after a hit at 4 m, a search that began
            // with 10 m goes on with 4.
            maxDistance = Distance(position, *point);
        }
    }
    return nearest;
}

}  // namespace engine
