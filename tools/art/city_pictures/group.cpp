#include "art/driver/group.h"

#include "art/city_pictures/location.h"
#include "art/driver/recipe_values.h"
#include "art/kit/palette.h"
#include "engine/render/render_settings.h"

namespace art::cities {

namespace {

constexpr int LargestPicture = 2048;  // pixels

/// Drains the colour into the slate of the menus, for a city that the player has yet to reach.
void Dim(Image& image) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Color& pixel = image.At(x, y);
            pixel = Lerp(Rgb(0x0C1118), Rgb(0x66788E), 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b);
        }
    }
}

Image Take(Location& location, const engine::JsonReader& picture) {
    picture.AllowOnly({"time", "eye", "at", "fieldOfView", "size", "clearness", "locked"});
    const glm::ivec2 size(ReadVector2(picture["size"]));
    if (glm::clamp(size, 1, LargestPicture) != size) {
        picture["size"].Fail(fmt::format("expected 1 to {} pixels", LargestPicture));
    }
    location.Light(ReadChoice<const char*>(
        picture["time"], {{"Day", "Day"}, {"Sunset", "Sunset"}, {"Night", "Night"}, {"Overcast", "Overcast"}}));
    engine::RenderSettings::Current().fogStartDistance *= FloatOr(picture, "clearness", 1.0f);
    location.Aim(
        {ReadVector3(picture["eye"]), ReadVector3(picture["at"]), ReadFloat(picture["fieldOfView"], 1.0f, 120.0f)});
    Image image = location.Photograph(size.x, size.y);
    if (BoolOr(picture, "locked", false)) {
        Dim(image);
    }
    return image;
}

const Group Pictures("city_pictures", [](Job& job) {
    for (const Recipe& city : job.ReadRecipes()) {
        Location location(city.name);
        for (const engine::JsonReader& picture : city.json.Members()) {
            job.Write(fmt::format("textures/pictures/{}.png", picture.Name()), EncodePng(Take(location, picture)));
        }
    }
});

}  // namespace

}  // namespace art::cities
