/*
 * Paints the repeating surface textures and the facades of buildings, from the back to the front.
 * PaintFacade lays the masonry over the whole wall and then paints one window into each cell of
 * the grid, so later layers cover earlier ones and their order matters. Positions run from 0 to 1
 * within each Easel, with y pointing up, and parts may reach outside that range. Alpha carries the
 * light: 1 is dark, and it falls as a window's glow rises.
 */
#include "art/cities/textures.h"

#include <cmath>

#include <glm/gtc/noise.hpp>

#include "art/kit/palette.h"

namespace art::cities {

namespace {

constexpr int SurfaceSize = 256;
constexpr Color Pale = Rgb(0xF4F4F4);

Image Courses(glm::ivec2 stones, float joint, float spread, Dice dice) {
    Image image(SurfaceSize, SurfaceSize);
    PaintCourses(Easel(image), stones, Pale, Shade(Pale, joint), spread, dice);
    return image;
}

Image Mottled() {
    Image image(SurfaceSize, SurfaceSize);
    image.Generate([](Vector2 at) {
        // The second argument is the period of the noise. It equals the number of cells, which
        // must be whole, so the texture repeats without a seam.
        const auto noise = [&](float cells) { return glm::perlin(at * cells, Vector2(cells)); };
        return Shade(Pale, 0.97f + 0.035f * noise(3.0f) + 0.025f * noise(12.0f) + 0.03f * noise(64.0f));
    });
    return image;
}

Image RoofTiles(Dice dice) {
    constexpr int Rows = 8;
    Image image = Courses({10, Rows}, 0.85f, 0.05f, dice);
    Easel(image).Repaint([](Vector2 at, const Color& old) {
        // Rows must match the courses painted above, so that each one is shaded on its own. The
        // factor falls to 0.78 at a course's upper end, as if the next row overlapped it; at 0.8
        // of the way up it is 0.9.
        return Shade(old, engine::Lerp(0.78f, 1.02f, (1.0f - glm::fract(at.y * Rows)) * 2.5f));
    });
    return image;
}

void PaintMasonry(const Easel& wall, const Facade& facade, Dice& dice) {
    const glm::ivec2 grid = facade.Grid();
    wall.Fill(facade.wall);
    if (facade.masonry == Masonry::Brick) {
        // Each cell of the grid takes 8 bricks by 20 courses. An even number of courses keeps the
        // bond intact where the texture repeats.
        PaintCourses(wall, grid * glm::ivec2(8, 20), facade.wall, Lerp(facade.wall, Rgb(0xCFC6B8), 0.3f), 0.08f, dice);
    }
    for (int floor = 0; floor < grid.y; ++floor) {
        const Easel storey = wall.Cell({1, grid.y}, {0, floor});
        if (facade.masonry == Masonry::Plaster) {
            // A factor above 1 brightens, which makes this a light band with a dark line under it.
            storey.Part(0.0f, 0.975f, 1.0f, 1.0f).Darken(1.06f);
            storey.Part(0.0f, 0.96f, 1.0f, 0.975f).Darken(0.9f);
        } else if (facade.masonry == Masonry::Panels) {
            storey.Part(0.0f, 0.0f, 1.0f, 0.02f).Darken(0.8f);
            for (int bay = 0; bay < grid.x; ++bay) {
                // Tones the whole bay first, then darkens a narrow joint at its left side on top
                // of that.
                storey.Cell({grid.x, 1}, {bay, 0})
                    .Darken(dice.Range(0.96f, 1.02f))
                    .Part(0.0f, 0.0f, 0.015f, 1.0f)
                    .Darken(0.84f);
            }
        }
    }
}

void PaintCurtains(const Easel& glass, float glow, Dice& dice) {
    const Color cloth =
        Shade(dice.Pick<Color>({Rgb(0xD9D2C0), Rgb(0xC9CED2), Rgb(0xC7A98A)}), 0.85f).WithAlpha(1.0f - glow * 0.75f);
    // 35% of windows get a blind that hangs from the top. Of the rest, 60% get side curtains,
    // which is 39% of the total, and 26% stay bare.
    if (dice.Chance(0.35f)) {
        glass.Part(0.0f, dice.Range(0.4f, 0.8f), 1.0f, 1.0f).Fill(cloth, Shade(cloth, 0.8f));
    } else if (dice.Chance(0.6f)) {
        glass.Repaint([&](Vector2 at, const Color& old) {
            const float fromSide = 0.5f - std::abs(at.x - 0.5f);
            // Curtains are 0.1 of the width on each side at the sill and spread to 0.32 at the
            // top.
            const bool drawn = fromSide < 0.1f + 0.22f * at.y * at.y;
            return drawn ? Shade(cloth, 0.92f + 0.08f * std::sin(fromSide * 90.0f)) : old;
        });
    }
}

void PaintShutter(const Easel& shutter, const Color& color) {
    constexpr float Slats = 11.0f;
    // The shadow has to come before the shutter, whose fill then leaves only a rim showing at the
    // right and below.
    shutter.Part(0.0f, -0.02f, 1.08f, 1.0f).Darken(0.78f);
    shutter.Fill(color).Inside(4.0f).Repaint(
        [&](Vector2 at, const Color&) { return Shade(color, 0.72f + 0.33f * glm::fract(-at.y * Slats)); });
}

void PaintArch(const Easel& window, const Facade& facade) {
    // Half the window's width as a fraction of its height, which makes the part below square in
    // pixels and the disc round. A window of 60 by 120 has a rise of 0.25, so the arch spans 0.63
    // to 1.13.
    const float rise = window.Pixels().width / window.Pixels().height / 2.0f;
    const Easel arch = window.Part(0.0f, 0.88f - rise, 1.0f, 0.88f + rise);
    arch.Inside(-7.0f).Disc(facade.frame);
    // The disc's centre lies at 0.88, where the rectangular opening ends. PaintWindow paints that
    // opening afterwards and hides the lower half.
    arch.Disc(Shade(facade.glass, 0.8f));
}

void PaintWindow(const Easel& bay, const Facade& facade, float glow, Dice& dice) {
    const float sill = facade.SillHeight();
    const Easel window =
        bay.Part(0.5f - facade.window.x / 2.0f, sill, 0.5f + facade.window.x / 2.0f, sill + facade.window.y);
    if (facade.curtainWall) {
        window.Fill(facade.frame);
        const Color glass = Shade(facade.glass, dice.Range(0.9f, 1.1f)).WithAlpha(1.0f - glow);
        window.Inside(2.0f).Fill(Shade(glass, 0.88f), Shade(glass, 1.1f)).Part(0.0f, 0.92f, 1.0f, 1.0f).Darken(0.75f);
        if (dice.Chance(0.2f)) {
            window.Inside(2.0f).Part(0.0f, dice.Range(0.3f, 0.75f), 1.0f, 1.0f).Fill(Lerp(glass, Pale, 0.3f));
        }
        PaintBars(window, facade.panes, 3.0f, facade.frame);
        return;
    }
    const Easel opening = facade.arched ? window.Part(0.0f, 0.0f, 1.0f, 0.88f) : window;
    // The wall is darkest right under the sill, at 0.75, and fades back to its own shade further
    // down.
    window.Inside(-7.0f).Part(0.0f, -0.12f, 1.0f, 0.0f).Repaint([](Vector2 at, const Color& old) {
        return Shade(old, 1.0f - 0.25f * at.y);
    });
    if (facade.arched) {
        PaintArch(window, facade);
    }
    // Fills a slightly larger area than the glass, which then leaves a border of it as the frame.
    opening.Inside(-7.0f).Fill(facade.frame);
    PaintGlass(opening, facade.glass, glow);
    PaintCurtains(opening, glow, dice);
    PaintBars(opening, facade.panes, 5.0f, facade.frame);
    opening.Part(0.0f, 0.93f, 1.0f, 1.0f).Darken(0.62f);
    // Stops where the shadow along the top begins, so the corner isn't darkened twice.
    opening.Part(0.0f, 0.0f, 0.06f, 0.93f).Darken(0.72f);
    if (facade.shutters) {
        // Shutters reach 0.53 of the window's width beyond each side, so a window wider than about
        // 0.48 of its bay would push them into the next one.
        PaintShutter(opening.Part(-0.53f, 0.0f, -0.08f, 1.0f), *facade.shutters);
        PaintShutter(opening.Part(1.08f, 0.0f, 1.53f, 1.0f), *facade.shutters);
    }
}

}  // namespace

std::map<std::string, Image> PaintSurfaces(Dice dice) {
    // A braced list is evaluated from left to right, so changing the order of the entries changes
    // which dice each texture gets.
    return {{"cities/slabs", Courses({4, 6}, 0.86f, 0.025f, dice.Split())},
            {"cities/cobbles", Courses({10, 14}, 0.84f, 0.06f, dice.Split())},
            {"cities/mottled", Mottled()},
            {"cities/tiles", RoofTiles(dice.Split())}};
}

Image PaintFacade(const Facade& facade, Dice dice) {
    constexpr int Width = 1024;
    const glm::ivec2 grid = facade.Grid();
    Image image(facade.curtainWall ? Width / 2 : Width, Width / 2);
    const Easel wall(image);
    PaintMasonry(wall, facade, dice);
    for (int i = 0; i < grid.x * grid.y; ++i) {
        // A texture has few windows of homes, so chance alone could light none of them.
        const bool lit = facade.curtainWall ? dice.Chance(0.3f) : i % 5 == 1;
        PaintWindow(wall.Cell(grid, {i % grid.x, i / grid.x}), facade, lit ? dice.Range(0.45f, 0.9f) : 0.0f, dice);
    }
    return image;
}

void PaintCourses(const Easel& wall, glm::ivec2 stones, const Color& stone, const Color& joint, float spread,
                  Dice& dice) {
    std::vector<float> shades(stones.x * stones.y);
    for (float& shade : shades) {
        shade = 1.0f + dice.Range(-spread, spread);
    }
    // A joint of 1.5 pixels, measured in stones. With 4 stones across 256 pixels it is about 0.023
    // of a stone.
    const Vector2 jointSize = 1.5f * Vector2(stones) / wall.Pixels().Size();
    wall.Repaint([&](Vector2 at, const Color&) {
        Vector2 place = at * Vector2(stones);
        const int course = static_cast<int>(place.y) % stones.y;
        // Every other course moves by half a stone. The number of courses must be even, or two
        // unshifted ones would meet where the texture repeats.
        place.x += course % 2 == 0 ? 0.0f : 0.5f;
        const bool inJoint = glm::any(glm::lessThan(glm::fract(place), jointSize));
        // The column wraps round, so the half stone at the right end of a shifted course has the
        // same shade as the half at its left end. With 4 stones, x = 0.95 gives 4.3 and so stone
        // 0.
        return inJoint ? joint : Shade(stone, shades[course * stones.x + static_cast<int>(place.x) % stones.x]);
    });
}

void PaintGlass(const Easel& pane, const Color& glass, float glow) {
    pane.Repaint([&](Vector2 at, const Color&) {
        // A slanting reflection: at the left side it covers heights 0.08 to 0.32, and it climbs to
        // the right.
        const float streak = std::abs(at.y - at.x * 0.7f - 0.2f) < 0.12f ? 0.12f : 0.0f;
        // A glow of 0.8 gives an alpha of 0.4 at the foot and 0.2 at the top.
        return Shade(glass, 0.75f + 0.5f * at.y + streak).WithAlpha(1.0f - glow * (0.75f + 0.25f * at.y));
    });
}

void PaintBars(const Easel& window, glm::ivec2 panes, float pixels, const Color& color) {
    // Converts the thickness for each axis separately, so bars are equally thick both ways in a
    // window that isn't square.
    const Vector2 half = pixels / window.Pixels().Size() / 2.0f;
    // Starts at 1 because bars stand only between panes: three panes have bars at 1/3 and 2/3, a
    // single pane has none.
    for (int i = 1; i < panes.x; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(panes.x);
        window.Part(x - half.x, 0.0f, x + half.x, 1.0f).Fill(color);
    }
    for (int i = 1; i < panes.y; ++i) {
        const float y = static_cast<float>(i) / static_cast<float>(panes.y);
        window.Part(0.0f, y - half.y, 1.0f, y + half.y).Fill(color);
    }
}

}  // namespace art::cities
