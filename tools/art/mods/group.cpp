#include "art/driver/group.h"

#include <cmath>

#include "art/driver/recipe_values.h"
#include "art/kit/image.h"
#include "art/shapes/catalogue.h"
#include "widgets/text/font.h"

namespace art {
namespace {

/// A backdrop of the mod store: a gradient from its top colour to its bottom one, crossed by faint diagonal stripes
/// of the given period in pixels.
Image Backdrop(const engine::JsonReader& recipe) {
    recipe.AllowOnly({"size", "top", "bottom", "stripes", "period"});
    const int width = ReadInt(recipe["size"].Elements().at(0), 8, 1024);
    const int height = ReadInt(recipe["size"].Elements().at(1), 8, 1024);
    const engine::Color top = ReadColor(recipe["top"]);
    const engine::Color bottom = ReadColor(recipe["bottom"]);
    const engine::Color stripes = ReadColor(recipe["stripes"]);
    const float period = ReadFloat(recipe["period"], 2.0f, 256.0f);
    Image image(width, height);
    image.Generate([&](Vector2 at) {
        engine::Color color = engine::Lerp(top, bottom, at.y);
        const float phase = std::fmod(at.x * static_cast<float>(width) + at.y * static_cast<float>(height), period);
        if (phase < period / 2) {
            color = engine::Lerp(color, engine::Color{stripes.r, stripes.g, stripes.b, color.a}, stripes.a);
        }
        return color;
    });
    return image;
}

/// The background of a mod cell, for a nine-slice: a box with rounded corners of `radius` pixels, shading from its top
/// colour to its bottom one inside a rim of `rim` pixels in its own colour, its edge smoothed over a pixel.
Image CellBackground(const engine::JsonReader& recipe) {
    recipe.AllowOnly({"size", "radius", "top", "bottom", "rim", "rimColor"});
    const int size = ReadInt(recipe["size"], 8, 256);
    const float radius = ReadFloat(recipe["radius"], 0.0f, static_cast<float>(size) / 2);
    const float rim = ReadFloat(recipe["rim"], 0.0f, static_cast<float>(size) / 4);
    const engine::Color top = ReadColor(recipe["top"]);
    const engine::Color bottom = ReadColor(recipe["bottom"]);
    const engine::Color rimColor = ReadColor(recipe["rimColor"]);
    const float half = static_cast<float>(size) / 2;
    Image image(size, size);
    image.Generate([&](Vector2 at) {
        // The distance of the pixel's centre from the box's edge, negative inside.
        const Vector2 corner = glm::abs(at * static_cast<float>(size) - half) - (half - radius);
        const float inside =
            glm::length(glm::max(corner, 0.0f)) + std::min(std::max(corner.x, corner.y), 0.0f) - radius;
        engine::Color color = engine::Lerp(top, bottom, at.y);
        const float onRim = rim > 0 ? engine::Clamp01(inside + rim + 0.5f) : 0.0f;
        color = engine::Lerp(color, engine::Color{rimColor.r, rimColor.g, rimColor.b, color.a}, onRim * rimColor.a);
        color.a *= engine::Clamp01(0.5f - inside);
        return color;
    });
    return image;
}

/// A mod's icon as the interface draws that icon of its icon font in a square of `size` pixels: white where the glyph
/// covers, clear elsewhere, so that whatever shows it tints it.
Image Icon(const widgets::Typeface& icons, const engine::JsonReader& name, int size) {
    const std::optional<uint32_t> glyph = icons.FindIcon(name.String());
    if (!glyph) {
        name.Fail("the icon font has no such icon");
    }
    const widgets::Coverage coverage = icons.Rasterise(*glyph, {.size = static_cast<float>(size)});
    Image image(size, size);
    for (int row = 0; row < coverage.height; ++row) {
        const int y = size - 1 - (coverage.bottom + row);
        for (int column = 0; column < coverage.width; ++column) {
            const int x = coverage.left + column;
            if (x >= 0 && y >= 0 && x < size && y < size) {
                const float alpha = coverage.pixels[static_cast<size_t>(row * coverage.width + column)] / 255.0f;
                image.At(x, y) = engine::Color{1, 1, 1, alpha};
            }
        }
    }
    return image;
}

/// The mod box and the token that shows a mod, below models/mods/; the mod store's backdrops, below
/// textures/modstore/; the backgrounds of mod cells and tokens, below textures/modcells/; the mods' icons, drawn from
/// the interface's icon font, below textures/modicons/.
const Group Mods("mods", [](Job& job) {
    Catalogue catalogue;
    AddModels(catalogue, "mods", job.ReadRecipe("mods"), Workshop());
    WriteModels(job, catalogue);
    for (const engine::JsonReader& entry : job.ReadRecipe("backdrops").Members()) {
        job.Write("textures/modstore/" + std::string(entry.Name()) + ".png", EncodePng(Backdrop(entry)));
    }
    for (const engine::JsonReader& entry : job.ReadRecipe("cells").Members()) {
        job.Write("textures/modcells/" + std::string(entry.Name()) + ".png", EncodePng(CellBackground(entry)));
    }
    const engine::JsonReader icons = job.ReadRecipe("icons");
    icons.AllowOnly({"font", "size", "names"});
    const widgets::Typeface font(widgets::Typeface::File{(job.OutputFolder() / icons["font"].String()).string()},
                                 icons["font"].String());
    const int size = ReadInt(icons["size"], 16, 512);
    for (const engine::JsonReader& name : icons["names"].Elements()) {
        job.Write("textures/modicons/" + name.String() + ".png", EncodePng(Icon(font, name, size)));
    }
});

}  // namespace
}  // namespace art
