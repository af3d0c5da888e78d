/*
 * Paints a town's shop, house, depot, lobby and poster fronts into one sheet, each in the
 * rectangle its uv gives. PaintFronts picks a painter by kind. The painters lay colour over colour
 * through an Easel, so backgrounds and frames must come before glass, bars and lettering. One set
 * of dice runs through the whole list, so a front that draws a different number of times changes
 * those painted after it.
 */
#include <cmath>

#include "art/cities/textures.h"
#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr glm::ivec2 FrontSize(512, 256);
constexpr Color Glass = Rgb(0x3B5062);
constexpr Color Wall = Rgb(0xF6F6F6);  // takes the building's colour
constexpr Color Brass = Rgb(0xE0C070);

/// Shelves of goods behind glass.
void PaintDisplay(const Easel& window, const Color& frame, Dice& dice) {
    constexpr float Glow = 0.62f;
    const std::vector<Color> goods = {Rgb(0xD9A441), Rgb(0xC8553D), Rgb(0xE8E0CC), Rgb(0x6A994E), Rgb(0x5B8DB8)};
    // Four pixels larger all round; the glass then covers the middle and leaves the rest as a
    // frame.
    window.Inside(-4.0f).Fill(Shade(frame, 0.65f));
    PaintGlass(window, Glass, Glow);
    for (const float shelf : {0.04f, 0.36f}) {
        window.Part(0.0f, shelf - 0.03f, 1.0f, shelf).Fill(Rgb(0x8A7A68));
        // Goods are 0.09 wide and start at least 0.11 apart, so they never overlap, and the last
        // ends before 0.95. At most 0.22 high, those on the lower shelf stop by 0.26, under the
        // next board at 0.33.
        for (float x = 0.05f; x < 0.86f; x += dice.Range(0.11f, 0.18f)) {
            const Color color = Lerp(dice.Pick(goods), Glass, 0.3f).WithAlpha(1.0f - Glow / 2.0f);
            window.Part(x, shelf, x + 0.09f, shelf + dice.Range(0.1f, 0.22f)).Fill(Shade(color, 0.8f), color);
        }
    }
    window.Part(0.0f, 0.76f, 1.0f, 0.79f).Fill(frame);
    // The upper bound of a whole-number Range is left out, as Dice::Pick relies on, so this gives
    // 1 to 3.
    PaintBars(window, {dice.Range(1, 4), 1}, 4.0f, frame);
}

void PaintDoor(const Easel& door, const Color& color, float glow) {
    // A dark rim of four pixels with its lowest 3% cut off, to stay within the front. On a front
    // 256 pixels high the shop's door starts 2.6 pixels up, so the rim would start 1.4 pixels
    // below the front; the cut lifts it to 3.0 above.
    door.Inside(-4.0f).Part(0.0f, 0.03f, 1.0f, 1.0f).Darken(0.6f);
    door.Fill(color);
    PaintGlass(door.Part(0.16f, 0.45f, 0.84f, 0.92f), Glass, glow);
    door.Part(0.16f, 0.1f, 0.84f, 0.36f).Darken(0.8f);
    door.Part(0.78f, 0.38f, 0.92f, 0.42f).Fill(Brass);
}

void PaintShop(const Easel& wall, const Front& front, const Lettering& lettering, Image& image, Dice& dice) {
    wall.Fill(front.color);
    wall.Part(0.0f, 0.0f, 1.0f, 0.05f).Darken(0.6f);
    PaintDisplay(wall.Part(0.06f, 0.16f, 0.385f, 0.69f), front.color, dice);
    PaintDisplay(wall.Part(0.615f, 0.16f, 0.94f, 0.69f), front.color, dice);
    PaintDoor(wall.Part(0.43f, 0.01f, 0.57f, 0.56f), Shade(front.color, 1.15f), 0.7f);
    PaintGlass(wall.Part(0.43f, 0.59f, 0.57f, 0.69f), Glass, 0.7f);
    for (const float x : {0.0f, 0.97f}) {
        wall.Part(x, 0.0f, x + 0.03f, 1.0f).Darken(0.8f);
    }
    const Easel sign = wall.Part(0.04f, 0.765f, 0.96f, 0.965f);
    // Fill returns the whole sign, so Inside leaves a border of two pixels in the mixed colour.
    sign.Fill(Lerp(front.color, front.ink, 0.5f)).Inside(2.0f).Fill(Shade(front.color, 0.72f));
    lettering.Write(image, front.text, sign.Inside(9.0f).Pixels(), front.ink.WithAlpha(0.3f));
}

void PaintPlinth(const Easel& wall, Dice& dice) {
    PaintCourses(wall, {6, 8}, Shade(Wall, 0.95f), Shade(Wall, 0.8f), 0.015f, dice);
    wall.Part(0.0f, 0.0f, 1.0f, 0.125f).Darken(0.75f);
}

void PaintHouse(const Easel& wall, const Front& front, Dice& dice) {
    PaintPlinth(wall, dice);
    for (const float x : {0.11f, 0.72f}) {
        const Easel window = wall.Part(x, 0.3f, x + 0.17f, 0.74f);
        window.Inside(-5.0f).Fill(front.ink);
        PaintGlass(window, Glass, dice.Chance(0.4f) ? 0.7f : 0.0f);
        PaintBars(window, {2, 3}, 4.0f, front.ink);
        // Fractions below 0 reach under the window. On a front 256 pixels high the window is 113
        // pixels tall, so -0.05 is 5.6 pixels down, just clear of the 5-pixel frame.
        window.Part(-0.12f, -0.12f, 1.12f, -0.05f).Darken(0.7f);
    }
    wall.Part(0.405f, 0.0f, 0.595f, 0.76f).Fill(front.ink);
    PaintDoor(wall.Part(0.43f, 0.01f, 0.57f, 0.57f), front.color, 0.0f);
    PaintGlass(wall.Part(0.43f, 0.61f, 0.57f, 0.72f), Glass, 0.8f);
}

void PaintDepot(const Easel& wall, const Front& front, const Lettering& lettering, Image& image, Dice& dice) {
    constexpr float Slats = 14.0f;
    PaintPlinth(wall, dice);
    const Easel door = wall.Part(0.27f, 0.0f, 0.73f, 0.76f);
    door.Part(-0.04f, 0.0f, 1.04f, 1.05f).Darken(0.5f);
    // fract climbs from 0 towards 1 within each of the 14 slats, so the shade goes from 0.8 at a
    // slat's foot to nearly 1.05 at its head, then drops back. It also replaces what Darken did
    // inside the door, leaving a dark rim.
    door.Repaint([&](Vector2 at, const Color&) { return Shade(front.color, 0.8f + 0.25f * glm::fract(at.y * Slats)); });
    lettering.Write(image, front.text, wall.Part(0.2f, 0.83f, 0.8f, 0.95f).Pixels(), front.ink);
    for (const float x : {0.06f, 0.82f}) {
        const Easel window = wall.Part(x, 0.48f, x + 0.12f, 0.72f);
        window.Inside(-3.0f).Darken(0.5f);
        PaintGlass(window, Glass, 0.4f);
        PaintBars(window, {3, 2}, 2.0f, Shade(Wall, 0.5f));
    }
}

void PaintLobby(const Easel& wall, const Front& front, const Lettering& lettering, Image& image) {
    wall.Fill(Shade(Wall, 0.9f));
    const Easel glass = wall.Part(0.07f, 0.02f, 0.93f, 0.78f);
    glass.Inside(-4.0f).Fill(front.color);
    PaintGlass(glass, Shade(Glass, 1.3f), 0.55f);
    PaintBars(glass, {6, 1}, 5.0f, front.color);
    glass.Part(0.0f, 0.73f, 1.0f, 0.76f).Fill(front.color);
    for (const float x : {0.475f, 0.517f}) {
        glass.Part(x, 0.25f, x + 0.008f, 0.45f).Fill(Brass);
    }
    lettering.Write(image, front.text, wall.Part(0.1f, 0.83f, 0.9f, 0.95f).Pixels(), front.ink);
}

/// A rising sun behind hills, and the first word of the text above the rest.
void PaintPoster(const Easel& board, const Front& front, const Lettering& lettering, Image& image) {
    constexpr float Lit = 0.75f;
    board.Fill(Wall);
    const Easel poster = board.Inside(7.0f);
    poster.Fill(Shade(front.color, 1.15f).WithAlpha(Lit), Shade(front.color, 0.85f).WithAlpha(0.95f));
    // Disc fills an ellipse, and these fractions make it round: on a front of 512 by 256 the
    // poster is 498 by 242, so this part is about 169 by 169.
    poster.Part(0.04f, 0.16f, 0.38f, 0.86f).Disc(Lerp(front.color, front.ink, 0.75f).WithAlpha(Lit));
    poster.Repaint([](Vector2 at, const Color& old) {
        // The hills' edge waves between 0.10 and 0.24 of the height. It has to be painted after
        // the sun, to hide its foot at 0.16, and it stays below the second line of text at 0.3.
        return at.y < 0.17f + 0.07f * std::sin(at.x * 9.0f) ? Shade(old, 0.68f) : old;
    });
    const size_t space = front.text.find(' ');
    // Without a space, find gives npos and substr takes the whole text, so there is just one line.
    // "Sail to Sea" would give "Sail" above "to Sea".
    lettering.Write(image, front.text.substr(0, space), poster.Part(0.41f, 0.52f, 0.97f, 0.86f).Pixels(),
                    front.ink.WithAlpha(0.4f));
    if (space != std::string::npos) {
        lettering.Write(image, front.text.substr(space + 1), poster.Part(0.43f, 0.3f, 0.95f, 0.45f).Pixels(),
                        Wall.WithAlpha(0.5f));
    }
}

}  // namespace

Image PaintFronts(const std::vector<Front>& fronts, const Lettering& lettering, Dice dice) {
    Image image(FrontSize.x * Front::SheetColumns, FrontSize.y * Front::SheetRows, Wall);
    for (const Front& front : fronts) {
        // uv counts y from the top and Part from the bottom: a uv from 0 to 0.25 becomes a part
        // from 0.75 to 1.
        const Easel part = Easel(image).Part(front.uv.x, 1.0f - front.uv.YMax(), front.uv.XMax(), 1.0f - front.uv.y);
        switch (front.kind) {
            case FrontKind::Shop:
                PaintShop(part, front, lettering, image, dice);
                break;
            case FrontKind::House:
                PaintHouse(part, front, dice);
                break;
            case FrontKind::Depot:
                PaintDepot(part, front, lettering, image, dice);
                break;
            case FrontKind::Lobby:
                PaintLobby(part, front, lettering, image);
                break;
            case FrontKind::Poster:
                PaintPoster(part, front, lettering, image);
                break;
        }
    }
    return image;
}

}  // namespace art::cities
