/*
 * Drives the Gear screen in the running menus and checks what the player would see: the outfit in
 * its slots, the camera's flights, glows, the character's facing, the gear box and the thanks for
 * an upgrade. The fixture's constructor leaves the screen open and settled; a test then calls the
 * view or the store directly, runs frames, and reads the scene or the popups. Edition, profile and
 * gear manager are shared state reached through static accessors, so the order of the set-up steps
 * matters.
 */
#include "game/gear/store/gear_view.h"

#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/store/currency.h"
#include "game/store/store.h"
#include "game/ui/windows/control.h"
#include "game_support/weapons.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using namespace Player::Gear;
using Menu::Gear::GearView;

class GearViewTest : public MenusFixture {
protected:
    GearViewTest() {
        // The edition is switched before the game starts, so that the start already sees gear as
        // allowed.
        Edition::Current().gear = true;
        StartGame();
        support::GiveWeapon("Harrow");
        App::GotoMenus(MenusScreen::Hub);
        // Control is looked up below among the menus' objects, so the change of scene has to be
        // over first.
        FinishSceneChange();
        // Tutorial step, test group and currency are all in place before the Gear screen is shown,
        // so it opens on them.
        App::GearManager()->SetCurrentTutorialStep(GearTutorialSteps::finished);
        App::GearManager()->SetUseGachaAbTest(true);
        App::User()->SetHardCurrency(100);
        Menu::Control::Find()->ShowScreenByName("Gear");
        FinishTransitions();
        // Lets the opening settle; the first test relies on a camera at rest when it expects a
        // reset to move nothing.
        RunSeconds(1.5);
    }

    static GearView& View() { return Find<GearView>("GearViewWindow/GearView"); }
    static engine::SceneObject& Eye() { return Named("GearViewWindow/Eye"); }
    // Takes the bare name: "Sneakers" loads "gear/Sneakers". The comparisons with Shown() need a
    // repeated load to give an equal reference.
    static engine::Ref<GearData> Gear(std::string_view name) {
        return engine::Assets::Load<GearData>(std::string("gear/") + std::string(name));
    }
};

TEST_F(GearViewTest, TheCharacterWearsTheOutfitAndTheCameraFliesToASlotsView) {
    ASSERT_TRUE(View().Model().Owner().IsActive());
    EXPECT_EQ(View().Shown().Size(), GearSlotCount);
    // Where the camera already is, nothing moves.
    View().ResetView();
    // Read without running a frame, so the call itself must not begin a flight.
    EXPECT_FALSE(View().IsMoving());
    EXPECT_EQ(View().Shown().At(GearSlot::Shoes), Gear("Sneakers"));

    View().SetView(GearSlot::Shoes);
    RunFrames(1);
    EXPECT_TRUE(View().IsMoving());
    RunSeconds(1);
    EXPECT_FALSE(View().IsMoving());
    EXPECT_LT(glm::distance(Eye().Position(), Named("GearViewWindow/FeetView").Position()), 0.05f);

    // A preview is shown in its slot until every slot is reset to what is worn.
    View().PreviewGear(Gear("CombatBoots").Pointer());
    EXPECT_EQ(View().Shown().At(GearSlot::Shoes), Gear("CombatBoots"));
    View().ResetAllSlots();
    EXPECT_EQ(View().Shown().At(GearSlot::Shoes), Gear("Sneakers"));
}

TEST_F(GearViewTest, EverySlotWornGlowsAndTheResetPutsOutEveryGlow) {
    const auto glow = [](const engine::Material& material) {
        return material.HasProperty("_AddColor") ? material.GetColor("_AddColor").a
                                                 : material.GetColor("_ReflectColor").a;
    };
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Shown() also has entries for slots with nothing in them, hence the skip of null gear.
    for (const auto& [slot, gear] : View().Shown()) {
        if (!gear) {
            continue;
        }
        // A spawned piece is known only by its name, the template's with "(Clone)" added, and the
        // template depends on the character's ethnicity.
        const std::string name = gear->GetTemplate(App::GearManager()->CurrentEthnicity())->Name() + "(Clone)";
        const engine::Ref<engine::SceneObject> piece = View().Model().GetSlotPosition(slot)->FindChild(name);
        ASSERT_TRUE(piece) << name;
        View().GlowGearSlot(slot);
        RunFrames(3);
        // The piece's own renderer glows: the gear's one mesh is the spawned object itself.
        const engine::Ref<engine::Renderer> renderer = piece->Get<engine::Renderer>();
        ASSERT_TRUE(renderer && !renderer->SharedMaterials().empty()) << name;
        EXPECT_GT(glow(*renderer->SharedMaterials().front()), 0.0f) << name;
        renderers.push_back(renderer);
    }
    // Without this an outfit that spawned no pieces would pass, both loops having checked nothing.
    ASSERT_FALSE(renderers.empty());
    View().ResetGlowOnAllSlots();
    // No frame runs after the reset, so each alpha must be exactly zero at once, not on its way
    // there.
    for (const engine::Ref<engine::Renderer>& renderer : renderers) {
        EXPECT_EQ(glow(*renderer->SharedMaterials().front()), 0.0f) << renderer->Owner().Name();
    }
}

// A close view of the head must keep showing the face however long the player stays, and after a finger has spun
// the character round, it swings back to face the camera.
TEST_F(GearViewTest, TheCharacterFacesTheCameraAndSwingsBackAfterASpin) {
    engine::SceneObject& stand = Named("GearViewWindow/TurnTable");
    // The cosine of the angle between the character's forward and the level direction to the eye:
    // 1 is straight at it, below 0 is turned away. A limit of 0.99 allows about 8 degrees.
    const auto facing = [&] {
        const engine::Vector3 toEye = Eye().Position() - stand.Position();
        return glm::dot(View().Model().Owner().Forward(), glm::normalize(engine::Vector3(toEye.x, 0.0f, toEye.z)));
    };
    View().SetView(GearSlot::HeadTop);
    for (int second = 4; second <= 40; second += 4) {
        RunSeconds(4);
        EXPECT_GT(facing(), 0.99f) << "after " << second << " s";
    }
    // Turns the table directly in place of a finger. One frame later the character must still look
    // away, which shows that it swings back over time and does not snap.
    stand.SetEulerAngles({0.0f, 160.0f, 0.0f});
    RunFrames(1);
    EXPECT_LT(facing(), 0.0f);
    RunSeconds(1.5);
    EXPECT_GT(facing(), 0.99f);
}

// With the gear box's test group, the store sells the box for diamonds.
TEST_F(GearViewTest, TheBoxGroupSeesTheGearBox) {
    ASSERT_TRUE(Shows("GearStoreMainWindow/GearBox"));
    EXPECT_TRUE(Shows("GearBox/Buy/Hard"));
    EXPECT_EQ(TextOf("GearBox/Buy/Hard/Row/Price"), "60");
}

TEST_F(GearViewTest, AFaceOfAnotherEthnicityReplacesTheFaceAndAGlowFadesOut) {
    View().PreviewGear(Gear("FaceBlack").Pointer());
    EXPECT_EQ(View().Shown().At(GearSlot::Face), Gear("FaceBlack"));
    RunFrames(1);
    const engine::SceneObject& anchor = Named("GearViewWindow/FacePos");
    // One child means that the former face is gone, not left under the new one.
    EXPECT_EQ(anchor.ChildCount(), 1);

    View().GlowGearSlot(GearSlot::Face);
    RunFrames(2);
    const engine::Ref<engine::Renderer> renderer = anchor.GetInChildren<engine::Renderer>(engine::Inactive::Include);
    EXPECT_GT(renderer->SharedMaterial()->GetColor("_AddColor").a, 0.0f);
    View().ResetGlowOnAllSlots();
    EXPECT_EQ(renderer->SharedMaterial()->GetColor("_AddColor").a, 0.0f);
}

// An upgrade delivered while the player is away from the hub is thanked for there, under its own title.
TEST_F(GearViewTest, TheHubThanksForAGearUpgradeThatArrived) {
    // Upgrades are paid in the arena's currency.
    Edition::Current().battleTokens = true;
    GearUpgrade& upgrade = Gear("FieldCap")->Upgrade();
    Wallet::Add(StoreCurrency::PVP, 5000);
    // Stays empty until the callback runs, so the check below also fails if Buy returns without
    // having reported a result.
    std::optional<BuyResult> bought;
    App::Store()->Buy(&upgrade, [&](BuyResult result) { bought = result; }, StoreCurrency::PVP);
    ASSERT_EQ(bought, BuyResult::SucceededDeliveryPending);
    // Brings the pending order in at once, with no wait for its delivery time.
    ASSERT_TRUE(App::Store()->DeliverOrder(&upgrade));
    RunFrames(1);
    // The Gear screen is still the current one here, so the thanks must hold back until the hub is
    // shown.
    EXPECT_FALSE(Shows("Popups/BuyThanks"));
    Menu::Control::Find()->ShowScreenByName("Hub");
    FinishTransitions();
    ASSERT_TRUE(Shows("Popups/BuyThanks"));
    EXPECT_EQ(TextOf("Popups/BuyThanks/Header/Title"), widgets::Localization::Get("UpgradesArrivedLabel"));
    EXPECT_EQ(TextOf("Popups/BuyThanks/Item"), upgrade.Title());
}

}  // namespace
}  // namespace quorrel
