/*
 * Draws one square texture for each recipe of the sea group, with the height of the waves in its
 * alpha. DrawSea samples the fairway into points, then gives each pixel a value by its distance to
 * the nearest of them.
 */
#include "art/driver/group.h"

#include "art/driver/recipe_values.h"
#include "engine/render/image.h"
#include "splines/splines.h"

namespace art {
namespace {

using engine::Vector3;

constexpr int MapSize = 1024;  // pixels

/// The height of the waves as alpha, over a square around the origin.
engine::Image DrawSea(const engine::JsonReader& recipe) {
    recipe.AllowOnly({"side", "fairway", "swell", "calm", "reach"});
    const float side = ReadFloat(recipe["side"], 100, 10000);
    const float swell = ReadFloat(recipe["swell"], 0, 1);
    const float calm = ReadFloat(recipe["calm"], 0, 1);
    const float reach = ReadFloat(recipe["reach"], 1, side);
    std::vector<Vector3> controls;
    for (const engine::JsonReader& point : recipe["fairway"].Elements()) {
        controls.push_back(ReadVector3(point));
    }
    const std::vector<Vector3> fairway = splines::Sample(controls, reach / 4, true);

    engine::Image map(MapSize, MapSize);
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            // Pixel 512 lies at the origin: with a side of 2048 metres, pixel 0 is at -1024 and
            // pixel 1023 at 1022.
            const Vector3 place = Vector3(x - MapSize / 2, 0, y - MapSize / 2) * (side / MapSize);
            // Starting at `reach` keeps the share below within 0 to 1, so all places farther off
            // get `calm`.
            float distance = reach;
            for (const Vector3& point : fairway) {
                distance = std::min(distance, engine::Distance(point, place));
            }
            // Halfway to `reach`, a swell of 0.8 and a calm of 0.2 give 0.5.
            map.SetPixel(x, y, {1, 1, 1, engine::Lerp(swell, calm, distance / reach)});
        }
    }
    return map;
}

const Group Sea("sea", [](Job& job) {
    for (const auto& [name, recipe] : job.ReadRecipes()) {
        job.Write("textures/sea/" + name + "Swell.png", DrawSea(recipe).EncodePng());
    }
});

}  // namespace
}  // namespace art
