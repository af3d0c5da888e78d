/*
 * Builds the tops of houses into a `Site`: flat roofs with a parapet and things standing on them,
 * billboards, and pitched roofs. A pitched roof is worked out first as two rectangles, the eaves
 * and the top. Each side then compares its edges of the two, and becomes a slope where the top
 * lies further in or a gable where it does not. Random choices are drawn from the dice in a set
 * order, so an added or moved roll changes the choices after it.
 */
#include "art/cities/roofs.h"

#include <algorithm>

#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr float Overhang = 0.3f;
constexpr float ParapetHeight = 0.5f;
constexpr float ParapetWidth = 0.55f;
constexpr float CorniceDepth = 0.3f;
constexpr float TileRepeat = 3.0f;  // metres
constexpr float RoofPath = 2.3f;    // metres kept free along the parapet

/// A pitched roof runs from its eaves up to a rectangle, which may be as thin as a ridge.
struct Pitch {
    Rect eaves;
    Rect top;
    float rise = 0.0f;
};

Pitch PitchOf(const RoofPlan& plan, RoofShape shape, Dice& dice) {
    constexpr float NarrowHouse = 10.0f;
    const Rect eaves = Shrunk(plan.area, -Overhang);
    const float narrowest = std::min(eaves.width, eaves.height);
    if (shape == RoofShape::Mansard) {
        // Steep sides, 1.7 m in and 2.9 m up, leave a flat top that `BuildPitchedRoof` closes.
        return {eaves, Shrunk(eaves, 1.7f), 2.9f};
    }
    if (shape == RoofShape::Hip) {
        // Going in by half the shorter side leaves a ridge: eaves of 10 by 16 give a top of 0 by
        // 6, with a rise of 3.
        return {eaves, Shrunk(eaves, narrowest / 2.0f), std::min(narrowest * 0.3f, 4.0f)};
    }
    const Edge front(plan.area, plan.street, 0.0f);
    // The dice are rolled for narrow fronts only, as `&&` stops at the first false.
    const bool gableToStreet = front.length < NarrowHouse && dice.Chance(0.7f);
    // This is the direction in which the slopes come together. The ridge runs square to it, so a
    // gable to the street closes in along the front.
    const Vector2 across = glm::abs(OnPlan(gableToStreet ? front.along : front.outwards));
    const Vector2 inset = across * eaves.Size() / 2.0f;
    const float rise = std::min(engine::Magnitude(inset) * (gableToStreet ? 0.9f : 0.58f), 4.6f);
    // The top shrinks to nothing one way and not at all the other. A front of 8 m on a house 12 m
    // deep, gable to the street, has eaves of 8.6 by 12.6, an inset of 4.3 and a rise of 3.87.
    return {eaves, Rect::FromMinMax(eaves.Min() + inset, eaves.Max() - inset), rise};
}

/// How far the top lies behind the eaves on one side: 0 at a gable.
float RunOf(const Edge& eaves, const Edge& top) {
    return engine::Dot(eaves.start - top.start, eaves.outwards);
}

Mesh Slope(const Edge& eaves, const Edge& top, const Color& covering) {
    // Measured up the slope and not on the plan, so that tiles keep their size at any pitch: a run
    // of 3 and a rise of 4 make 5.
    const float length = engine::Magnitude(Vector2(RunOf(eaves, top), top.start.y - eaves.start.y));
    const auto corner = [&](const Vector3& position, float down, float shade) {
        return Vertex{.position = position,
                      .color = Shade(covering, shade),
                      .uv = Vector2(engine::Dot(position, eaves.along), down) / TileRepeat};
    };
    std::vector<Vertex> corners = {corner(eaves.At(eaves.length), length, 0.88f), corner(eaves.start, length, 0.88f),
                                   corner(top.start, 0.0f, 1.08f)};
    // Where the top edge is a mere point, at the end of a hip's ridge, the face stays a triangle.
    // A fourth corner would fall on the third.
    if (top.length > Proud) {
        corners.push_back(corner(top.At(top.length), 0.0f, 1.08f));
    }
    MeshBuilder builder;
    builder.ShadedFace(corners);
    return builder.Take();
}

/// The triangle of wall under a ridge, with its boards and a loft window.
void BuildGable(const RoofPlan& plan, Side side, float rise, const Style& style, Site& site) {
    const Edge wall(plan.area, side, plan.height);
    const float middle = wall.length / 2.0f;
    MeshBuilder builder;
    // The triangle stands in the plane of the wall but is as wide as the eaves, so that its
    // sloping sides meet the roof's underside.
    builder.Paint(plan.wall).Triangle(wall.At(-Overhang), wall.At(middle, rise), wall.At(wall.length + Overhang));
    site.DrawSolid(Layer::Far, builder.Take());

    constexpr float Board = 0.4f;
    // The boards hang at the outer edge of the overhang, in front of the wall, and follow both
    // slopes up to the peak.
    const Vector3 peak = wall.At(middle, rise, Overhang);
    const Vector3 drop = engine::Axis::Down * Board;
    const Vector3 left = wall.At(-Overhang, 0.0f, Overhang);
    const Vector3 right = wall.At(wall.length + Overhang, 0.0f, Overhang);
    builder.Paint(style.trim).Quad(left + drop, left, peak, peak + drop);
    builder.Quad(peak + drop, peak, right, right + drop);
    if (side == plan.street) {
        const Color glass = Rgb(0x34465A);
        AddPanel(builder, wall, {middle - 0.6f, middle + 0.6f, 0.6f, 2.1f, 0.04f}, style.trim, style.trim);
        // The glass is 0.13 m smaller all round than the panel behind it, which shows as a frame,
        // and stands 0.04 m further out so as not to be hidden.
        AddPanel(builder, wall, {middle - 0.47f, middle + 0.47f, 0.73f, 1.97f, 0.08f}, glass, Shade(glass, 1.6f));
    }
    site.Draw(Layer::Middle, builder.Built());
}

void PutDormers(const Prop& dormer, const Edge& eaves, const Edge& top, Site& site, Dice& dice) {
    constexpr float Spacing = 4.2f;
    constexpr float Up = 0.55f;
    // How far behind the eaves the slope reaches the dormer's height. On a mansard that is 1.7 *
    // 0.55 / 2.9, about 0.32 m.
    const float back = RunOf(eaves, top) * Up / (top.start.y - eaves.start.y);
    // Counted along the top edge, which is the shorter one on hips and mansards. Below 4.2 m there
    // are none.
    const int count = static_cast<int>(top.length / Spacing);
    for (int i = 0; i < count; ++i) {
        const float along =
            eaves.length / 2.0f + (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * Spacing;
        site.Put(dormer, eaves.At(along, Up, -back), eaves.Yaw(), dice);
    }
}

}  // namespace

void BuildFlatRoof(const RoofPlan& plan, const Style& style, bool detailed, Site& site) {
    // Without detail the roof is a single floor, with no parapet.
    if (!detailed) {
        site.DrawSolid(Layer::Far, Floor(plan.area, plan.height, plan.covering));
        return;
    }
    const Rect outer = Shrunk(plan.area, -Overhang / 2.0f);
    const Rect deck = Shrunk(outer, ParapetWidth);
    const Color cornice = Lerp(plan.wall, style.trim, 0.6f);
    MeshBuilder builder;
    for (const Side side : AllSides) {
        const Edge outside(outer, side, plan.height);
        AddPanel(builder, outside, {0.0f, outside.length, -CorniceDepth, ParapetHeight}, Shade(cornice, 0.85f),
                 cornice);
        const Edge inside(deck, side, plan.height);
        // The ends are given in reverse, from the far one to 0, which turns the panel round to
        // face the deck.
        AddPanel(builder, inside, {inside.length, 0.0f, 0.0f, ParapetHeight}, Shade(cornice, 0.6f),
                 Shade(cornice, 0.85f));
    }
    // Covers the top of the parapet, between its outer and inner faces.
    builder.Add(Frame(outer, ParapetWidth, plan.height + ParapetHeight, Shade(cornice, 0.84f), Shade(cornice, 0.72f)));
    site.DrawSolid(Layer::Far, builder.Built());
    site.DrawSolid(Layer::Far, Floor(deck, plan.height, plan.covering), "cities/mottled");
}

void ClutterRoof(const RoofPlan& plan, const Style& style, Site& site, Dice dice) {
    constexpr float Slot = 4.2f;
    constexpr float MostProps = 5.0f;
    const Rect free = Shrunk(plan.area, RoofPath);
    // `Pick` needs something to choose from, and a roof no wider than two paths has no room left.
    if (style.roofProps.empty() || free.width <= 0.0f || free.height <= 0.0f) {
        return;
    }
    const glm::ivec2 slots(PiecesIn(free.width, Slot), PiecesIn(free.height, Slot));
    const Vector2 size = free.Size() / Vector2(slots);
    // Large roofs are thinned out to about five props at most on average: 10 slots give a chance
    // of 0.5 each. With 5 slots or fewer it stays at 0.85, so that some are left empty.
    const float chance = std::min(0.85f, MostProps / static_cast<float>(slots.x * slots.y));
    for (int slot = 0; slot < slots.x * slots.y; ++slot) {
        const Prop& prop = *dice.Pick(style.roofProps);
        // Props whose radius is 0.6 of the slot's shorter side or more are left out, and smaller
        // ones may be shifted further from the middle. In a slot of 4.2 m, a radius of 1 leaves
        // 1.52, for a shift of up to 0.91 m.
        const float room = std::min(size.x, size.y) * 0.6f - prop.radius;
        if (dice.Chance(chance) && room > 0.0f) {
            const Vector2 middle = free.Min() + size * (Vector2(slot % slots.x, slot / slots.x) + 0.5f);
            site.Put(prop, Raised(middle + dice.InsideUnitCircle() * room * 0.6f, plan.height),
                     90.0f * static_cast<float>(dice.Range(0, 4)), dice);
        }
    }
}

void BuildBillboard(const RoofPlan& plan, const Front& poster, const std::string& sheet, Site& site) {
    constexpr float Legs = 2.3f;
    const Edge edge(Shrunk(plan.area, RoofPath), plan.street, plan.height);
    // The board may stick out 1 m past each end of the edge, which lies 2.3 m in from the sides of
    // the roof. An edge of 6 m gets a board of 8 m, from -1 to 7.
    const float width = std::min(edge.length + 2.0f, 10.0f);
    // The board is half as high as it is wide and starts above the legs.
    const Panel board{(edge.length - width) / 2.0f, (edge.length + width) / 2.0f, Legs, Legs + width / 2.0f};
    MeshBuilder builder;
    // White leaves the poster's own colours as they are.
    AddPanel(builder, edge, board, engine::Colors::White, engine::Colors::White, poster.uv);
    site.DrawSolid(Layer::Far, builder.Take(), sheet);

    const Color steel = Rgb(0x59616B);
    // The back of the board: the ends are swapped to face away from the street, and it lies 0.05 m
    // behind the poster.
    AddPanel(builder, edge, {board.to, board.from, board.bottom, board.top, -0.05f}, steel, Shade(steel, 1.3f));
    builder.Paint(steel);
    for (const float along : {board.from + 0.8f, board.to - 0.8f}) {
        builder.Cylinder(edge.At(along, 0.0f, -0.2f), edge.At(along, board.top, -0.2f), 0.13f, 3, Caps::None);
        // A brace slants from 2 m behind the upright to meet it 1 m below the board's top.
        builder.Cylinder(edge.At(along, 0.0f, -2.2f), edge.At(along, board.top - 1.0f, -0.2f), 0.1f, 3, Caps::None);
    }
    site.Draw(Layer::Far, builder.Built());
}

void BuildPitchedRoof(const RoofPlan& plan, RoofShape shape, const Style& style, Site& site, Dice dice) {
    const Pitch pitch = PitchOf(plan, shape, dice);
    // The dice are rolled only if the style has a dormer and the roof is no mansard, which has
    // dormers whenever the style does.
    const bool dormers = style.dormer && (shape == RoofShape::Mansard || dice.Chance(0.55f));
    for (const Side side : AllSides) {
        const Edge eaves(pitch.eaves, side, plan.height);
        const Edge top(pitch.top, side, plan.height + pitch.rise);
        // The top's edge is right above the eaves here, so there is no slope to build. As this
        // skips the rest, a house with its gable to the street gets no dormers.
        if (RunOf(eaves, top) < Proud) {
            BuildGable(plan, side, pitch.rise, style, site);
            continue;
        }
        site.DrawSolid(Layer::Far, Slope(eaves, top, plan.covering), "cities/tiles");
        MeshBuilder gutter;
        AddPanel(gutter, eaves, {0.0f, eaves.length, -CorniceDepth, 0.0f}, Shade(style.trim, 0.8f), style.trim);
        site.Draw(Layer::Middle, gutter.Built());
        if (dormers && side == plan.street) {
            PutDormers(*style.dormer, eaves, top, site, dice);
        }
    }
    // The other shapes end in a ridge, which leaves no top to cover.
    if (shape == RoofShape::Mansard) {
        site.DrawSolid(Layer::Far, Floor(pitch.top, plan.height + pitch.rise, Shade(plan.covering, 1.15f)));
    }
    if (style.chimney) {
        // Kept away from the ends of the top. On a ridge one of the two sizes is 0, so the chimney
        // lands on the ridge itself.
        const Vector2 along(dice.Range(0.15f, 0.85f), dice.Range(0.15f, 0.85f));
        site.Put(*style.chimney, Raised(pitch.top.Min() + pitch.top.Size() * along, plan.height + pitch.rise),
                 YawOf(Towards(plan.street)), dice);
    }
}

}  // namespace art::cities
