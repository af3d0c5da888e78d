/*
 * Shows the piggy bank's popup in the running menus and reads its labels while the bank changes
 * underneath. The fixture first wins 14 missions and sends a config with a ceiling of 50, then
 * finds the popup under the menu's root. The test sets the amount directly and runs time for the
 * popup to follow.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/store/piggy_bank/piggy_bank_views.h"
#include "game/ui/windows/control.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/shopping_test.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Ref;

/// The menus, with the bank open to a player past the tutorial missions.
class PiggyBankScreensTest : public support::ShoppingTest {
protected:
    PiggyBankScreensTest() {
        StartGame();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 14);
        support::ReceiveRemoteConfig(
            R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "UseTimeout": true, "MaxAmountPerBreakList": [50]}})");
        const engine::SceneObject& root = Menu::Control::Find()->Owner();
        popup = root.FindDescendant("PiggyBankPopup")->Get<PiggyBankPopupUi>();
    }

    static PiggyBankInteractor& Bank() { return *App::PiggyBankInteractor(); }
    std::string Text(std::string_view name) const {
        return popup->Owner().FindDescendant(name)->Get<widgets::Label>()->Text();
    }

    Ref<PiggyBankPopupUi> popup;
};

TEST_F(PiggyBankScreensTest, ThePopupShowsWhatTheBankHoldsAndLeavesAnEmptyOne) {
    // Nothing is in the bank yet, so the popup must be gone within the second.
    popup->Show();
    RunSeconds(1);
    EXPECT_FALSE(popup->Owner().IsActive());

    Bank().SetCurrentAmount(20);
    popup->Show();
    RunSeconds(1);
    ASSERT_TRUE(popup->Owner().IsActive());
    EXPECT_EQ(Text("Value"), "+20");
    EXPECT_EQ(Text("Title"), widgets::Localization::Get("PiggyBankTitle"));
    Bank().SetCurrentAmount(80);
    // 80 is cut to the ceiling of 50. The label follows at once, with no frame run in between.
    EXPECT_EQ(Text("Value"), "+50");
    EXPECT_EQ(Text("Title"), widgets::Localization::Get("PiggyBankIsFull"));

    // Past its expiry, until the next check empties it, it warns in red.
    clock.Skip(8 * 86400);
    // Time has to run here, as the countdown does not change in the same call as the clock.
    RunSeconds(1.5);
    EXPECT_EQ(Text("Time"), engine::ToUpper(widgets::Localization::Get("PiggyBankLastChance")));
    EXPECT_NE(popup->Owner().FindDescendant("Time")->Get<widgets::Label>()->Color(), engine::Colors::White);
    // Breaking empties the bank, and the open popup then closes by itself.
    Bank().BreakPiggyBank();
    RunSeconds(1);
    EXPECT_FALSE(popup->Owner().IsActive());
}

}  // namespace
}  // namespace quorrel
