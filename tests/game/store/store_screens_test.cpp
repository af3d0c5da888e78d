/*
 * Drives the store's popups, buy panels and shop pages inside a started game and checks what the
 * player sees and pays. The fixture starts the game, finds the menu root and its popups, and
 * empties the diamond balance, so that a diamond price leads to the popup for missing currency.
 * From there a test raises the balance or pays on the sheet, and the waiting purchase goes on to
 * confirmation, charge and thanks. Most results are read from label texts, so the frames run
 * between steps matter wherever the screen needs time to settle.
 */
#include <gmock/gmock.h>

#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/utils/big_numbers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/packs_store.h"
#include "game/store/ui/store_item_pack.h"
#include "game/ui/windows/control.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/shopping_test.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;
using support::Pack;
using testing::ElementsAre;

class StoreScreensTest : public support::ShoppingTest {
protected:
    StoreScreensTest() {
        StartGame();
        // The menu control exists once the game has started, so StartGame has to come first.
        root = &Control::Find()->Owner();
        popups = root->Get<BuyPopups>();
        App::User()->SetHardCurrency(0);
    }

    /// Three of something that costs 5 diamonds.
    Ref<BuyPanel> AddPanel() {
        // The spawned template serves as the model, and the panel under test is a copy of it
        // placed under the menu root.
        const auto panel = engine::Instantiate(*Spawn(R"({"template": "store/BuyPanel"})")->Get<BuyPanel>());
        panel->Owner().SetParent(root, false);
        panel->Set(&Pack("SkipMission"), 3);
        return panel;
    }

    /// Each card that shows, as its pack and the amount on it (with how many packs it buys, when more than one), and a
    /// star for the best value.
    static std::string CardsOf(const engine::Component& popup) {
        std::string cards;
        // Without Inactive::Include the search leaves hidden cards out, so the text lists just
        // what the player can see.
        for (const Ref<StoreItemPack>& card : popup.Owner().GetAllInChildren<StoreItemPack>()) {
            cards += card->Data()->Name() + "=" + TextOf(card->Owner(), "Amount") + (card->IsBestValue() ? "* " : " ");
        }
        return cards;
    }

    static std::string TextOf(const engine::SceneObject& object, std::string_view name) {
        // An object of that name must exist below the given one, since the result is used at once.
        // A hidden label reads as empty text, which lets a test tell "not shown" from any wording.
        const Ref<engine::SceneObject> label = object.FindDescendant(name);
        return label->IsActive() ? label->Get<widgets::Label>()->Text() : "";
    }

    Ref<engine::SceneObject> root;
    Ref<BuyPopups> popups;
};

// The cards read from the smallest amount to the largest, the one for comparison included.
TEST_F(StoreScreensTest, ALackOfCurrencyLeadsToThePacksThatCoverIt) {
    // The first pack listed covers the lack: 20 is met by Gems2 exactly, while 21 needs the 55 of
    // Gems5. Beyond the largest pack the card multiplies it: for 5000, three packs give 4800 and
    // fall short, so it shows ×4. The multiple stops at ten, so 16001 still shows ×10 although
    // that gives 16000.
    const std::pair<int, std::string> cases[] = {
        {20, "Gems2=20 Gems9=105 Gems10=120* "},
        {21, "Gems5=55 Gems9=105 Gems10=120* "},
        {121, "Gems20=260 Gems50=500 Gems50=700* "},
        {1600, "Gems100=1600* "},
        {1900, "Gems100=1600 ×2* "},
        {5000, "Gems100=1600 ×4* "},
        {16001, "Gems100=1600 ×10* "},
    };
    for (const auto& [missing, cards] : cases) {
        popups->notEnoughHardCurrency->Show(StoreCurrency::Hard, missing, {});
        RunFrames(2);
        EXPECT_EQ(CardsOf(*popups->notEnoughHardCurrency), cards);
    }
}

// The card made for comparison goes with the popup, and the next opening makes its own.
TEST_F(StoreScreensTest, TheComparisonCardGoesWhenThePopupCloses) {
    BuyNotEnoughCurrency& popup = *popups->notEnoughHardCurrency;
    const auto cards = [&] { return popup.Owner().GetAllInChildren<StoreItemPack>(engine::Inactive::Include).size(); };
    // Hidden cards are counted too, so a comparison card that was merely switched off on closing
    // would still show up as one too many.
    const size_t authored = cards();
    // The second round would find two extra cards if the first opening had left its own behind.
    for (int opening = 0; opening < 2; ++opening) {
        popup.Show(StoreCurrency::Hard, 21, {});
        RunFrames(2);
        EXPECT_EQ(cards(), authored + 1) << "opening " << opening;
        popup.Dismiss(true);
        RunFrames(2);
        EXPECT_EQ(cards(), authored) << "opening " << opening;
    }
}

TEST_F(StoreScreensTest, AShortfallBeyondTheLargestPackIsBoughtInOneGo) {
    int resumed = 0;
    // The callback stands for the purchase that was held up; counting its calls shows that it
    // resumes once and not once per pack.
    popups->notEnoughHardCurrency->Show(StoreCurrency::Hard, 1900, [&resumed] { ++resumed; });
    RunFrames(2);
    const Ref<StoreItemPack> card =
        popups->notEnoughHardCurrency->Owner().FindDescendant("Gems100")->Get<StoreItemPack>();
    // The card asks for the price of all it buys, as the payment does.
    EXPECT_EQ(card->Owner().FindChild("Buy/Row/Price")->Get<widgets::Label>()->Text(),
              widgets::Localization::Format("IAPValueFormat", 200));
    card->Get<BuyPanel>()->BuyAny();
    RunFrames(2);
    PressOnSheet("Pay");
    FinishProcessing();
    // A lack of 1900 takes two packs of 1600, and the balance started at zero, so 3200 arrive for
    // a price of 2 × 100.
    EXPECT_EQ(App::User()->HardCurrency(), 3200);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(popups->notEnoughHardCurrency->Owner().IsActive());
    // The thanks names the pack, and what came of it.
    ASSERT_TRUE(popups->buyThanks->Owner().IsActive());
    EXPECT_EQ(TextOf(popups->buyThanks->Owner(), "Item"), Pack("Gems100").Title());
    EXPECT_THAT(TextOf(popups->buyThanks->Owner(), "Received"),
                testing::EndsWith(BigNumberFormatting::LongFormattingExtension::FormattedString(3200)));
}

TEST_F(StoreScreensTest, AWeaponsCoinPriceThatThePlayerCannotPayIsMarkedAsOtherPricesAre) {
    const auto panel = engine::Instantiate(*Spawn(R"({"template": "store/BuyPanel"})")->Get<BuyPanel>());
    panel->Owner().SetParent(root, false);
    WeaponData& weapon = *App::User()->FirstWeapon();
    const int64_t price = weapon.SoftCurrencyCost().value();
    const std::string plain = BigNumberFormatting::LongFormattingExtension::FormattedString(price);
    // The panel is set again on each call, so the label is worked out anew from the balance of
    // that moment.
    const auto shown = [&] {
        panel->Set(&weapon, 1);
        return panel->Owner().FindChild("Soft/Pay/Row/Price")->Get<widgets::Label>()->Text();
    };
    App::User()->SetSoftCurrency(price);
    EXPECT_EQ(shown(), plain);
    // One coin below the price is the smallest lack that must change the look of the label.
    App::User()->SetSoftCurrency(price - 1);
    EXPECT_EQ(shown(), widgets::Localization::Format("PriceNotEnough", plain));
    // Three are asked for, yet the label shows the price of one, 5 and not 15. The balance is
    // still zero, so it is marked as unaffordable.
    panel->Set(&Pack("SkipMission"), 3);
    EXPECT_EQ(panel->Owner().FindChild("Hard/Row/Price")->Get<widgets::Label>()->Text(),
              widgets::Localization::Format("PriceNotEnough", "5"));
}

TEST_F(StoreScreensTest, APurchaseGoesOnWhenTheWholePriceIsThereAndHasBeenConfirmed) {
    const Ref<BuyPanel> panel = AddPanel();
    panel->BuyAny([this](BuyResult answer) { answers.push_back(answer); });
    // Three units at 5 diamonds with an empty balance leave the full 15 missing.
    EXPECT_EQ(popups->notEnoughHardCurrency->NeedsMore(), 15);
    // 14 is still one short, so the purchase must keep waiting and must not ask for confirmation
    // yet.
    App::User()->SetHardCurrency(14);
    EXPECT_FALSE(popups->buyConfirmation->Owner().IsActive());
    // No frame runs before the check, so the popup has to close in answer to the change of balance
    // itself.
    App::User()->SetHardCurrency(40);
    EXPECT_FALSE(popups->notEnoughHardCurrency->Owner().IsActive());

    popups->buyConfirmation->ConfirmPurchase();
    // A second press on the same confirmation must not buy again: one answer arrives, and 40 - 15
    // leaves 25.
    popups->buyConfirmation->ConfirmPurchase();
    RunSeconds(1);
    EXPECT_THAT(answers, ElementsAre(BuyResult::Succeeded));
    EXPECT_EQ(App::User()->HardCurrency(), 25);

    panel->BuyAny();
    // Closing the confirmation declines the purchase, so the balance stays at 25 even after time
    // has passed.
    popups->buyConfirmation->Close();
    RunSeconds(1);
    EXPECT_EQ(App::User()->HardCurrency(), 25);

    // With ConfirmOptions at 0 there is no question to answer, so the purchase completes within
    // the call: 25 - 15 leaves 10 without a frame run in between.
    support::ReceiveRemoteConfig(R"({"BuyPanel": {"ConfirmOptions": 0, "ThanksOptions": 4}})");
    panel->BuyAny();
    EXPECT_EQ(App::User()->HardCurrency(), 10);
    EXPECT_TRUE(popups->buyThanks->Owner().IsActive());
}

TEST_F(StoreScreensTest, APlainPaymentButtonShowsThePriceAndDeliversItsPack) {
    const auto button = Spawn(R"({"children": [{"name": "Price", "components": {"Label": {}}}], "components": {
        "BuyItemIap": {}, "Menu.PurchasePriceShowBehaviour":
        {"iapLabel": "Price", "iapText": "LoadingIndicator", "iapValueFormatText": "IAPValueFormat"}}})");
    // With no product id there is no price to show, so the button falls back to the text named by
    // iapText.
    button->Get<PurchasePriceShowBehaviour>()->Show(nullptr, 1);
    EXPECT_EQ(TextOf(*button, "Price"), widgets::Localization::Get("LoadingIndicator"));
    button->Get<PurchasePriceShowBehaviour>()->Show(Pack("Gems2").IapId(), 1);
    EXPECT_THAT(TextOf(*button, "Price"), testing::HasSubstr("¥2"));

    button->Get<BuyItemIap>()->Set(&Pack("Gems2"));
    button->Get<BuyItemIap>()->BuyIap();
    RunFrames(2);
    PressOnSheet("Pay");
    FinishProcessing();
    EXPECT_EQ(App::User()->HardCurrency(), 20);
}

TEST_F(StoreScreensTest, EachStoreLayoutAdvertisesABargainInItsOwnWay) {
    using enum ABTestHepta;
    OpenShop(PacksStore::Category::HardCurrency);
    RunSeconds(1);
    const Ref<engine::SceneObject> card = root->FindDescendant("GemsPage")->FindDescendant("Gems10");
    // Each text joins Amount, Was, Off and Sub, with hidden labels empty. The bargain is measured
    // against a rate of 10 diamonds per unit of money, as in Gems2 with 20 for 2. At that rate ¥10
    // buys 100, but this pack gives 120: 20 extra, the worth of ¥12, or a saving of 20 / 120,
    // about 17%.
    const std::pair<ABTestHepta, std::string> cases[] = {
        {A, "120||节省 17%|"},        {B, "120|||"},
        {D, "|||[f7][s]100[/s]"},     {E, "120|[s]100[/s]|120|"},
        {F, "120|[s]¥12.00[-]|¥10|"}, {G, "120|100|+20 赠送|"},
    };
    for (const auto& [layout, texts] : cases) {
        Edition::Current().differentStoreLayouts = layout;
        card->Get<StoreItemPack>()->UpdateUI();
        EXPECT_EQ(TextOf(*card, "Amount") + "|" + TextOf(*card, "Was") + "|" + TextOf(*card, "Off") + "|" +
                      TextOf(*card, "Sub"),
                  texts);
    }
}

TEST_F(StoreScreensTest, TheShopOpensOnTheCategoryAskedForAndThenForgetsIt) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 3);
    const struct {
        engine::Argument parameter;
        const char* page;
    } cases[] = {{PacksStore::Category::HardCurrency, "GemsPage"},
                 {static_cast<int>(PacksStore::Category::SoftCurrency), "CoinsPage"},
                 {"SoftCurrency", "PackagesPage"}};
    for (const auto& [parameter, page] : cases) {
        App::GotoMenus(MenusScreen::PacksStore, parameter);
        FinishSceneChange();
        RunSeconds(1);
        EXPECT_TRUE(Control::Find()->Owner().FindDescendant(page)->IsActive()) << page;
    }
    // Each GotoMenus changed the scene, so the control has to be looked up again here.
    const Ref<Control> control = Control::Find();
    control->GoBack();
    RunSeconds(1);
    // Opening the screen by name passes no category, so the shop must come up on its default page.
    control->ShowScreenByName("PacksStore");
    RunSeconds(1);
    EXPECT_TRUE(control->Owner().FindDescendant("PackagesPage")->IsActive());
    EXPECT_FALSE(control->Owner().FindDescendant("CoinsPage")->IsActive());
}

}  // namespace
}  // namespace quorrel::Menu
