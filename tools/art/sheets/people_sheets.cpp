/*
 * Draws the people on contact sheets for the cast, the clips and the accessories. The catalogue is
 * built once and shared by the three functions. Each of them dresses a `Puppet` with attachments,
 * poses it with a clip, and then takes its shape as a mesh to photograph.
 */
#include <algorithm>

#include "art/driver/group.h"
#include "art/people/people.h"
#include "art/sheets/contact_sheet.h"
#include "art/sheets/posing.h"

namespace art {
namespace {

// The clips sit together in one model, "people/Clips", and serve all the figures here. The result
// refers into `people`, which must outlive it.
const Clip& ClipNamed(const Catalogue& people, std::string_view name) {
    return *std::ranges::find(people.at("people/Clips").clips, name, &Clip::name);
}

/// Looks at a height on the person from the front, `yaw` degrees round to their right.
View Looking(float height, float distance, float yaw) {
    const Vector3 target(0.0f, height, 0.0f);
    // The offset is turned and then added to the target, so the distance stays the same at any
    // `yaw`.
    return {target + engine::FromEuler(-8.0f, yaw, 0.0f) * engine::Axis::Forward * distance, target};
}

void ShowCast(Job& job, const Job& recipes, const Catalogue& people) {
    ContactSheet whole(10, 190, 400);
    ContactSheet faces(8, 230, 260);
    // Three levels for each person make ten people a row, as on the sheet of whole figures.
    ContactSheet levels(30, 64, 150);
    for (const engine::JsonReader& person : recipes.ReadRecipe("cast").Members()) {
        const std::string name(person.Name());
        Puppet puppet(people.at("people/" + name));
        if (const auto styles = person["hair"].Elements(); !styles.empty()) {
            // Hair models are named after the person and the style, and the first style is shown:
            // "ManSuit" with a style "Short" would need "people/hair/ManSuitShort". An empty list
            // leaves the head as it is.
            puppet.Attach("Head", people.at("people/hair/" + name + styles.front().String()));
        }
        puppet.Pose(ClipNamed(people, "Idle"), 0.0f);
        whole.Add(puppet.Shape(), Looking(0.95f, 5.8f, 22.0f));
        // The head's position is read after posing, so the camera suits people of different
        // heights.
        faces.Add(puppet.Shape(), Looking(puppet.Position("Head").y + 0.03f, 1.7f, 25.0f));
        puppet.Pose(ClipNamed(people, "Walk"), 0.27f);
        // The levels share one pose and one view, so that only the detail differs between
        // neighbours.
        for (size_t level = 0; level < 3; ++level) {
            levels.Add(puppet.Shape(level), Looking(0.95f, 5.8f, 35.0f));
        }
    }
    job.Write("cast.png", whole.Encode());
    job.Write("faces.png", faces.Encode());
    job.Write("levels.png", levels.Encode());
}

void ShowClips(Job& job, const Catalogue& people) {
    constexpr int Frames = 8;
    // A standing clip takes two frames for each of two people, so a row holds four clips. On the
    // other sheet a row is one person in one moving clip.
    ContactSheet standing(2 * Frames, 125, 200);
    ContactSheet moving(Frames, 260, 190);
    for (const Clip& clip : people.at("people/Clips").clips) {
        const bool moves = clip.name == "Walk" || clip.name == "Run" || clip.name.starts_with("Death");
        const bool armed = clip.name.find("Aim") != std::string::npos || clip.name.starts_with("Shoot");
        for (const char* name : {"people/ManJacket", "people/WomanDress"}) {
            Puppet puppet(people.at(name));
            if (armed || clip.name.ends_with("Texting") || clip.name.ends_with("Phone")) {
                // An armed clip gets the carbine even if its name also ends like a phone clip.
                puppet.Attach("RightGrip", people.at(armed ? "accessories/Carbine" : "accessories/Phone"));
            }
            const int frames = moves ? Frames : Frames / 4;
            for (int frame = 0; frame < frames; ++frame) {
                // Moving clips are spread from 0 to 1 with both ends included, in steps of 1/7.
                // The others are taken at 0.2 and 0.5.
                puppet.Pose(clip,
                            moves ? static_cast<float>(frame) / (Frames - 1) : 0.2f + 0.3f * static_cast<float>(frame));
                (moves ? moving : standing)
                    .Add(puppet.Shape(), Looking(0.9f, 6.4f, moves || frame == 1 ? 75.0f : 15.0f));
            }
        }
    }
    job.Write("poses.png", standing.Encode());
    job.Write("moves.png", moving.Encode());
}

void ShowAccessories(Job& job, const Catalogue& people) {
    ContactSheet sheet(7, 260, 340);
    for (const auto& [name, model] : people) {
        if (name.starts_with("accessories/")) {
            const Bounds extent = Flatten(model.root).Extent();
            // The place to attach follows from the model's extent around its own origin. One that
            // ends below 0.1, or has a node "Gun", goes in the hand. Of the rest, one that reaches
            // below 0 goes on the chest and one that starts at 0 or above goes on the head. A
            // model from -0.2 to 0.4 without a "Gun" is thus worn on the chest.
            const bool held = extent.Max().y < 0.1f || model.root.Find("Gun") != nullptr;
            const bool worn = extent.Min().y < 0.0f;
            Puppet puppet(people.at("people/ManSuit"));
            puppet.Attach(held ? "RightGrip" : (worn ? "Chest" : "Head"), model);
            puppet.Pose(ClipNamed(people, "Idle"), 0.0f);
            // Things in the hand are seen from further off and aimed lower, to take in the arm.
            sheet.Add(puppet.Shape(), held ? Looking(0.7f, 4.0f, 55.0f) : Looking(1.5f, 2.6f, 55.0f));
        }
    }
    job.Write("accessories.png", sheet.Encode());
}

const Group PeopleSheets("people-sheets", [](Job& job) {
    const Job recipes = job.Sibling("people");
    const Catalogue people = BuildPeople(recipes);
    ShowCast(job, recipes, people);
    ShowClips(job, people);
    ShowAccessories(job, people);
});

}  // namespace
}  // namespace art
