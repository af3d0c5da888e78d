/*
 * Checks what the press handlers of the mod info popup, the back key and a drag of the owned grid
 * lead to in the open mod store. Each test gives itself mods, opens the popup or moves the grid,
 * runs time on so that transitions end, and reads the outcome from the mod manager, the menu
 * control or the scroll view.
 */
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/ui/mod_info_popup.h"
#include "game/gear/mods/ui/mod_store.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game_support/game_test.h"
#include "game_support/mods.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/panel.h"

namespace quorrel::Menu::Mods {
namespace {

using engine::Ref;
using Player::Mods::ModItem;

/// The menus, with mods allowed, and a mod store whose second slot is the subscribers' and stays locked.
class ModPopups : public support::ModsMenuTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, which brings the menus up.
        withTournaments = true;
        ModsMenuTest::SetUp();
        control = Control::Find();
        // The popup is hidden until Open shows it, so the search has to include inactive objects.
        popup = engine::Scenes::Find<ModInfoPopup>(engine::Inactive::Include);
        // The store's own tutorial would take the first back key.
        App::User()->SetHasSeenModsTutorial(true);
        control->ShowScreen(control->FindScreen("ModStore"));
        RunSeconds(1);
    }

    static ModItem& Give(std::string_view kind, int level) { return support::GiveMod(kind, level); }

    void Open(ModItem& mod, bool tutorial = false) {
        popup->SetUpInfo(mod, tutorial);
        popup->Show();
        RunSeconds(0.5);
    }

    void PressBack() {
        engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
        engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
        RunSeconds(1);
    }

    Ref<Control> control;
    Ref<ModInfoPopup> popup;
};

TEST_F(ModPopups, TheChoosersSecondButtonIsTheSecondOpenSlot) {
    ModItem& zoom = Give("IncreaseZoom", 1);
    ModItem& bullets = Give("MoreBullets", 1);
    ModItem& slowMotion = Give("SlowMotion", 1);
    manager->EquipMod(zoom);
    manager->EquipMod(bullets);
    // Equipping skips the locked slot: zoom went into slot 0 and bullets into slot 2. The rest of
    // the test builds on this.
    ASSERT_EQ(manager->ModSlotListContainer().GetSlot(2)->GetModItem(), &bullets);

    Open(slowMotion);
    popup->OnPressedEquipBtn();
    RunSeconds(0.5);
    const Ref<ModSlotBtnList> chooser = engine::Scenes::Find<ModSlotBtnList>();
    ASSERT_TRUE(chooser);
    // The second button stands for the second open slot, which lies behind the locked one.
    popup->OnPressedSlotButton(1);
    RunSeconds(0.5);
    // Button 1 taken as a slot index would have meant the locked slot 1. Counted over the open
    // slots 0 and 2 it means slot 2, where the new mod takes the place of bullets.
    EXPECT_EQ(manager->ModSlotListContainer().GetSlot(2)->GetModItem(), &slowMotion);
    EXPECT_EQ(manager->ModSlotListContainer().GetSlot(0)->GetModItem(), &zoom);
    EXPECT_FALSE(popup->Owner().IsActive());
}

TEST_F(ModPopups, ATimedModAsksBeforeItIsUsedUp) {
    ModItem& frenzy = Give("Frenzy", 1);
    manager->EquipMod(frenzy);
    Open(frenzy);
    popup->OnPressedEquipBtn();
    // The press on an equipped timed mod has only raised the question; the mod stays in its slot
    // until the answer is yes.
    EXPECT_EQ(manager->EquippedMods().size(), 1u);
    popup->OnPressedUnequipYes();
    RunSeconds(0.5);
    EXPECT_TRUE(manager->EquippedMods().empty());
    // Taking a timed mod out uses it up, so it does not return to the owned ones.
    EXPECT_TRUE(manager->OwnedMods().empty());
}

TEST_F(ModPopups, TheTutorialsPopupHoldsBackNavigationOnlyWhileItIsOpen) {
    ModItem& zoom = Give("IncreaseZoom", 1);
    const Ref<Screen> store = control->CurrentScreen();
    Open(zoom, true);
    // CanGoBack() gives a callback that may be unset, so it is tested before it is called for its
    // answer.
    ASSERT_TRUE(control->CanGoBack());
    EXPECT_FALSE(control->CanGoBack()());

    // Closed by the back key rather than by its buttons, it must let go all the same.
    PressBack();
    ASSERT_FALSE(popup->Owner().IsActive());
    // Back navigation is free when there is no callback or when the callback answers true.
    EXPECT_FALSE(control->CanGoBack() && !control->CanGoBack()());
    // The first back key closed the popup; this one has to leave the store.
    PressBack();
    EXPECT_NE(control->CurrentScreen(), store);
}

TEST_F(ModPopups, TheOwnedGridSpringsBackToItsTopAfterADrag) {
    Give("IncreaseZoom", 1);
    Give("MoreBullets", 1);
    RunSeconds(0.5);
    const Ref<ModStore> store = engine::Scenes::Find<ModStore>();
    const Ref<widgets::ScrollView> owned = store->Owner().FindChild("Content/Owned/View")->Get<widgets::ScrollView>();
    const float top = owned->ContentBounds().Max().y;
    for (const float pull : {-120.0f, 90.0f}) {
        // Moving the view by hand stands in for the drag, and DragFinished then starts the spring
        // back.
        owned->Owner().SetLocalPosition(owned->Owner().LocalPosition() + engine::Vector3(0, pull, 0));
        owned->DragFinished();
        RunSeconds(1);
        const float viewTop = owned->Panel().ViewRect().Max().y;
        EXPECT_NEAR(owned->ContentBounds().Max().y, viewTop, 1.0f) << pull;
        // Compared with the top before the first pull as well, so that two pulls cannot add up to
        // a drift.
        EXPECT_NEAR(owned->ContentBounds().Max().y, top, 1.0f) << pull;
    }
}

}  // namespace
}  // namespace quorrel::Menu::Mods
