/*
 * Follows the player's character from the hub into the augmented reality gear view. Pressing the
 * button makes a dressed copy that is kept across the scene load, and the gear scene's manager
 * then puts that copy on its plane and stands it on the surface it finds. The tests wait with
 * RunUntil for each stage, because the copy, the new scene and the surface turn up some frames
 * apart. A second test covers a refused camera permission.
 */
#include "../ui/menus_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/ar/ar_entry.h"
#include "game/ar/ar_managers.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/ui/dialogs/dialogs.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

/// The hub of the full edition, whose camera button leads to the gear view.
class ARGearViewTest : public MenusFixture {
protected:
    // The edition's switches are set before the game starts, so that start-up already sees them.
    // The menus are loaded once more after the weapon is given, and the pending transitions are
    // finished so that the button can be clicked.
    ARGearViewTest() {
        Edition::Current().augmentedReality = true;
        Edition::Current().gear = true;
        StartGame();
        support::GiveWeapon("Harrow");
        App::GotoMenus(MenusScreen::Hub);
        FinishSceneChange();
        FinishTransitions();
    }

    static ARButton& GearButton() { return Find<ARButton>("AugmentedReality/ARGear"); }

    /// The pieces the character wears, below its anchors.
    static size_t Worn(const engine::SceneObject& character) {
        // Counts the children of the anchors and not the anchors themselves, so an empty anchor
        // adds nothing. Three anchors with one, none and two pieces give 3.
        size_t worn = 0;
        for (const engine::Ref<engine::SceneObject>& anchor : character.FindChild("Anchors")->Children()) {
            worn += anchor->Children().size();
        }
        return worn;
    }
};

TEST_F(ARGearViewTest, TheGearViewStandsThePlayersDressedCharacterOnTheFoundSurface) {
    ASSERT_TRUE(Shows("AugmentedReality/ARGear"));
    Click("AugmentedReality/ARGear");
    // Pressed twice on purpose. The count of kept roots below must still be one.
    Click("AugmentedReality/ARGear");
    engine::Ref<engine::SceneObject> taken;
    ASSERT_TRUE(RunUntil([&] { return (taken = engine::Scenes::Find("CustomCharacter")) != nullptr; }, 3));
    EXPECT_EQ(taken, GearButton().Character());
    const auto kept = engine::Scenes::KeptRoots();
    EXPECT_TRUE(std::ranges::count(kept, taken)) << "kept across the load";
    EXPECT_EQ(std::ranges::count_if(kept, [](const auto& root) { return root->Name() == "CustomCharacter"; }), 1)
        << "a second press takes no second copy";
    EXPECT_EQ(taken->LocalScale(), engine::Vector3(0.0f)) << "hidden in the menus while the scene loads";
    EXPECT_EQ(taken->Position(), engine::Vector3(1.0f));

    engine::Ref<VantorGearARManager> manager;
    ASSERT_TRUE(RunUntil([&] { return (manager = engine::Scenes::Find<VantorGearARManager>()) != nullptr; }, 3));
    RunFrames(2);
    // Looked up again by name, since what matters is that the object is found in the new scene.
    const engine::Ref<engine::SceneObject> character = engine::Scenes::Find("CustomCharacter");
    ASSERT_TRUE(character) << "the copy survives the load";
    EXPECT_EQ(character->Parent(), manager->PlaneToSpawn().Pointer());
    EXPECT_EQ(character->LocalPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(character->LocalScale(), engine::Vector3(1.0f));
    EXPECT_NEAR(character->EulerAngles().y, 180, 0.01f);
    EXPECT_EQ(Worn(*character), App::GearManager()->EquippedGear().Size()) << "it wears the whole outfit";

    // The desktop's room finds its floor where the camera looks, and stands the character there at its own size.
    ASSERT_TRUE(RunUntil([&] { return manager->CloudPaused(); }, 5));
    RunFrames(2);
    const engine::SceneObject& camera = *engine::Scenes::Find("ARCamera");
    const engine::Vector3 seen = character->Position() - camera.Position();
    EXPECT_EQ(manager->PlaneToSpawn()->LocalScale(), engine::Vector3(1.0f));
    EXPECT_NEAR(character->Position().y, 0, 0.001f) << "on the floor";
    // The cosine of the angle between the view and the line to the character. Above 0.99 the angle
    // is less than about 8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(seen), camera.Forward()), 0.99f) << "where the camera looks";
    const auto skins = character->GetAllInChildren<engine::SkinnedMeshRenderer>();
    // Without this an empty list would skip the loop and the bounds would pass unchecked.
    ASSERT_FALSE(skins.empty());
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin : skins) {
        ASSERT_TRUE(skin->LocalBounds());
        EXPECT_EQ(skin->LocalBounds()->extents, engine::Vector3(25.0f));
    }
    EXPECT_TRUE(engine::Scenes::Find("ARHud/TakePicture"));
}

TEST_F(ARGearViewTest, ARefusedCameraOffersTheSettingsWhichTheConfirmOpens) {
    // Plays the refusal by calling the callback directly, with no need for a real permission
    // prompt. The log line stands for the opened settings, which this platform doesn't have.
    App::CameraAuthorization()->CallRejectedCallback();
    RunFrames(2);
    ASSERT_TRUE(Shows("Popups/ButtonDialog"));
    Click("Popups/ButtonDialog/Ok");
    RunFrames(2);
    EXPECT_TRUE(Logged("settings of the game cannot be opened"));
}

}  // namespace
}  // namespace quorrel
