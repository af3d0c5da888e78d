/*
 * Assembles a finished city from a recipe and a seed. Streets, horizon, blocks and an optional
 * railway are built into one shared Site, which gathers scenery, places, solids, lamps and what
 * blocks sight. Navigation, the walk graph, the usable places and the views are then derived from
 * it, each from the results before it. Places that no vantage sees are dropped last, so the scene
 * nodes are made from the reduced list.
 */
#include "art/cities/city.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "art/cities/blocks.h"
#include "art/cities/colliders.h"
#include "art/cities/horizon.h"
#include "art/cities/railway.h"
#include "art/cities/road_graph.h"
#include "art/cities/streets.h"
#include "art/cities/walk_graph.h"
#include "art/kit/palette.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/nav_mesh_query.h"

namespace art::cities {

namespace {

constexpr float NearestTarget = 35.0f;    // metres
constexpr float FarthestTarget = 330.0f;  // metres
constexpr float WidestTurn = 65.0f;       // degrees from the way a vantage faces

// Runs after the builders, since it takes both the solids and the places from the site. Corners
// and roofs alone are given as starting points; doors are instead tested against the finished mesh
// in UsablePlaces.
engine::NavMeshData BakeNavigation(const Layout& layout, const Site& site) {
    engine::NavBakeSettings settings;
    settings.agentRadius = 0.4f;
    settings.cellSize = 0.4f;
    for (const Place& place : site.Places()) {
        if (place.kind == PlaceKind::Corner || place.kind == PlaceKind::Roof) {
            settings.reachableFrom.push_back(place.position);
        }
    }
    return engine::BakeNavMesh(WalkingTriangles(layout, site.Solids()), settings);
}

bool IsInSight(const Place& vantage, const Place& place, const Obstacles& sight) {
    const Vector3 eye = vantage.position + engine::Axis::Up * EyeHeight;
    const Vector3 offset = place.position - vantage.position;
    const float distance = engine::Magnitude(offset);
    // The distance is in three dimensions, so height counts: a place 30 m off on the plan and 40 m
    // down is 50 m away and passes. The turn is measured on the plan alone, up to 65 degrees to
    // either side, so a steep aim does not rule a place out. These tests come before the costlier
    // lines of sight.
    if (place.kind == PlaceKind::Vantage || distance < NearestTarget || distance > FarthestTarget ||
        std::abs(engine::DeltaAngle(vantage.yaw, YawOf(OnPlan(offset)))) > WidestTurn) {
        return false;
    }
    // Up crossed with the offset is level and at right angles to the line of fire, so the two
    // chest points lie 0.5 m apart as seen from the vantage. With all three lines needed, a target
    // half behind a wall does not count.
    const Vector3 shoulder = engine::Normalized(engine::Cross(engine::Axis::Up, offset)) * 0.25f;
    const Vector3 head = place.position + engine::Axis::Up * EyeHeight;
    const Vector3 chest = place.position + engine::Axis::Up * 1.25f;
    return sight.IsClear(eye, head) && sight.IsClear(eye, chest - shoulder) && sight.IsClear(eye, chest + shoulder);
}

std::vector<Place> FindCover(const View& view, const Graph& walks, const std::vector<Place>& places,
                             const Obstacles& sight) {
    const Vector3 eye = view.vantage.position + engine::Axis::Up * EyeHeight;
    const auto seen = [&](size_t node) { return std::ranges::count(view.inSight, walks[node].name, &Place::name) > 0; };
    std::vector<Place> cover;
    for (const GraphNode& node : walks) {
        // The bare line to the head decides here, without the limits of distance and turn. A
        // waypoint that is visible but too far off or too far to the side is therefore not cover.
        if (std::ranges::any_of(node.next, seen) && !sight.IsClear(eye, node.position + engine::Axis::Up * EyeHeight)) {
            // Needs a place of the node's name in the list, as the result of the search is
            // dereferenced without a check for the end.
            cover.push_back(*std::ranges::find(places, node.name, &Place::name));
        }
    }
    return cover;
}

View LookFrom(const Place& vantage, const City& city, const Obstacles& sight) {
    View view{vantage};
    std::ranges::copy_if(city.places, std::back_inserter(view.inSight),
                         [&](const Place& place) { return IsInSight(vantage, place, sight); });
    // Places at equal distance keep the order of the city's list, so the result does not vary
    // between runs.
    std::ranges::stable_sort(view.inSight, {},
                             [&](const Place& place) { return engine::Distance(place.position, vantage.position); });
    // FindCover reads `view.inSight`, so this has to follow the copy above.
    view.cover = FindCover(view, city.walks, city.places, sight);
    return view;
}

/// Leaves out what a prop stands on or cuts off.
std::vector<Place> UsablePlaces(std::vector<Place> places, const Graph& walks, const engine::NavMeshQuery& navigation) {
    // Vantages and balconies stay untested. Doors and roofs need walkable ground within 0.4 m, and
    // the other kinds need a node in the walk graph.
    std::erase_if(places, [&](const Place& place) {
        switch (place.kind) {
            case PlaceKind::Vantage:
            case PlaceKind::Balcony:
                return false;
            case PlaceKind::Door:
            case PlaceKind::Roof:
                return !navigation.NearestPoint(place.position, 0.4f);
            default:
                return std::ranges::count(walks, place.name, &GraphNode::name) == 0;
        }
    });
    // Added after the filter, so the escapes are not put to its tests.
    std::ranges::copy(FindEscapes(walks), std::back_inserter(places));
    return places;
}

/// Every object costs time when a mission loads, so doors, roofs and balconies that no vantage sees are left out.
void DropUnseenPlaces(City& city) {
    // The views hold copies of their places, so erasing from the city's list leaves them whole.
    std::set<std::string> seen;
    for (const View& view : city.views) {
        for (const Place& place : view.inSight) {
            seen.insert(place.name);
        }
    }
    std::erase_if(city.places, [&](const Place& place) {
        const bool ofBuilding =
            place.kind == PlaceKind::Door || place.kind == PlaceKind::Roof || place.kind == PlaceKind::Balcony;
        return ofBuilding && !seen.contains(place.name);
    });
}

Node PlaceNodes(const std::vector<Place>& places) {
    Node nodes{.name = "Places"};
    for (const Place& place : places) {
        nodes.Add(place.name, place.position).rotation = engine::FromEuler(0.0f, place.yaw, 0.0f);
    }
    return nodes;
}

// Each lamp gets a fan of eight triangles, coloured at the centre and black at the rim. Blending
// is additive and black adds nothing, so the light fades out towards the edge and overlapping
// pools grow brighter. The lamp's own height is dropped: pools lie at one fixed height.
Model LampLight(const std::vector<Vector3>& lamps) {
    constexpr int Corners = 8;
    constexpr float Radius = 7.5f;
    constexpr float Height = KerbHeight + 0.14f;
    const Outline rim = Ellipse(Vector2(Radius), Corners);
    MeshBuilder pools;
    for (const Vector3& lamp : lamps) {
        const auto corner = [&](Vector2 offset, const Color& color) {
            return Vertex{.position = Raised(OnPlan(lamp) + offset, Height), .color = color};
        };
        for (int i = 0; i < Corners; ++i) {
            // The remainder closes the ring: after corner 7 comes corner 0.
            pools.ShadedFace({corner({}, Rgb(0x7A5A2C)), corner(rim[(i + 1) % Corners], engine::Colors::Black),
                              corner(rim[i], engine::Colors::Black)});
        }
    }
    Model model;
    model.root.Add(
        "Pools", pools.Take(),
        {.name = "LampLight", .unlit = true, .extras = R"({"blend": "Additive", "doubleSided": true, "fog": false})"});
    return model;
}

}  // namespace

City BuildCity(const CityRecipe& recipe, uint64_t seed) {
    const Layout layout(recipe);
    Site site(recipe.name, layout.PlayArea());
    Dice dice(seed);
    City city{recipe.name, layout.PlayArea()};

    // Builders get a split, never `dice` itself, so how often one of them rolls does not disturb
    // the others.
    BuildStreets(recipe.streets, layout, site, dice.Split());
    BuildHorizon(recipe, layout, site, dice.Split());
    for (const Block& block : layout.Blocks()) {
        BuildBlock(recipe, layout, block, site, dice.Split());
        if (block.inPlay && block.recipe.use != Use::Water) {
            MarkWalks(block, site);
        }
    }
    // Takes its split last, so a recipe with a railway and one without give the other builders the
    // same splits.
    if (recipe.railway) {
        city.track = BuildRailway(*recipe.railway, layout, site, dice.Split());
    }

    city.navigation = BakeNavigation(layout, site);
    const engine::NavMeshQuery navigation(city.navigation);
    city.roads = BuildRoadGraph(layout);
    city.walks = BuildWalkGraph(site.Places(), layout, navigation);
    city.places = UsablePlaces(site.Places(), city.walks, navigation);
    for (const Place& place : city.places) {
        if (place.kind == PlaceKind::Vantage) {
            city.views.push_back(LookFrom(place, city, site.Sight()));
        }
    }
    // Must follow the views, which decide what is seen, and precede PlaceNodes, which would
    // otherwise make nodes for the dropped places.
    DropUnseenPlaces(city);

    city.model.root.children = {site.Scenery(), BuildColliders(layout, site.Solids()), PlaceNodes(city.places)};
    city.lampLight = LampLight(site.Lamps());
    return city;
}

}  // namespace art::cities
