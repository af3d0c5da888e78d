/*
 * Photographs the built cities for the game's pictures, as recipes describe them. Each recipe
 * names a city, which is loaded once and serves all its pictures in turn. For each picture the
 * light is set first, then an optional person is placed and posed, the camera aimed and the
 * photograph taken. The person is removed again before the next picture, since the scene is
 * shared.
 */
#include "art/driver/group.h"

#include "art/city_pictures/location.h"
#include "art/driver/recipe_values.h"
#include "art/kit/palette.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/render/model.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_object.h"

namespace art::cities {

namespace {

constexpr int LargestPicture = 2048;  // pixels
// Far enough into a gesture for it to show.
constexpr int PoseSteps = 15;
// Fifteen steps of this length bring the animation 1.5 seconds in.
constexpr float PoseStepSeconds = 0.1f;

/// Drains the colour into the slate of the menus, for a city that the player has yet to reach.
void Dim(Image& image) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Color& pixel = image.At(x, y);
            // The weights add up to 1, so black becomes the first colour, white the second, and
            // greys fall between by their brightness.
            pixel = Lerp(Rgb(0x0C1118), Rgb(0x66788E), 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b);
        }
    }
}

/// `{"model", "place", "turn", "pose", "wears": {bone: accessory}}`: somebody who stands at one of the city's places.
engine::Ref<engine::SceneObject> PlaceSubject(const Location& location, const engine::JsonReader& subject) {
    subject.AllowOnly({"model", "place", "turn", "pose", "wears"});
    const auto make = [](const std::string& model) {
        return engine::Instantiate(engine::Assets::Load<engine::Model>(model)->Root());
    };
    const engine::JsonReader place = location.Data()["places"][subject["place"].String()];
    const engine::Ref<engine::SceneObject> person = make("people/" + subject["model"].String());
    person->SetPosition(ReadVector3(place["position"]));
    // The turn is added to the place's own yaw: 90 with a turn of -30 faces 60 degrees.
    person->SetRotation(engine::FromEuler(0.0f, place["yaw"].Float() + FloatOr(subject, "turn", 0.0f), 0.0f));
    for (const engine::JsonReader& worn : subject["wears"].Members()) {
        // The key names the bone and the value the model that hangs from it.
        make(worn.String())->SetParent(person->FindDescendant(worn.Name()), false);
    }
    const engine::Ref<engine::Animator> animator = person->Add<engine::Animator>();
    animator->SetController(engine::Assets::Load<engine::AnimatorController>("Person"));
    animator->SetTrigger(subject["pose"].String());
    for (int step = 0; step < PoseSteps; ++step) {
        // Nothing else advances the animation between here and the photograph, so the pose is
        // stepped by hand.
        animator->Update(PoseStepSeconds);
    }
    return person;
}

Image Take(Location& location, const engine::JsonReader& picture) {
    picture.AllowOnly({"time", "eye", "at", "fieldOfView", "size", "clearness", "locked", "subject"});
    const glm::ivec2 size(ReadVector2(picture["size"]));
    // Clamping changes a size that is out of range on either axis, so a width of 0 or 4096 fails
    // rather than being quietly adjusted.
    if (glm::clamp(size, 1, LargestPicture) != size) {
        picture["size"].Fail(fmt::format("expected 1 to {} pixels", LargestPicture));
    }
    location.Light(ReadChoice<const char*>(
        picture["time"], {{"Day", "Day"}, {"Sunset", "Sunset"}, {"Night", "Night"}, {"Overcast", "Overcast"}}));
    // Scales the distance in force once the light is set, so it has to follow Light. A clearness
    // of 2 lets the fog begin twice as far away.
    engine::RenderSettings::Current().fogStartDistance *= FloatOr(picture, "clearness", 1.0f);
    const engine::Ref<engine::SceneObject> subject =
        picture.Find("subject") ? PlaceSubject(location, picture["subject"]) : nullptr;
    const auto point = [&](std::string_view name) {
        // With a subject, the eye and target are given in that person's own space, so the framing
        // holds wherever the person stands or turns. Without one they are positions in the city.
        return subject ? subject->TransformPoint(ReadVector3(picture[name])) : ReadVector3(picture[name]);
    };
    location.Aim({point("eye"), point("at"), ReadFloat(picture["fieldOfView"], 1.0f, 120.0f)});
    Image image = location.Photograph(size.x, size.y);
    if (subject) {
        engine::DestroyImmediate(subject.Pointer());
    }
    if (BoolOr(picture, "locked", false)) {
        Dim(image);
    }
    return image;
}

const Group Pictures("city_pictures", [](Job& job) {
    for (const Recipe& city : job.ReadRecipes()) {
        // Lives for one turn of the loop, so that a city is gone before the next is loaded.
        Location location(city.name);
        for (const engine::JsonReader& picture : city.json.Members()) {
            job.Write(fmt::format("textures/pictures/{}.png", picture.Name()), EncodePng(Take(location, picture)));
        }
    }
});

}  // namespace

}  // namespace art::cities
