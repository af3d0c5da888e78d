/*
 * Lays waypoints round and inside the blocks of a city and joins them into the graph that people
 * walk. Marking only adds places to a site; the graph is built from a finished list of places,
 * because every link is tested against the layout and the navigation mesh. Nodes refer to each
 * other by index, so whatever drops nodes must renumber the links. The escapes are picked from the
 * finished graph and thus lie on it.
 */
#include "art/cities/walk_graph.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/navigation/nav_mesh_query.h"

namespace art::cities {

namespace {

constexpr float WalkInset = 2.5f;     // from the kerb, clear of the street furniture
constexpr float WalkSpacing = 13.0f;  // so that nobody on a pavement is over 10 m from a waypoint
constexpr float SpotSpacing = 9.5f;
// More than the diagonal of a square of SpotSpacing, about 13.4 m, so that neighbouring spots can
// link diagonally too.
constexpr float LongestLink = 17.5f;
// Serves both as the reach when looking for the mesh near a place and as how far a path may stray
// sideways.
constexpr float MeshTolerance = 0.3f;

bool IsWaypoint(const Place& place) {
    return place.kind == PlaceKind::Corner || place.kind == PlaceKind::Walk || place.kind == PlaceKind::Spot;
}

// Runs the cheap tests of distance and ground first, since the search for a path is the costly one
// and BuildWalkGraph asks about every pair.
bool CanLink(const Place& one, const Place& other, const Layout& layout, const engine::NavMeshQuery& navigation) {
    const Vector2 step = glm::abs(OnPlan(other.position - one.position));
    if (engine::Magnitude(step) > LongestLink) {
        return false;
    }
    if (layout.CoverAt(OnPlan(one.position + other.position) / 2.0f) != Cover::Paving) {
        const bool fromCorner = one.kind == PlaceKind::Corner || other.kind == PlaceKind::Corner;
        // A way over anything but paving must run nearly along one axis: a step of (10, 1) passes,
        // while (10, 4) is refused as a slanting crossing.
        if (!fromCorner || std::min(step.x, step.y) > WalkInset) {
            return false;
        }
    }
    const auto path = navigation.FindPath(one.position, other.position);
    if (!path || !path->complete) {
        return false;
    }
    // People steer straight at a waypoint, so the path may not bend round anything.
    const Vector2 direction = engine::Normalized(OnPlan(other.position - one.position));
    // A unit vector at right angles to the way, so that the dot product below is a corner's
    // sideways distance from the straight line. Heights play no part.
    const Vector2 across(direction.y, -direction.x);
    return std::ranges::all_of(path->corners, [&](const Vector3& corner) {
        return std::abs(engine::Dot(OnPlan(corner - one.position), across)) < MeshTolerance;
    });
}

// Searches breadth first, with the result doubling as the queue: the loop runs on while it grows.
// The caller keeps `seen` from call to call, so no node lands in two parts.
std::vector<size_t> ReachableFrom(const Graph& graph, size_t start, std::vector<bool>& seen) {
    std::vector<size_t> reached = {start};
    seen[start] = true;
    for (size_t i = 0; i < reached.size(); ++i) {
        for (const size_t next : graph[reached[i]].next) {
            if (!seen[next]) {
                seen[next] = true;
                reached.push_back(next);
            }
        }
    }
    return reached;
}

Graph LargestPart(const Graph& graph) {
    std::vector<bool> seen(graph.size());
    std::vector<size_t> largest;
    for (size_t start = 0; start < graph.size(); ++start) {
        if (!seen[start]) {
            const std::vector<size_t> part = ReachableFrom(graph, start, seen);
            // Only a strictly larger part replaces the current one, so the first of equals wins.
            largest = part.size() > largest.size() ? part : largest;
        }
    }
    // Keeps the nodes in their old order, and the binary search below depends on it.
    std::ranges::sort(largest);
    Graph part;
    for (const size_t index : largest) {
        part.push_back(graph[index]);
        for (size_t& next : part.back().next) {
            // An old index becomes its rank among those kept: with 1, 4 and 6 kept, a link to 4
            // becomes 1. Links run both ways, so each neighbour is in the same part and is found.
            next = std::ranges::lower_bound(largest, next) - largest.begin();
        }
    }
    return part;
}

}  // namespace

void MarkWalks(const Block& block, Site& site) {
    constexpr std::array Corners = {"SW", "SE", "NE", "NW"};  // at the left end of each side
    const std::string& name = block.recipe.name;
    for (const Side side : AllSides) {
        const Edge edge(Shrunk(block.area, WalkInset), side, KerbHeight);
        site.Mark({name + "_Corner" + Corners[static_cast<size_t>(side)], PlaceKind::Corner, edge.start, edge.Yaw()});
        const int steps = PiecesIn(edge.length, WalkSpacing);
        // Begins at 1 and stops short of the last step, as corners already mark both ends. Three
        // steps on a side of 39 m give walks at 13 and 26 m.
        for (int i = 1; i < steps; ++i) {
            site.Mark(name, PlaceKind::Walk, edge.At(edge.length * static_cast<float>(i) / static_cast<float>(steps)),
                      edge.Yaw());
        }
    }
    const Rect inner = Shrunk(block.area, PavementWidth);
    if (block.recipe.use == Use::Buildings || std::min(inner.width, inner.height) < SpotSpacing) {
        return;
    }
    const glm::ivec2 count(PiecesIn(inner.width, SpotSpacing), PiecesIn(inner.height, SpotSpacing));
    for (int i = 0; i < count.x * count.y; ++i) {
        // Centres each spot in its cell. With 3 by 2 cells, i = 4 is column 1 of row 1, at the
        // fractions 0.5 and 0.75.
        const Vector2 fraction = (Vector2(i % count.x, i / count.x) + 0.5f) / Vector2(count);
        site.Mark(name, PlaceKind::Spot, Raised(inner.Min() + inner.Size() * fraction, KerbHeight), 180.0f);
    }
}

Graph BuildWalkGraph(const std::vector<Place>& places, const Layout& layout, const engine::NavMeshQuery& navigation) {
    std::vector<const Place*> waypoints;
    Graph graph;
    for (const Place& place : places) {
        if (IsWaypoint(place) && navigation.NearestPoint(place.position, MeshTolerance)) {
            // Grows in step with the graph, so that one index serves both.
            waypoints.push_back(&place);
            graph.push_back({place.name, place.position});
        }
    }
    for (size_t one = 0; one < graph.size(); ++one) {
        for (size_t other = one + 1; other < graph.size(); ++other) {
            if (CanLink(*waypoints[one], *waypoints[other], layout, navigation)) {
                graph[one].next.push_back(other);
                graph[other].next.push_back(one);
            }
        }
    }
    return LargestPart(graph);
}

std::vector<Place> FindEscapes(const Graph& walks) {
    constexpr std::array Directions = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    constexpr float FarOut = 300.0f;  // metres
    std::vector<Place> escapes;
    // Without nodes there is no nearest one to dereference, hence no escapes. Otherwise one node
    // may serve several directions.
    for (size_t i = 0; i < Directions.size() && !walks.empty(); ++i) {
        const float yaw = 45.0f * static_cast<float>(i);
        const Vector3 beyond = engine::FromEuler(0.0f, yaw, 0.0f) * engine::Axis::Forward * FarOut;
        const auto nearest = std::ranges::min_element(
            walks, {}, [&](const GraphNode& node) { return engine::Distance(node.position, beyond); });
        escapes.push_back({std::string("Escape") + Directions[i], PlaceKind::Escape, nearest->position, yaw});
    }
    return escapes;
}

}  // namespace art::cities
