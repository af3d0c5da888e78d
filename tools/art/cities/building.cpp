/*
 * Raises one building on a lot and returns the height of its top, on which the caller can place a
 * vantage. The constructor rolls the looks, then Build plans the tiers and adds the ground floor,
 * the walls of each tier and the roofs. Meshes go to the Site in layers, from the plain walls in
 * Far to the small trimmings in Close. Doors, balconies and roof spots are marked only for a lot
 * that carries a block name. The steps draw from one shared Dice, so a change in their order
 * changes the buildings.
 */
#include "art/cities/building.h"

#include <algorithm>

#include "art/cities/roofs.h"
#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr float GroundFloorHeight = 4.2f;
constexpr float FloorHeight = 3.2f;
constexpr float BayWidth = 3.0f;
constexpr float FrontWidth = 7.2f;
constexpr float FootShade = 0.8f;
constexpr int DressedFloors = 7;  // higher ones get no sills or balconies
constexpr float BalconyChance = 0.4f;
constexpr float WallPropChance = 0.14f;
constexpr float AwningChance = 0.65f;
constexpr float BillboardChance = 0.22f;

/// Floors with one plan.
struct Tier {
    Rect area;
    float bottom = 0.0f;
    // Does not count the ground floor, which lies below the first tier and is built separately.
    int floors = 0;

    float Top() const { return bottom + FloorHeight * static_cast<float>(floors); }
};

// Keeps references to the recipe, the style, the lot and the site, so it must not outlive them;
// BuildBuilding uses it up within one expression.
class Building {
public:
    Building(const CityRecipe& city, const Style& style, const Lot& lot, Site& site, Dice dice)
        : _city(city),
          _style(style),
          _lot(lot),
          _site(site),
          _dice(dice),
          _facade(_dice.Pick(style.facades)),
          _tint(_dice.Pick(style.colors)),
          _covering(_dice.Pick(style.roofColors)) {
        // Brick has a colour of its own, which a tint would only muddy.
        if (_facade.masonry == Masonry::Brick) {
            _tint = Shade(engine::Colors::White, _dice.Range(0.85f, 1.0f));
        }
    }

    float Build() {
        const std::vector<Tier> tiers = PlanTiers();
        // A vantage stands at the parapet at the height that Build returns, which a pitched roof
        // would not offer.
        const RoofShape roof = IsVantage() ? RoofShape::Flat : _dice.Pick(_style.roofs);
        for (const Side side : AllSides) {
            BuildGroundFloor(side);
        }
        for (const Tier& tier : tiers) {
            for (const Side side : AllSides) {
                BuildWall(tier, side, &tier == &tiers.front());
            }
            // A tier with another on top still shows a strip of roof around it, because the upper
            // one is inset.
            if (&tier != &tiers.back()) {
                BuildFlatRoof(RoofOf(tier), _style, InPlay(), _site);
            }
        }
        BuildRoof(RoofOf(tiers.back()), roof);
        // Leaves out whatever a pitched roof adds above the walls.
        return tiers.back().Top();
    }

private:
    bool InPlay() const { return !_lot.block.empty(); }
    bool IsVantage() const { return _lot.vantageFloors > 0; }
    bool OnStreet(Side side) const { return std::ranges::count(_lot.streets, side) > 0; }
    bool IsShared(Side side) const { return std::ranges::count(_lot.shared, side) > 0; }
    Color WallColor() const { return _tint * _facade.wall; }

    RoofPlan RoofOf(const Tier& tier) const {
        // A lot without a street, such as a plot in the middle of a block, falls back to the
        // south.
        return {tier.area, tier.Top(), _lot.streets.empty() ? Side::South : _lot.streets.front(), WallColor(),
                _covering};
    }

    void Mark(PlaceKind kind, const Vector3& position, float yaw) {
        if (InPlay()) {
            _site.Mark(_lot.block, kind, position, yaw);
        }
    }

    std::vector<Tier> PlanTiers() {
        constexpr float SmallestTier = 9.0f;  // metres
        const int floors = IsVantage() ? _lot.vantageFloors : _dice.Range(_style.floors.x, _style.floors.y + 1);
        std::vector<Tier> tiers = {{_lot.area, KerbHeight + GroundFloorHeight, floors}};
        // Three tiers at most. A vantage keeps a single one, so that its roof covers the whole
        // lot, which is the area from which its position is worked out.
        while (!IsVantage() && tiers.size() < 3 && _dice.Chance(_style.setbacks)) {
            Tier& below = tiers.back();
            if (below.floors == 0 || std::min(below.area.width, below.area.height) < SmallestTier) {
                break;
            }
            // The new tier takes its floors from the one below, so the total stays the same: 10
            // floors and a roll of 0.4 become 6 and 4. A single floor moves up whole and leaves a
            // tier of none, which BuildWall skips.
            const int above =
                std::max(1, engine::RoundToInt(static_cast<float>(below.floors) * _dice.Range(0.25f, 0.6f)));
            const auto inset = [&] {
                // Each call takes 8 to 20 percent off one corner, so opposite sides step back by
                // different amounts.
                return below.area.Size() * Vector2(_dice.Range(0.08f, 0.2f), _dice.Range(0.08f, 0.2f));
            };
            const Vector2 min = below.area.Min() + inset();
            const Vector2 max = below.area.Max() - inset();
            // Has to come before Top is read for the new tier, which would otherwise start at the
            // old height. The push may move the vector's storage, so the reference is fetched
            // again on the next round.
            below.floors -= above;
            tiers.push_back({Rect::FromMinMax(min, max), below.Top(), above});
        }
        return tiers;
    }

    const Front* PickFront(FrontKind kind, Dice& dice) const {
        std::vector<const Front*> fronts;
        for (const Front& front : _city.fronts) {
            if (front.kind == kind) {
                fronts.push_back(&front);
            }
        }
        // Null if the city has no front of this kind. The ground floor dereferences the result, so
        // the city needs a front for each kind that a style lists.
        return fronts.empty() ? nullptr : dice.Pick(fronts);
    }

    void BuildGroundFloor(Side side) {
        Dice dice = _dice.Split();
        const Edge edge(_lot.area, side, KerbHeight);
        MeshBuilder wall;
        // Sides away from the street get one plain panel, without fronts, doors or a ledge.
        if (!OnStreet(side)) {
            AddPanel(wall, edge, {0.0f, edge.length, 0.0f, GroundFloorHeight}, Shade(WallColor(), FootShade * 0.7f),
                     Shade(WallColor(), 0.9f));
            _site.DrawSolid(Layer::Far, wall.Built());
            return;
        }
        // Wider fronts out of play mean fewer panels. The width is then evened out, so that the
        // fronts fill the edge without a gap.
        const int count = PiecesIn(edge.length, InPlay() ? FrontWidth : FrontWidth * 1.45f);
        const float width = edge.length / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const Front& front = *PickFront(dice.Pick(_style.fronts), dice);
            const Panel panel{width * static_cast<float>(i), width * static_cast<float>(i + 1), 0.0f,
                              GroundFloorHeight};
            // A shop front keeps the colours of its picture, while the other kinds take on the
            // colour of the wall.
            const Color tint = front.kind == FrontKind::Shop ? engine::Colors::White : WallColor();
            AddPanel(wall, edge, panel, Shade(tint, FootShade), tint, front.uv);
            Mark(PlaceKind::Door, edge.At(panel.from + width / 2.0f, 0.0f, 0.9f), edge.Yaw());
            if (front.kind == FrontKind::Shop && dice.Chance(AwningChance)) {
                BuildAwning(edge, panel, front.color, dice.Chance(0.6f) ? Rgb(0xF4EFE4) : Shade(front.color, 1.15f));
            }
        }
        // Takes the mesh out, because the same builder goes on to make the ledge, which belongs to
        // another layer and has no texture.
        _site.DrawSolid(Layer::Far, wall.Take(), FrontSheetOf(_city));
        wall.Paint(Lerp(WallColor(), _style.trim, 0.7f));
        AddLedge(wall, edge, {0.0f, edge.length, GroundFloorHeight - 0.1f, GroundFloorHeight + 0.15f, 0.16f});
        _site.Draw(Layer::Middle, wall.Built());
    }

    void BuildAwning(const Edge& edge, const Panel& front, const Color& color, const Color& stripe) {
        constexpr int Stripes = 9;
        constexpr float Top = 3.15f;
        constexpr float Hem = 2.7f;
        constexpr float Reach = 1.25f;
        constexpr float Margin = 0.45f;
        // A front 7.2 metres wide leaves 6.3 between the margins, or 0.7 for each stripe. The odd
        // number of stripes gives both ends the main colour.
        const float width = (front.to - front.from - 2.0f * Margin) / Stripes;
        MeshBuilder cloth;
        MeshBuilder valance;
        for (int i = 0; i < Stripes; ++i) {
            const float from = front.from + Margin + width * static_cast<float>(i);
            const Color& shade = i % 2 == 0 ? color : stripe;
            cloth.Paint(shade).Quad(edge.At(from, Hem, Reach), edge.At(from, Top), edge.At(from + width, Top),
                                    edge.At(from + width, Hem, Reach));
            AddPanel(valance, edge, {from, from + width, Hem - 0.22f, Hem, Reach}, shade, shade);
        }
        _site.Draw(Layer::Middle, cloth.Built());
        _site.Draw(Layer::Close, valance.Built());
    }

    void BuildWall(const Tier& tier, Side side, bool lowest) {
        // Split before the early returns, so a tier without floors draws as much from the shared
        // dice as any other.
        Dice dice = _dice.Split();
        if (tier.floors == 0) {
            return;
        }
        const Edge edge(tier.area, side, tier.bottom);
        const Panel whole{0.0f, edge.length, 0.0f, tier.Top() - tier.bottom};
        MeshBuilder wall;
        // Only the lowest tier can touch a neighbour, since the upper ones are inset. A vantage
        // gets windows on its shared sides too.
        if (lowest && IsShared(side) && !IsVantage()) {
            AddPanel(wall, edge, whole, Shade(WallColor(), 0.7f), Shade(WallColor(), 0.95f));
            _site.DrawSolid(Layer::Far, wall.Built());
            return;
        }
        const int bays = PiecesIn(edge.length, BayWidth);
        const glm::ivec2 grid = _facade.Grid();
        // Starts at a random cell of the facade texture, so that buildings with the same facade
        // differ.
        const Vector2 first = Vector2(dice.Range(0, grid.x), dice.Range(0, grid.y)) / Vector2(grid);
        // One cell for each bay and floor: 5 bays by 6 floors on a grid of 4 by 4 span 1.25 by 1.5
        // of the texture, which has to repeat.
        const Rect uv = Rect::FromMinMax(first, first + Vector2(bays, tier.floors) / Vector2(grid));
        AddPanel(wall, edge, whole, Shade(_tint, 0.88f), _tint, uv);
        _site.DrawSolid(Layer::Far, wall.Built(), _facade.texture);
        if (lowest && OnStreet(side) && InPlay() && !_facade.curtainWall) {
            DressWindows(edge, bays, std::min(tier.floors, DressedFloors), dice);
        }
    }

    /// Gives a street wall depth: sills, a column of balconies, a drainpipe and what people hang outside.
    void DressWindows(const Edge& edge, int bays, int floors, Dice& dice) {
        const float bay = edge.length / static_cast<float>(bays);
        const float sill = _facade.SillHeight() * FloorHeight;
        const float halfSill = _facade.window.x * bay / 2.0f + 0.14f;
        // The balconies take the middle column, for example bay 2 of 5. The -1 matches no bay and
        // so means none.
        const int balconyBay = _style.balcony && dice.Chance(BalconyChance) ? bays / 2 : -1;
        MeshBuilder trim;
        trim.Paint(_style.trim);
        // Counts along a floor and then upwards: with 5 bays, window 12 is in bay 2 of floor 2.
        for (int window = 0; window < bays * floors; ++window) {
            const float along = bay * (static_cast<float>(window % bays) + 0.5f);
            const int floor = window / bays;
            const float up = FloorHeight * static_cast<float>(floor) + sill;
            if (window % bays == balconyBay) {
                constexpr float BelowSill = 0.45f;
                _site.Put(*_style.balcony, edge.At(along, up - BelowSill), edge.Yaw(), dice);
                Mark(PlaceKind::Balcony, edge.At(along, up - BelowSill, 0.65f), edge.Yaw());
                // A balcony takes the place of the sill and of anything hung at that window.
                continue;
            }
            AddLedge(trim, edge, {along - halfSill, along + halfSill, up - 0.14f, up, 0.16f});
            if (!_style.wallProps.empty() && dice.Chance(WallPropChance)) {
                _site.Put(*dice.Pick(_style.wallProps), edge.At(along, up), edge.Yaw(), dice);
            }
        }
        trim.Paint(Shade(WallColor(), 0.55f));
        // Heights on this edge start above the ground floor, so the pipe needs a negative one to
        // reach the pavement.
        trim.Cylinder(edge.At(0.15f, -GroundFloorHeight, 0.1f),
                      edge.At(0.15f, FloorHeight * static_cast<float>(floors), 0.1f), 0.08f, 4, Caps::None);
        _site.Draw(Layer::Close, trim.Built());
    }

    void BuildRoof(const RoofPlan& plan, RoofShape shape) {
        constexpr float FromEdge = 1.35f;
        constexpr float SmallestToStandOn = 6.0f;
        if (shape != RoofShape::Flat) {
            BuildPitchedRoof(plan, shape, _style, _site, _dice.Split());
            return;
        }
        BuildFlatRoof(plan, _style, InPlay(), _site);
        if (!InPlay()) {
            return;
        }
        const Front* poster = PickFront(FrontKind::Poster, _dice);
        // A billboard replaces the usual clutter, so the two cannot collide. A vantage gets none,
        // which keeps its roof free for the view.
        if (poster && !IsVantage() && _dice.Chance(BillboardChance)) {
            BuildBillboard(plan, *poster, FrontSheetOf(_city), _site);
        } else {
            ClutterRoof(plan, _style, _site, _dice.Split());
        }
        // A vantage has its own mark from the caller. On other roofs the spot lies 1.35 metres in
        // from the street edge, so a roof of 6 metres or less is left out.
        if (!IsVantage() && std::min(plan.area.width, plan.area.height) > SmallestToStandOn) {
            for (const Side side : _lot.streets) {
                const Edge edge(plan.area, side, plan.height);
                Mark(PlaceKind::Roof, edge.At(edge.length / 2.0f, 0.0f, -FromEdge), edge.Yaw());
            }
        }
    }

    const CityRecipe& _city;
    const Style& _style;
    const Lot& _lot;
    Site& _site;
    // Must stay above the facade, the tint and the covering: members are initialised in the order
    // of their declaration, and those three are picked with it.
    Dice _dice;
    const Facade& _facade;
    Color _tint;
    Color _covering;
};

}  // namespace

float BuildBuilding(const CityRecipe& city, const Style& style, const Lot& lot, Site& site, Dice dice) {
    return Building(city, style, lot, site, dice).Build();
}

// A city named Arena gives cities/Arena/fronts. Ground floors and billboards share this one sheet.
std::string FrontSheetOf(const CityRecipe& city) {
    return "cities/" + city.name + "/fronts";
}

}  // namespace art::cities
