/*
 * Registers a job that draws the weapons on four contact sheets: from the side, held, in use, and
 * as loose parts. It reads its recipes from the sibling "weapons" job, fills the sheets in two
 * loops, and writes the images once both are done.
 */
#include "art/driver/group.h"
#include "art/sheets/contact_sheet.h"
#include "art/sheets/posing.h"
#include "art/weapons/armoury.h"

namespace art {
namespace {

constexpr float Gloss = 0.22f;
constexpr size_t BestLevel = 9;

/// The player's eye, against the place where the weapon is held.
const Vector3 Eye{-0.2f, 0.135f, -0.5f};
// The second point is the eye moved along the forward axis, so the view looks straight ahead
// whatever the eye's position.
const View FirstPerson{Eye, Eye + engine::Axis::Forward, 45.0f, Gloss};

const Group WeaponSheets("weapon-sheets", [](Job& job) {
    const Job recipes = job.Sibling("weapons");
    const Armoury armoury(recipes);
    ContactSheet sides(4, 490, 200);
    ContactSheet held(3, 640, 360);
    ContactSheet handling(8, 240, 135);
    for (const auto& [name, weapon] : armoury.Weapons()) {
        sides.Add(weapon.Assembled(0), {6.0f, 268.0f, 0.0f}, Gloss);
        sides.Add(weapon.Assembled(BestLevel), {16.0f, 120.0f, 0.0f}, Gloss);
        Model model = weapon.InHand(recipes.ReadRecipe("actions"));
        // `Fit` has to come before the puppets below, since each takes its own copy of the model.
        weapon.Fit(model.root, 0);
        held.Add(Puppet(model).Shape(), FirstPerson);
        for (const Clip& clip : model.clips) {
            // Clips with any other name get 0 frames and so no pictures.
            const int frames = clip.name == "Reload" ? 6 : (clip.name == "Cycle" ? 2 : 0);
            for (int frame = 1; frame <= frames; ++frame) {
                // A fresh puppet for each frame, because a pose overwrites just the nodes its clip
                // has tracks for and would otherwise build on the last.
                Puppet puppet(model);
                // Dividing by one more than the count leaves out both ends of the clip: two frames
                // fall at 1/3 and 2/3.
                puppet.Pose(clip, static_cast<float>(frame) / static_cast<float>(frames + 1));
                handling.Add(puppet.Shape(), FirstPerson);
            }
        }
    }
    ContactSheet parts(9, 210, 170);
    for (const auto& [name, part] : armoury.Parts()) {
        parts.Add(Flatten(part.root), {15.0f, 240.0f, 0.0f}, Gloss);
    }
    job.Write("weapons.png", sides.Encode());
    job.Write("held.png", held.Encode());
    job.Write("handling.png", handling.Encode());
    job.Write("parts.png", parts.Encode());
});

}  // namespace
}  // namespace art
