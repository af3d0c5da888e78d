/*
 * Builds the viaduct tile by tile along one row of the layout, from one edge of the city to the
 * other. Every tile gets a piece of deck and track, and the tiles in cell columns also get the
 * spans that carry it. The pieces meet end to end at the tile borders, so their ends are left
 * open. All of it goes into the `Site`, and the ends of the track are returned.
 */
#include "art/cities/railway.h"

#include "art/cities/surfaces.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr float DeckWidth = 6.4f;
constexpr float DeckDepth = 1.0f;
constexpr float RailHeight = 0.18f;
constexpr float Gauge = 1.5f;

void BuildDeck(const Rect& deck, const RailwayRecipe& recipe, Site& site) {
    constexpr float Parapet = 0.55f;
    MeshBuilder builder;
    builder.Paint(recipe.color);
    for (const float z : {deck.y, deck.YMax()}) {
        // Each side wall reaches from the bottom of the deck to the top of the parapet: at a
        // height of 6 it goes from 5 to 6.55, with its middle at 5.775.
        builder.Box({deck.Center().x, recipe.height + (Parapet - DeckDepth) / 2.0f, z},
                    {deck.width, DeckDepth + Parapet, 0.5f}, Sides::Back | Sides::Front | Sides::Top);
    }
    builder.Paint(Shade(recipe.color, 0.6f));
    // Draws the underside alone. The top is a floor of its own below, since it has a texture.
    builder.Box(Raised(deck.Center(), recipe.height - DeckDepth / 2.0f), Raised(deck.Size(), DeckDepth), Sides::Bottom);
    site.DrawSolid(Layer::Far, builder.Built());
    site.DrawSolid(Layer::Far, Floor(deck, recipe.height, Rgb(0x7B746C)), "cities/mottled");
}

void LayTrack(const Rect& deck, float height, Site& site) {
    constexpr float SleeperSpacing = 0.9f;
    const Edge edge(deck, Side::South, height);
    MeshBuilder builder;
    builder.Paint(Rgb(0xB4B8BC));
    for (const float side : {-0.5f, 0.5f}) {
        builder.Box(Raised(deck.Center() + Vector2(0.0f, side * Gauge), height + RailHeight / 2.0f),
                    {deck.width, RailHeight, 0.12f}, Sides::Back | Sides::Front | Sides::Top);
    }
    site.Draw(Layer::Middle, builder.Take());
    builder.Paint(Rgb(0x4B3A2E));
    for (float along = 0.0f; along < edge.length; along += SleeperSpacing) {
        // Sleepers are 2.5 m long and centred on the track: the offset is the 3.2 m from the
        // deck's edge to its middle and half a sleeper more, 4.45 m in all.
        AddStripe(builder, edge, {along, along + 0.3f, 0.0f, 0.05f, -DeckWidth / 2.0f - 1.25f}, 2.5f);
    }
    site.Draw(Layer::Close, builder.Built());
}

void PutSpans(const Rect& deck, const RailwayRecipe& recipe, Site& site, Dice& dice) {
    // Keeps the spans off the pavements at both ends of the tile. Only `x` and `width` of this
    // rectangle are used, as the deck is narrower than two pavements.
    const Rect ground = Shrunk(deck, PavementWidth);
    const int count = PiecesIn(ground.width, recipe.spanLength);
    const float length = ground.width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const Vector3 position(ground.x + length * (static_cast<float>(i) + 0.5f), KerbHeight, deck.Center().y);
        // Spans are stretched along x to fill the length: 40 m with spans of 12 m takes 3, each
        // 13.33 m long and scaled by 1.11.
        site.Put(*recipe.span, position, 0.0f, dice, {length / recipe.spanLength, 1.0f, 1.0f});
    }
}

}  // namespace

std::array<Vector3, 2> BuildRailway(const RailwayRecipe& recipe, const Layout& layout, Site& site, Dice dice) {
    const glm::ivec2 row = Layout::TileOfCell({0, recipe.row});
    const float z = layout.TileArea(row).Center().y;
    for (int x = 0; x < layout.TileCount().x; ++x) {
        const Rect tile = layout.TileArea({x, row.y});
        const Rect deck{tile.x, z - DeckWidth / 2.0f, tile.width, DeckWidth};
        BuildDeck(deck, recipe, site);
        LayTrack(deck, recipe.height, site);
        // Even columns hold cells and odd ones the strips between them, so nothing is put down in
        // a road that passes under the deck.
        if (x % 2 == 0) {
            PutSpans(deck, recipe, site, dice);
        }
    }
    const Rect whole = layout.WholeArea();
    const float height = recipe.height + RailHeight;
    return {Vector3(whole.x, height, z), Vector3(whole.XMax(), height, z)};
}

}  // namespace art::cities
