/*
 * Turns one block of a city layout into ground, patches, buildings and props on a Site. BuildBlock
 * chooses the steps by the block's use and by whether it is in play; water skips the ground and
 * its patches. For buildings, the area inside the pavement is cut into lots, each vantage claims
 * the lot nearest to it, and only then are the lots built, because a claim changes the number of
 * floors. The height that comes back from a building places its vantage on the roof.
 */
#include "art/cities/blocks.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/component_wise.hpp>

#include "art/cities/building.h"
#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

// Used both for the houses of a terrace and for the yard in LayGround, which has to begin where
// the houses end.
constexpr float HouseDepth = 12.0f;
constexpr float AlleyWidth = 3.0f;
constexpr float TreeSpacing = 17.0f;
constexpr float OutskirtFrontage = 1.8f;  // buildings are wider out of play, to save triangles

/// The borders that cut a stretch into frontages of uneven width.
std::vector<float> Cut(float from, float to, Vector2 frontage, Dice& dice) {
    // The count comes from the mean frontage, and the rolled widths are then scaled to fill the
    // stretch exactly. Three rolls of 9, 12 and 11 over 30 metres total 32, which puts the borders
    // at 0, 8.4, 19.7 and 30. A scaled width may therefore fall outside the frontage range. The
    // count must be at least one, since the total is a divisor.
    const int count = PiecesIn(to - from, (frontage.x + frontage.y) / 2.0f);
    std::vector<float> borders = {0.0f};
    for (int i = 0; i < count; ++i) {
        borders.push_back(borders.back() + dice.Range(frontage.x, frontage.y));
    }
    const float total = borders.back();
    for (float& border : borders) {
        border = engine::Lerp(from, to, border / total);
    }
    return borders;
}

std::vector<Side> SidesOnEdgeOf(const Rect& lot, const Rect& ground) {
    std::vector<Side> sides;
    // The order matters to the building: its roof plan takes the first street in this list.
    for (const Side side : {Side::South, Side::North, Side::East, Side::West}) {
        const Edge outer(ground, side, 0.0f);
        // Measures how far the ground's edge lies beyond the lot's edge. The small tolerance
        // absorbs the rounding that the scaling in Cut leaves behind.
        if (engine::Dot(outer.start - Edge(lot, side, 0.0f).start, outer.outwards) < Proud) {
            sides.push_back(side);
        }
    }
    return sides;
}

/// Houses wall to wall along all four streets.
std::vector<Lot> Terraces(const Rect& ground, Vector2 frontage, Dice& dice) {
    std::vector<Lot> lots;
    const auto add = [&](const Rect& area, std::vector<Side> beside) {
        Lot lot{area, SidesOnEdgeOf(area, ground), std::move(beside)};
        // The end houses of a row have a street where the others have a neighbour, and a side must
        // not count as both, or the wall would lose its windows.
        std::erase_if(lot.shared, [&](Side side) { return std::ranges::count(lot.streets, side) > 0; });
        lots.push_back(std::move(lot));
    };
    for (const float z : {ground.y, ground.YMax() - HouseDepth}) {
        const std::vector<float> xs = Cut(ground.x, ground.XMax(), frontage, dice);
        for (size_t i = 1; i < xs.size(); ++i) {
            add({xs[i - 1], z, xs[i] - xs[i - 1], HouseDepth}, {Side::East, Side::West});
        }
    }
    // These two columns start and stop one house depth short, because the rows above already fill
    // the corners.
    for (const float x : {ground.x, ground.XMax() - HouseDepth}) {
        const std::vector<float> zs = Cut(ground.y + HouseDepth, ground.YMax() - HouseDepth, frontage, dice);
        for (size_t i = 1; i < zs.size(); ++i) {
            add({x, zs[i - 1], HouseDepth, zs[i] - zs[i - 1]}, {Side::North, Side::South});
        }
    }
    return lots;
}

/// Rows of plots with alleys between.
std::vector<Lot> Plots(const Rect& ground, Vector2 frontage, Dice& dice) {
    std::vector<Lot> lots;
    // Each cell includes the alley behind it, so the stretch is one alley longer than the ground.
    // On ground from 0 to 60 the last cell ends at 63, and taking off the alley puts the plot's
    // edge at 60, on the street.
    const std::vector<float> zs = Cut(ground.y, ground.YMax() + AlleyWidth, frontage + AlleyWidth, dice);
    for (size_t row = 1; row < zs.size(); ++row) {
        // Cut anew for each row, so the alleys of neighbouring rows need not line up.
        const std::vector<float> xs = Cut(ground.x, ground.XMax() + AlleyWidth, frontage + AlleyWidth, dice);
        for (size_t i = 1; i < xs.size(); ++i) {
            const Rect area = Rect::FromMinMax({xs[i - 1], zs[row - 1]}, Vector2(xs[i], zs[row]) - AlleyWidth);
            lots.push_back({area, SidesOnEdgeOf(area, ground)});
        }
    }
    return lots;
}

/// At the parapet, on the line from the middle of the roof to what it looks at.
Place VantageOn(const Rect& roof, float height, const std::string& name, Vector2 target) {
    constexpr float FromEdge = 0.5f;
    constexpr float TiltShare = 0.7f;  // of the way down to the target, which leaves some sky in the view
    const Vector2 direction = engine::Normalized(target - roof.Center());
    // The nearer of the two edges that the line meets decides. With half sizes of 10 and 5 and a
    // direction of (0.6, 0.8) the distances are 16.7 and 6.25, so the reach is 6.25. A direction
    // along one axis divides by zero on the other, and the infinity loses to the finite distance.
    const float reach = glm::compMin(Shrunk(roof, FromEdge).Size() / 2.0f / glm::abs(direction));
    const Vector2 position = roof.Center() + direction * reach;
    // Eyes 20 metres up and 20 metres away from the target look down 45 degrees, of which 31.5 are
    // kept.
    const float pitch = std::atan2(height + EyeHeight, engine::Distance(position, target)) * engine::RadToDeg;
    return {name, PlaceKind::Vantage, Raised(position, height), YawOf(direction), pitch * TiltShare};
}

void BuildBuildings(const CityRecipe& city, const Layout& layout, const Block& block, Site& site, Dice dice) {
    const Style& style = block.recipe.style;
    const Rect ground = Shrunk(block.area, PavementWidth);
    const Vector2 frontage = style.frontage * (block.inPlay ? 1.0f : OutskirtFrontage);
    std::vector<Lot> lots = style.terraced ? Terraces(ground, frontage, dice) : Plots(ground, frontage, dice);

    // Runs parallel to the lots, with null for a lot without a vantage.
    std::vector<const VantageRecipe*> vantages(lots.size());
    for (const VantageRecipe& vantage : block.recipe.vantages) {
        const Vector2 point = ground.Min() + ground.Size() * vantage.at;
        // The recipe gives the point as a share of the ground, from its minimum corner. If two
        // vantages are nearest to the same lot, the later one replaces the earlier.
        const auto nearest = std::ranges::min_element(
            lots, {}, [&](const Lot& lot) { return engine::Distance(lot.area.Center(), point); });
        nearest->vantageFloors = vantage.floors;
        vantages[nearest - lots.begin()] = &vantage;
    }
    for (size_t i = 0; i < lots.size(); ++i) {
        // An empty name is how the building knows that it is out of play.
        lots[i].block = block.inPlay ? block.recipe.name : "";
        const float height = BuildBuilding(city, style, lots[i], site, dice.Split());
        if (vantages[i]) {
            const Vector2 target = layout.TileArea(Layout::TileOfCell(vantages[i]->lookAt)).Center();
            site.Mark(VantageOn(lots[i].area, height, vantages[i]->name, target));
        }
    }
}

void LayGround(const StreetRecipe& streets, const Block& block, Site& site) {
    const BlockRecipe& recipe = block.recipe;
    const Color& paving = streets.pavement;
    const Rect inner = Shrunk(block.area, PavementWidth);
    // This branch also takes open blocks without a ground colour, so the last branch can rely on
    // having one.
    if (!block.inPlay || (recipe.use != Use::Buildings && !recipe.ground)) {
        site.Draw(Layer::Ground, Floor(block.area, KerbHeight, paving), "cities/slabs");
    } else if (recipe.use == Use::Buildings) {
        site.Draw(Layer::Ground, Frame(block.area, PavementWidth, KerbHeight, paving, Shade(paving, 0.78f)),
                  "cities/slabs");
        // Terraced houses cover a ring just inside the pavement, so only the court that they
        // enclose needs a floor. Between plots the ground shows in the alleys and must reach the
        // pavement.
        const Rect yard = recipe.style.terraced ? Shrunk(inner, HouseDepth) : inner;
        site.Draw(Layer::Ground, Floor(yard, KerbHeight, recipe.ground.value_or(Shade(paving, 0.7f))));
    } else {
        site.Draw(Layer::Ground, Frame(block.area, PavementWidth, KerbHeight, paving, paving), "cities/slabs");
        site.Draw(Layer::Ground, Floor(inner, KerbHeight, *recipe.ground), recipe.groundTexture);
    }
}

/// Each patch lies a little above the one before, so that they may overlap.
void LayPatches(const Block& block, Site& site) {
    constexpr float Step = 0.012f;
    float height = KerbHeight + Proud;
    for (const Patch& patch : block.recipe.patches) {
        const Vector2 middle = block.area.Center();
        // Patch coordinates are relative to the middle of the block.
        const Rect area = Rect::FromMinMax(middle + patch.area.Min(), middle + patch.area.Max());
        site.Draw(Layer::Ground, Floor(area, height, patch.color), patch.texture);
        height += Step;
    }
}

// Measures from the prop's origin to its highest point, and gives zero for a prop without pieces.
float HeightOf(const Prop& prop) {
    float height = 0.0f;
    for (const Prop::Piece& piece : prop.pieces) {
        height = std::max(height, piece.mesh.Extent().Max().y);
    }
    return height;
}

void PutProps(const Placement& placement, const Vector3& origin, Site& site, Dice dice) {
    for (int i = 0; i < placement.count.x * placement.count.y; ++i) {
        // Centres the grid on the placement. For a count of 3 by 2, piece 4 is in column 1 of row
        // 1, and subtracting (1, 0.5) gives (0, 0.5) steps.
        const Vector2 index =
            Vector2(i % placement.count.x, i / placement.count.x) - Vector2(placement.count - 1) / 2.0f;
        const Vector2 offset = placement.at + index * placement.step + dice.InsideUnitCircle() * placement.jitter;
        Vector3 position = origin + Raised(offset, placement.lift);
        // One roll decides whether the spot gets anything at all, and a second how many props pile
        // up there.
        const int stack = dice.Chance(placement.chance) ? dice.Range(1, placement.stack + 1) : 0;
        for (int level = 0; level < stack; ++level) {
            const Prop& prop = *dice.Pick(placement.choices);
            site.Put(prop, position, placement.yaw, dice);
            position.y += HeightOf(prop);
        }
    }
}

}  // namespace

void BuildBlock(const CityRecipe& city, const Layout& layout, const Block& block, Site& site, Dice dice) {
    const bool water = block.recipe.use == Use::Water;
    if (!water) {
        LayGround(city.streets, block, site);
        LayPatches(block, site);
    }
    if (block.recipe.use == Use::Buildings) {
        BuildBuildings(city, layout, block, site, dice.Split());
    }
    // Open land out of play gets a single row of trees through its middle, in addition to any
    // props of its recipe.
    if (!block.inPlay && !water && block.recipe.use != Use::Buildings) {
        const Placement avenue{.choices = city.horizon.trees,
                               .count = {PiecesIn(block.area.width, TreeSpacing), 1},
                               .step = {TreeSpacing, 0.0f},
                               .jitter = 2.0f};
        PutProps(avenue, Raised(block.area.Center(), KerbHeight), site, dice.Split());
    }
    for (const Placement& placement : block.recipe.props) {
        PutProps(placement, Raised(block.area.Center(), water ? WaterLevel : KerbHeight), site, dice.Split());
    }
}

}  // namespace art::cities
