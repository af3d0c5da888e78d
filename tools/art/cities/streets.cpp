/*
 * Builds the ground tile by tile: first the tile's own surface, then whatever its four borders
 * need. A border is looked at from both of its tiles, but only the higher-ranking cover builds
 * there: land against water, paving against road. Pieces are placed relative to an Edge, where a
 * negative distance in front lies inside the tile. Each tile gets its own split of the dice, and
 * within a tile the order of the calls decides which random numbers each piece receives.
 */
#include "art/cities/streets.h"

#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr float KerbWidth = 0.35f;
constexpr float ParkingLane = 2.1f;
constexpr float CrossingWidth = 3.2f;
constexpr float CrossingStart = 0.9f;  // from the junction
constexpr float FurnitureInset = 0.85f;
constexpr float FurnitureSpacing = 6.5f;
constexpr float ParkingBay = 6.0f;
constexpr float ParkedChance = 0.22f;

class Streets {
public:
    Streets(const StreetRecipe& recipe, const Layout& layout, Site& site, Dice dice)
        : _recipe(recipe), _layout(layout), _site(site), _dice(dice) {}

    void Build(glm::ivec2 tile) {
        const Rect area = _layout.TileArea(tile);
        switch (_layout.CoverAt(tile)) {
            case Cover::Water:
                _site.Draw(Layer::Ground, Floor(area, WaterLevel, engine::Colors::White), Site::Water);
                break;
            case Cover::Road:
                BuildRoad(tile);
                break;
            case Cover::Paving:
                // Paving inside a block gets no floor here, though its borders are still built
                // below.
                if (!_layout.IsInBlock(tile)) {
                    _site.Draw(Layer::Ground, Floor(area, KerbHeight, _recipe.pavement), "cities/slabs");
                }
                break;
        }
        for (const Side side : AllSides) {
            BuildBorder(tile, side);
        }
    }

private:
    void BuildRoad(glm::ivec2 tile) {
        const Rect area = _layout.TileArea(tile);
        _site.Draw(Layer::Ground, Floor(area, 0.0f, _recipe.road));
        if (Layout::IsJunction(tile)) {
            return;
        }
        // Roads in odd columns run north and south. Junctions have already returned, so the other
        // road tiles run east and west.
        const bool northwards = tile.x % 2 == 1;
        // The edge is raised by Proud, so everything painted along it lies just above the road
        // instead of flickering in the same plane.
        const Edge kerb(area, northwards ? Side::East : Side::South, Proud);
        PaintCentreLine(kerb);
        PaintApproach(kerb);
        // Edges run round the tile in one direction, so the two kerbs point opposite ways and the
        // second call paints the other end of the road.
        PaintApproach(Edge(area, northwards ? Side::West : Side::North, Proud));
        if (_layout.InPlay(tile)) {
            // Parked props use edges at height 0, because they stand on the road and not on the
            // paint.
            Park(Edge(area, northwards ? Side::East : Side::South, 0.0f));
            Park(Edge(area, northwards ? Side::West : Side::North, 0.0f));
        }
    }

    void PaintCentreLine(const Edge& kerb) {
        constexpr float Dash = 2.6f;
        constexpr float Width = 0.2f;
        constexpr float Clearance = 7.0f;
        MeshBuilder paint;
        paint.Paint(_recipe.marking);
        // Dashes and gaps are equally long. On a 30 m road they start at 7, 12.2 and 17.4; the
        // next would end at 25.2, past the limit of 23. A short road gets none, and Draw ignores
        // the empty mesh.
        for (float along = Clearance; along + Dash < kerb.length - Clearance; along += 2.0f * Dash) {
            AddStripe(paint, kerb, {.from = along, .to = along + Dash, .proud = -(RoadWidth + Width) / 2.0f}, Width);
        }
        _site.Draw(Layer::Markings, paint.Built());
    }

    /// What traffic on this side of the road comes to: a stop line, then a crossing over the whole road.
    void PaintApproach(const Edge& kerb) {
        constexpr int Bars = 8;
        constexpr float Pitch = RoadWidth / Bars;
        constexpr float ShortestRoad = 20.0f;
        if (kerb.length < ShortestRoad) {
            return;
        }
        const float end = kerb.length - CrossingStart;
        const float start = end - CrossingWidth;
        MeshBuilder paint;
        paint.Paint(_recipe.marking);
        for (int bar = 0; bar < Bars; ++bar) {
            // The three quarters centre each bar in its pitch: bar 0 covers 0.25 to 0.75 of a
            // pitch from the kerb.
            AddStripe(paint, kerb, {.from = start, .to = end, .proud = -Pitch * (static_cast<float>(bar) + 0.75f)},
                      Pitch / 2.0f);
        }
        // Runs from the middle of the road to 0.4 m from this kerb, so it stops only the traffic
        // on this side.
        AddStripe(paint, kerb, {.from = start - 1.6f, .to = start - 1.2f, .proud = -RoadWidth / 2.0f},
                  RoadWidth / 2.0f - 0.4f);
        paint.Paint(Lerp(_recipe.road, _recipe.marking, 0.45f));
        // A fainter line just outside the parking lane, 2.1 to 2.22 m from the kerb.
        AddStripe(paint, kerb, {.from = 7.0f, .to = kerb.length - 7.0f, .proud = -ParkingLane - 0.12f}, 0.12f);
        _site.Draw(Layer::Markings, paint.Built());

        MeshBuilder cover;
        // The kerb edge already lies Proud above the road, so the cylinder starts at road level
        // and its lid ends level with the paint.
        const Vector3 manhole = kerb.At(kerb.length * _dice.Range(0.25f, 0.75f), 0.0f, -3.8f);
        cover.Paint(Shade(_recipe.road, 0.72f))
            .Cylinder(manhole - engine::Axis::Up * Proud, manhole, 0.5f, 8, Caps::End);
        _site.Draw(Layer::Close, cover.Built());
    }

    void Park(const Edge& kerb) {
        constexpr float Clearance = 10.0f;
        // A 40 m road has bays at 10, 16, 22 and 28 m, each filled by its own throw of the dice.
        // With nothing to park, no dice are used.
        for (float along = Clearance; along < kerb.length - Clearance; along += ParkingBay) {
            if (!_recipe.parked.empty() && _dice.Chance(ParkedChance)) {
                _site.Put(*_dice.Pick(_recipe.parked), kerb.At(along, 0.0f, -ParkingLane / 2.0f),
                          YawOf(OnPlan(kerb.along)), _dice);
            }
        }
    }

    void BuildBorder(glm::ivec2 tile, Side side) {
        const Cover cover = _layout.CoverAt(tile);
        const Cover beyond = _layout.CoverAt(tile + Towards(side));
        // Paving lies KerbHeight above the road, so its edge starts at the top of the kerb.
        const Edge edge(_layout.TileArea(tile), side, cover == Cover::Paving ? KerbHeight : 0.0f);
        if (cover != Cover::Water && beyond == Cover::Water) {
            BuildQuay(edge);
            PutAlong(edge, _recipe.waterside, FurnitureSpacing / 2.0f);
        } else if (cover == Cover::Paving && beyond == Cover::Road) {
            BuildKerb(edge);
            // Asks about the road tile, not the paving, so pavements along roads out of play stay
            // bare.
            if (_layout.InPlay(tile + Towards(side))) {
                PutAlong(edge, _recipe.kerbside, PavementWidth + 2.0f);
                PutAtCorner(edge);
            }
        }
    }

    void BuildKerb(const Edge& edge) {
        MeshBuilder stone;
        // Reaches from the road up to Proud above the pavement, where it meets the stripe along
        // the top without a gap.
        AddPanel(stone, edge, {0.0f, edge.length, -KerbHeight, Proud}, Shade(_recipe.kerb, 0.55f),
                 Shade(_recipe.kerb, 0.8f));
        _site.Draw(Layer::Ground, stone.Take());
        AddStripe(stone.Paint(_recipe.kerb), edge, {.to = edge.length, .top = Proud, .proud = -KerbWidth}, KerbWidth);
        _site.Draw(Layer::Markings, stone.Built());
    }

    void BuildQuay(const Edge& edge) {
        constexpr float Coping = 0.7f;
        constexpr float StoneRepeat = 9.0f;  // metres
        // Half a metre of wall continues below the water, so its foot never shows at the surface.
        const float depth = edge.start.y - WaterLevel + 0.5f;
        MeshBuilder stone;
        AddPanel(stone, edge, {0.0f, edge.length, -depth, Proud}, _recipe.quayWall * Rgb(0x56645A), _recipe.quayWall,
                 {0.0f, 0.0f, edge.length / StoneRepeat, depth / StoneRepeat});
        _site.Draw(Layer::Ground, stone.Take(), "cities/slabs");
        AddStripe(stone.Paint(_recipe.kerb), edge, {.to = edge.length, .top = Proud, .proud = -Coping}, Coping);
        _site.Draw(Layer::Markings, stone.Built());
    }

    /// Puts the props down in turn, facing out, and keeps `clearance` free at both ends.
    void PutAlong(const Edge& edge, const Props& props, float clearance) {
        const float span = edge.length - 2.0f * clearance;
        if (props.empty() || span < FurnitureSpacing) {
            return;
        }
        // The early return above also keeps the span long enough to be divided into gaps.
        const int gaps = PiecesIn(span, FurnitureSpacing);
        const int first = _dice.Range(0, static_cast<int>(props.size()));
        // There is one prop more than there are gaps, so the first and last stand exactly at the
        // clearance. The list wraps round from a random start.
        for (int i = 0; i <= gaps; ++i) {
            const float along = clearance + span * static_cast<float>(i) / static_cast<float>(gaps);
            _site.Put(*props[(first + i) % props.size()], edge.At(along, 0.0f, -FurnitureInset), edge.Yaw(), _dice);
        }
    }

    void PutAtCorner(const Edge& edge) {
        if (!_recipe.corner.empty() && edge.length > 2.0f * RoadWidth) {
            // Stands in the stretch that kerbside props leave free: they start at PavementWidth +
            // 2, two metres further along.
            _site.Put(*_dice.Pick(_recipe.corner), edge.At(PavementWidth, 0.0f, -FurnitureInset * 0.7f), edge.Yaw(),
                      _dice);
        }
    }

    const StreetRecipe& _recipe;
    const Layout& _layout;
    Site& _site;
    Dice _dice;
};

}  // namespace

void BuildStreets(const StreetRecipe& recipe, const Layout& layout, Site& site, Dice dice) {
    for (const glm::ivec2 tile : layout.Tiles()) {
        Streets(recipe, layout, site, dice.Split()).Build(tile);
    }
}

}  // namespace art::cities
