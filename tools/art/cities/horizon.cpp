/*
 * Fills the space between the town's outer edge and the end of the world with ground, water,
 * towers, street ends and hills. BuildHorizon runs the steps in turn and splits the dice for each
 * one that draws, so changing their order changes what each of them gets. Beyond the outskirts
 * Layout::CoverAt answers for the nearest edge tile, and the steps rely on this to tell land from
 * sea.
 */
#include "art/cities/horizon.h"

#include <array>
#include <cmath>

#include <glm/gtx/component_wise.hpp>

#include "art/cities/building.h"
#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr float WorldRadius = 1400.0f;  // metres; fog has hidden the ground by then

Vector2 Heading(float degrees) {
    return {std::sin(degrees * engine::DegToRad), std::cos(degrees * engine::DegToRad)};
}

bool IsOnLand(const Rect& area, const Layout& layout) {
    return layout.CoverAt(area.Min()) != Cover::Water && layout.CoverAt(area.Max()) != Cover::Water;
}

/// The borders along one axis at which land may turn to water, from one end of the world to the other.
std::vector<float> Borders(const Layout& layout, int axis) {
    std::vector<float> borders = {-WorldRadius, layout.WholeArea().Min()[axis]};
    const glm::ivec2 last = layout.TileCount() - 1;
    const auto shore = [&](int index) {
        glm::ivec2 near(0);
        glm::ivec2 far = last;
        near[axis] = far[axis] = index;
        return std::pair(layout.CoverAt(near) == Cover::Water, layout.CoverAt(far) == Cover::Water);
    };
    for (int index = 1; index <= last[axis]; ++index) {
        // The outside takes its cover from the town's edge tiles, so a cut is needed wherever
        // either edge changes between land and water. One list serves both edges: if tile 5 is the
        // first water tile on just one of them, its near side still becomes a border.
        if (shore(index) != shore(index - 1)) {
            glm::ivec2 tile(0);
            tile[axis] = index;
            borders.push_back(layout.TileArea(tile).Min()[axis]);
        }
    }
    borders.insert(borders.end(), {layout.WholeArea().Max()[axis], WorldRadius});
    return borders;
}

void LayLandAndSea(const HorizonRecipe& recipe, const Layout& layout, Site& site) {
    const std::vector<float> xs = Borders(layout, 0);
    const std::vector<float> zs = Borders(layout, 1);
    for (size_t z = 1; z < zs.size(); ++z) {
        for (size_t x = 1; x < xs.size(); ++x) {
            const Rect area = Rect::FromMinMax({xs[x - 1], zs[z - 1]}, {xs[x], zs[z]});
            // The town's own edges are among the borders, so no rectangle straddles them and its
            // middle speaks for the whole. The same holds for land and water below.
            if (layout.WholeArea().Contains(area.Center())) {
                continue;
            }
            if (layout.CoverAt(area.Center()) == Cover::Water) {
                site.Draw(Layer::Backdrop, Floor(area, WaterLevel, engine::Colors::White), Site::Water);
                continue;
            }
            MeshBuilder land;
            land.Add(Floor(area, 0.0f, recipe.land));
            // WaterLevel is below 0. If it were -1, this box would be centred at -1 and 2 high, so
            // its walls would run from the land's edge at 0 down to -2, with no gap above the
            // water.
            land.Paint(Shade(recipe.land, 0.7f))
                .Box(Raised(area.Center(), WaterLevel), Raised(area.Size(), -2.0f * WaterLevel), Sides::Walls);
            site.Draw(Layer::Backdrop, land.Built());
        }
    }
}

/// Puts a building across the far end of every road, so that no street looks out on empty land.
void CloseStreets(const CityRecipe& city, const Layout& layout, Site& site, Dice dice) {
    constexpr float Width = 38.0f;
    constexpr float Depth = 14.0f;
    for (const glm::ivec2 tile : layout.Tiles()) {
        for (const Side side : AllSides) {
            const Vector2 out = Towards(side);
            const Rect road = layout.TileArea(tile);
            // Half the tile plus half the depth, so the building stands against the tile's outer
            // edge.
            const Vector2 middle = road.Center() + out * (road.Size() + Depth) / 2.0f;
            const bool leavesTown = !layout.WholeArea().Contains(middle) && layout.CoverAt(tile) == Cover::Road;
            // Depth along the road and width across it: for a road that leaves along x, this is
            // (7, 19).
            const Vector2 half = glm::mix(Vector2(Width), Vector2(Depth), glm::abs(out)) / 2.0f;
            if (leavesTown && IsOnLand(Rect::FromMinMax(middle - half, middle + half), layout)) {
                BuildBuilding(city, city.outskirts, {Rect::FromMinMax(middle - half, middle + half), {Opposite(side)}},
                              site, dice.Split());
            }
        }
    }
}

void BuildSkyline(const CityRecipe& city, const Layout& layout, Site& site, Dice dice) {
    const Style& style = city.horizon.towerStyle;
    for (int i = 0; i < city.horizon.towers; ++i) {
        const Vector2 heading = Heading(360.0f * static_cast<float>(i) / static_cast<float>(city.horizon.towers));
        // How far the heading goes before it meets the edge of the town, which is centred on the
        // origin. For 600 by 400 m, heading 0 gives the lesser of infinity and 200, and 45 degrees
        // the lesser of 424 and 283.
        const float edge = glm::compMin(layout.WholeArea().Size() / 2.0f / glm::abs(heading));
        const Vector2 middle = heading * (edge + dice.Range(40.0f, 200.0f));
        const Vector2 half =
            Vector2(dice.Range(style.frontage.x, style.frontage.y), dice.Range(style.frontage.x, style.frontage.y)) *
            0.7f;
        const Rect area = Rect::FromMinMax(middle - half, middle + half);
        if (IsOnLand(area, layout)) {
            BuildBuilding(city, style, {area}, site, dice.Split());
        }
    }
}

/// Rings of uneven points, from the foot up; the last closes the top.
Mesh Hill(const HorizonRecipe& recipe, const Vector3& foot, float radius, float height, Dice& dice) {
    constexpr int Corners = 7;
    using Profile = std::array<Vector2, 4>;  // fractions of the radius and the height
    constexpr Profile Peak = {{{1.0f, 0.0f}, {0.6f, 0.36f}, {0.28f, 0.7f}, {0.0f, 1.0f}}};
    constexpr Profile Mesa = {{{1.0f, 0.0f}, {0.6f, 0.4f}, {0.52f, 1.0f}, {0.0f, 1.0f}}};
    // One reach per corner, shared by the rings, so that ridges run on from the foot upwards.
    std::array<float, Corners> reach{};
    for (float& fraction : reach) {
        fraction = dice.Range(0.75f, 1.2f);
    }
    std::vector<Ring> rings;
    for (const Vector2 level : recipe.flatTops ? Mesa : Peak) {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < Corners; ++i) {
            // Heights vary on peaks only, and not at the summit, where the points must meet. The
            // middle rings can't cross: the second stays within 0.36 * 1.25 = 0.45 of the height,
            // and the third is at least 0.7 * 0.7 = 0.49.
            const float rough = recipe.flatTops || level.x == 0.0f ? 1.0f : dice.Range(0.7f, 1.25f);
            const Vector2 offset = Heading(360.0f * static_cast<float>(i) / Corners) * radius * level.x * reach[i];
            ring.points.push_back(foot + Raised(offset, height * level.y * rough));
        }
    }
    MeshBuilder builder;
    builder.Loft(rings, Caps::None);
    Mesh hill = builder.Take();
    hill.Recolor(
        [&](const Vertex& vertex) { return Lerp(recipe.hillFoot, recipe.hillTop, vertex.position.y / height); });
    return hill;
}

void BuildHills(const HorizonRecipe& recipe, const Layout& layout, Site& site, Dice dice) {
    constexpr int Hills = 26;
    for (int i = 0; i < Hills; ++i) {
        // Hills are 13.8 degrees apart and each strays by at most 4.2, so they keep their order
        // round the town. The farthest foot is 960 + 330 * 1.2 = 1356 m out, still inside
        // WorldRadius.
        const float yaw = 360.0f * (static_cast<float>(i) + dice.Range(-0.3f, 0.3f)) / Hills;
        const Vector2 middle = Heading(yaw) * dice.Range(740.0f, 960.0f);
        const float radius = dice.Range(200.0f, 330.0f) * (recipe.flatTops ? 0.5f : 1.0f);
        const float height = recipe.hillHeight * dice.Range(0.5f, 1.0f);
        if (layout.CoverAt(middle) != Cover::Water) {
            site.Draw(Layer::Backdrop, Hill(recipe, Raised(middle, WaterLevel), radius, height, dice));
        }
    }
}

}  // namespace

void BuildHorizon(const CityRecipe& city, const Layout& layout, Site& site, Dice dice) {
    LayLandAndSea(city.horizon, layout, site);
    BuildSkyline(city, layout, site, dice.Split());
    CloseStreets(city, layout, site, dice.Split());
    BuildHills(city.horizon, layout, site, dice.Split());
}

}  // namespace art::cities
