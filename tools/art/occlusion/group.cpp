// Bakes which chunks of a city can be seen from around each vantage. Only chunks that cast no shadow may be hidden, and
// every cell without a vantage sees everything, so a camera that flies off never misses anything.

#include "art/driver/group.h"

#include <map>
#include <set>

#include "art/city_pictures/location.h"
#include "art/driver/recipe_values.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"

namespace art::cities {
namespace {

using engine::Json;
using engine::JsonReader;

// A chunk's place in the list made by ChunksOf is its id in the baked lists.
struct Chunk {
    std::string name;
    std::vector<Vector3> probes;   // tried from all over a cell
    std::vector<Vector3> corners;  // tried from a vantage itself, which may see one through a narrow gap
};

/// Points all over the triangles, `spacing` apart, each lifted by `margin` so that a near miss counts as seen.
std::vector<Vector3> ProbesOf(const engine::MeshRenderer& renderer, float spacing, float margin) {
    const engine::MeshData& mesh = renderer.SharedMesh()->Data();
    // Cubes of side `spacing` that already hold a probe. Neighbouring triangles share edges, and
    // this keeps their probes from piling up.
    std::set<std::array<int, 3>> taken;
    std::vector<Vector3> probes;
    for (size_t index = 0; index < mesh.indices.size(); ++index) {
        // The next corner of the same triangle, wrapping at its third: 3 leads to 4, 4 to 5 and 5
        // back to 3.
        const size_t following = index % 3 == 2 ? index - 2 : index + 1;
        const engine::Vertex& from = mesh.vertices[mesh.indices[index]];
        const Vector3 to = mesh.vertices[mesh.indices[following]].position;
        // Starts at 0, so even an edge shorter than `spacing` offers its first corner. `spacing`
        // must be above 0 or the walk would not end; the recipe's lower limit of 0.5 ensures that.
        for (float along = 0; along <= engine::Distance(from.position, to); along += spacing) {
            const Vector3 onEdge = engine::MoveTowards(from.position, to, along);
            // The lift is applied in the renderer's own space, before its transform, whereas the
            // cubes are counted in the space after it.
            const Vector3 probe = renderer.Owner().TransformPoint(onEdge + (from.normal + engine::Axis::Up) * margin);
            const glm::ivec3 slot = glm::floor(probe / spacing);
            if (taken.insert({slot.x, slot.y, slot.z}).second) {
                probes.push_back(probe);
            }
        }
    }
    return probes;
}

// Vertices that share a position but differ in other data yield one corner. Unlike the probes,
// corners are not lifted.
std::vector<Vector3> CornersOf(const engine::MeshRenderer& renderer) {
    std::set<std::array<float, 3>> taken;
    std::vector<Vector3> corners;
    for (const engine::Vertex& vertex : renderer.SharedMesh()->Data().vertices) {
        if (taken.insert({vertex.position.x, vertex.position.y, vertex.position.z}).second) {
            corners.push_back(renderer.Owner().TransformPoint(vertex.position));
        }
    }
    return corners;
}

std::vector<Chunk> ChunksOf(const JsonReader& recipe) {
    const float spacing = ReadFloat(recipe["spacing"], 0.5f, 10);
    const float margin = ReadFloat(recipe["margin"], 0, 10);
    std::vector<Chunk> chunks;
    for (const JsonReader& kind : recipe["chunks"].Elements()) {
        for (const engine::MeshRenderer* renderer : engine::Scenes::FindAll<engine::MeshRenderer>()) {
            // The added space makes the kind a whole word: "Road" matches "Road 3" but not
            // "Roadside 3".
            if (renderer->Name().starts_with(kind.String() + " ") && !renderer->CastsShadow()) {
                chunks.push_back({renderer->Name(), ProbesOf(*renderer, spacing, margin), CornersOf(*renderer)});
            }
        }
    }
    return chunks;
}

/// A lattice over the cell, from the height of the vantage's eye upwards.
std::vector<Vector3> EyesIn(const Vector3& middle, float cellSize, const Vector3& vantageEye) {
    // The vantage itself and two layers of nine points, 19 eyes in all. A cell 10 wide with its
    // middle at x = 30 is tried at 25, 30 and 35, so the layers reach its faces.
    std::vector<Vector3> eyes{vantageEye};
    for (const float y : {middle.y + cellSize / 2, vantageEye.y}) {
        for (const float x : {-0.5f, 0.0f, 0.5f}) {
            for (const float z : {-0.5f, 0.0f, 0.5f}) {
                eyes.emplace_back(middle.x + x * cellSize, y, middle.z + z * cellSize);
            }
        }
    }
    return eyes;
}

// A probe is seen when the ray hits nothing over the distance to it. The search stops at the first
// clear pair, and an empty list on either side counts as not seen.
bool IsAnySeen(const std::vector<Vector3>& probes, const std::vector<Vector3>& eyes) {
    return std::ranges::any_of(eyes, [&](const Vector3& eye) {
        return std::ranges::any_of(probes, [&](const Vector3& probe) {
            return !engine::Physics::Raycast({eye, engine::Normalized(probe - eye)}, engine::Distance(eye, probe));
        });
    });
}

/// The object that carries the baked lists. Its grid holds the vantages and one more cell on every side.
Json Bake(const Location& location, const JsonReader& recipe) {
    recipe.AllowOnly({"cellSize", "chunks", "spacing", "margin"});
    const float cellSize = ReadFloat(recipe["cellSize"], 8, 100);
    const std::vector<Chunk> chunks = ChunksOf(recipe);

    std::vector<Vector3> vantages;
    // Starting from opposite infinities lets the first vantage set both bounds.
    Vector3 least(engine::Infinity);
    Vector3 most(-engine::Infinity);
    for (const JsonReader& vantage : location.Data()["vantages"].Members()) {
        vantages.push_back(location.ViewFrom(vantage.Name()).eye);
        least = glm::min(least, vantages.back());
        most = glm::max(most, vantages.back());
    }
    // Cells are centred on whole multiples of the cell size from the origin, since cellAt rounds
    // to the nearest. The lowest vantage on each axis therefore falls in cell 1, leaving cell 0
    // spare.
    const Vector3 origin = least - cellSize;
    const auto cellAt = [&](const Vector3& point) { return glm::ivec3(glm::roundEven((point - origin) / cellSize)); };
    // One more turns the highest index into a count, and another adds the spare cell at the far
    // side. With cells of 20 and vantages from 0 to 40, the origin is -20, the highest index 3 and
    // the size 5.
    const glm::ivec3 size = cellAt(most) + 2;

    // Vantages that share a cell pool their eyes, so a chunk is hidden there only if it is unseen
    // from all of them.
    std::map<int, std::vector<Vector3>> eyesByCell;
    std::map<int, std::vector<Vector3>> vantagesByCell;
    for (const Vector3& eye : vantages) {
        const glm::ivec3 cell = cellAt(eye);
        // x runs fastest, then z, then y. In a grid of 5 by 4 by 6 (x, y, z), cell (1, 2, 3) has
        // index 1 + (3 + 2 * 6) * 5 = 76.
        const int index = cell.x + (cell.z + cell.y * size.z) * size.x;
        std::ranges::copy(EyesIn(origin + Vector3(cell) * cellSize, cellSize, eye),
                          std::back_inserter(eyesByCell[index]));
        vantagesByCell[index].push_back(eye);
    }

    Json::Array renderers;
    Json::Array everything;
    for (const Chunk& chunk : chunks) {
        // The id is the size before the renderer is added, so this line must come first.
        everything.emplace_back(static_cast<int>(renderers.size()));
        renderers.emplace_back("../Scenery/" + chunk.name);
    }
    Json::Array cells(size.x * size.y * size.z, Json::Object{{"HasRef", true}});
    // The first cell can carry the full list because no vantage falls in it: each has an index of
    // at least 1 on every axis.
    cells.front() = Json::Object{{"VisibleList", everything}};
    for (const auto& [index, eyes] : eyesByCell) {
        Json::Array hidden;
        for (int id = 0; id < std::ssize(chunks); ++id) {
            // Hiding takes both tests: no probe seen from the pooled eyes, and no corner seen from
            // the vantages themselves.
            if (!IsAnySeen(chunks[id].probes, eyes) && !IsAnySeen(chunks[id].corners, vantagesByCell[index])) {
                hidden.emplace_back(id);
            }
        }
        cells[index].Set("InvisibleList", hidden);
    }

    const Json::Object occ = {{"cellSize", cellSize},
                              {"grid", Json::Object{{"Width", size.x}, {"Length", size.z}, {"Height", size.y}}},
                              {"renderers", renderers},
                              {"cells", cells}};
    // The object stands at the origin, which is the middle of the first cell and not its corner.
    return Json::Object{{"name", "Occlusion"},
                        {"position", Json::Array{origin.x, origin.y, origin.z}},
                        {"components", Json::Object{{"Occ", occ}}}};
}

// Each city gets a second template that builds on its own and adds the baked object as a child.
const Group Occlusion("occlusion", [](Job& job) {
    for (const Recipe& city : job.ReadRecipes()) {
        const Location location(city.name);
        job.WriteJson("templates/cities/" + city.name + "Occluded.json",
                      Json::Object{{"name", city.name},
                                   {"template", "cities/" + city.name},
                                   {"children", Json::Array{Bake(location, city.json)}}});
    }
});

}  // namespace
}  // namespace art::cities
