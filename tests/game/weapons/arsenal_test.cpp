/*
 * Runs the menu screens inside a started game and checks what the arsenal, the upgrades window and
 * their popups list, select, sell and say. The base fixture gives the player one weapon, looks up
 * the windows by scene name and stops on the Hub, so every test starts outside the arsenal. Tests
 * act on the user, the store, the weapons and the windows directly, then usually let frames or
 * seconds pass, because screens, dialogs and models follow over time. A derived fixture changes
 * the edition before the same start, for the menus that sell the subscription.
 */
#include "game/weapons/arsenal/arsenal.h"

#include "engine/input/input.h"
#include "game/campaign/region_data.h"
#include "game/core/edition.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/analytics/subscription_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal_weapon_toggle.h"
#include "game/weapons/arsenal/recommended_popups.h"
#include "game/weapons/arsenal/silencer_reminders.h"
#include "game/weapons/arsenal/upgrades.h"
#include "game/weapons/info/weapon_info_recommended.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/turn_table.h"
#include "game/weapons/view/weapon_store.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"
#include "game_support/shopping_test.h"
#include "game_support/weapons.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;
using support::GiveWeapon;
using support::Weapon;
using Names = std::vector<std::string>;

// Holds the references that the tests share. They are looked up once per test, so a test works on
// the same windows whichever screen is open.
class WeaponScreens : public support::GameTest {
protected:
    void SetUp() override {
        // The order matters: the game must run before the control can be found, and Find searches
        // below the control's owner, so the arsenal comes after it.
        StartGame();
        GiveWeapon("Harrow");
        control = Control::Find();
        arsenal = Find<Arsenal>("ArsenalWindow");
        viewer = arsenal->RifleView();
        Open("Hub");
    }

    // Searches by object name below the control's owner. Without a type it returns the object
    // itself, which callers may hold while it is hidden. With a type it returns a component of the
    // object or its children, inactive ones included, so a window can be fetched before it is
    // shown. The named object must exist in that case, since it is dereferenced.
    template <class T = engine::SceneObject>
    Ref<T> Find(std::string_view name) const {
        const Ref<engine::SceneObject> object = control->Owner().FindDescendant(name);
        if constexpr (std::same_as<T, engine::SceneObject>) {
            return object;
        } else {
            return object->GetInChildren<T>(engine::Inactive::Include);
        }
    }

    void Open(const std::string& screen) {
        control->ShowScreenByName(screen);
        // The screen changes over time, so a second passes before the caller reads anything from
        // it.
        RunSeconds(1);
    }

    // Keeps the order of the toggles, so comparing the result checks the sequence of the list as
    // well as its members.
    Names Listed() const {
        Names names;
        for (const ArsenalWeaponToggle* entry : arsenal->WeaponToggles()) {
            names.push_back(entry->Data()->Name());
        }
        return names;
    }

    // Compares addresses, so it waits for this very weapon and not just for some model. On a
    // timeout the assertion ends only this helper; the test is marked as failed but its body goes
    // on.
    void WaitForModel(WeaponData& weapon) {
        ASSERT_TRUE(WaitUntil([&] { return viewer->StoreWeapon() && viewer->StoreWeapon()->Data() == &weapon; }));
    }

    // Reads the first child of the part's last slot. A model must already be shown, which is why
    // tests call WaitForModel before asking.
    std::string Fitted(std::string_view part) const {
        return viewer->StoreWeapon()->GetSlots(part).back()->Child(0)->Name();
    }

    /// Selects a level whose mission has these members, and blocks progress.
    void SelectLevel(const std::string& mission) {
        // The members are pasted after a comma into the missionInfo object, so they must be given
        // as at least one JSON pair without outer braces.
        level = support::MakeLevel<SpecialLevelData>(
            R"({"uniqueId": "x", "missionInfo": {"sceneName": "x", "missionCode": "x", )" + mission + "}}");
        App::SetSelectedLevel(level);
    }

    /// The buttons that the popup for a required weapon offers.
    Names WaysOn() {
        // One test calls this several times with different levels, so the flag, the showing and
        // the refresh are repeated to make the buttons follow the level selected last.
        App::User()->SetBetterWeaponNeededNotify(true);
        Find<Window>("WeaponRequired")->Show();
        Find<WeaponInfoRecommendedPopup>("WeaponRequired")->UpdateUI();
        return ActiveChildren(*Find("WeaponRequired")->FindDescendant("Buttons"));
    }

    // Goes through the Arranger's own list, so the result holds what the layout places, in layout
    // order. The parent must have an Arranger.
    static Names ActiveChildren(const engine::SceneObject& parent) {
        Names names;
        for (const engine::SceneObject* child : parent.Get<widgets::Arranger>()->ChildList()) {
            names.push_back(child->Name());
        }
        return names;
    }

    Ref<Control> control;
    Ref<Arsenal> arsenal;
    Ref<RifleView> viewer;
    // Keeps the level made by SelectLevel alive while it is selected; the next call replaces it.
    Ref<LevelData> level;
};

TEST_F(WeaponScreens, AnotherCategoryOpensAtItsStrongestOwnedWeapon) {
    GiveWeapon("Maul");
    GiveWeapon("Drover");
    // Gaining a weapon can equip it, so Harrow is selected again. Otherwise a shotgun might
    // already be selected, and the change of category would prove nothing.
    App::User()->SetSelectedWeapon(&Weapon("Harrow"));
    arsenal->SetSelectedCategory(WeaponCategory::Shotgun);
    Open("Arsenal");
    EXPECT_EQ(Listed(), (Names{"Drover", "Maul"}));
    // Maul is second in the list, so this also shows that the first entry is not simply taken.
    EXPECT_EQ(arsenal->SelectedWeapon(), &Weapon("Maul"));
}

TEST_F(WeaponScreens, ALimitedWeaponJoinsTheListWhenItBecomesAvailable) {
    arsenal->SetShowSpecial(true);
    Open("Arsenal");
    EXPECT_EQ(Listed(), Names{"Yew"});
    // The arsenal is neither reopened nor given time before the next check: the open list has to
    // follow the change at once.
    Weapon("Thunderhead").SetForceAvailable(true);
    EXPECT_EQ(Listed(), (Names{"Yew", "Thunderhead"}));
}

TEST_F(WeaponScreens, AnOfferedWeaponStaysSelectedWhenBought) {
    // The two cases differ in the list that follows the purchase. Yew stays alone, while Maul is
    // joined by Drover, which this test never buys.
    for (const auto& [name, listAfterwards] : {std::pair("Yew", Names{"Yew"}), {"Maul", {"Drover", "Maul"}}}) {
        Open("Arsenal");
        WeaponData& offer = Weapon(name);
        offer.SetDiscount(0.5f);
        arsenal->SetOffer(offer);
        EXPECT_EQ(Listed(), Names{name});
        EXPECT_EQ(arsenal->SelectedWeapon(), &offer);

        // Set anew in each round, so the second purchase does not depend on what the first one
        // left over.
        App::User()->SetHardCurrency(1000);
        App::Store()->Buy(&offer, {}, Store::Currency::Hard);
        // Buying ends the offer: the list widens from the single offered weapon to the usual one
        // and the discount falls to 0, but the selection must not move.
        EXPECT_EQ(Listed(), listAfterwards);
        EXPECT_EQ(arsenal->SelectedWeapon(), &offer);
        EXPECT_EQ(offer.Discount(), 0);
        EXPECT_FALSE(control->CanGoBack());
    }
}

TEST_F(WeaponScreens, LeavingAnOfferAsksFirstAndEndsTheDiscount) {
    Weapon("Vesper").SetDiscount(0.5f);
    arsenal->SetOffer(Weapon("Vesper"));
    Open("Arsenal");
    ButtonDialogPopup& dialog = *Find<ButtonDialogPopup>("ButtonDialog");

    // Going back does not leave at once while an offer is open; the dialog decides. OnUpgrade is
    // the answer that stays, so the screen and the discount of 0.5 are unchanged.
    control->GoBack();
    RunSeconds(1);
    dialog.OnUpgrade();
    RunSeconds(1);
    EXPECT_EQ(control->CurrentScreen()->Name(), "Arsenal");
    EXPECT_EQ(Weapon("Vesper").Discount(), 0.5f);

    control->GoBack();
    RunSeconds(1);
    // OnClose is the answer that leaves, and only then is the discount taken away.
    dialog.OnClose();
    RunSeconds(1);
    EXPECT_EQ(control->CurrentScreen()->Name(), "Hub");
    EXPECT_EQ(Weapon("Vesper").Discount(), 0);
}

TEST_F(WeaponScreens, TheViewerReturnsToAWeaponThatWasLeftForOneNotYetLoaded) {
    viewer->ShowWeapon(&Weapon("Harrow"));
    WaitForModel(Weapon("Harrow"));
    // The case needs a weapon whose model still has to load. If Maul were ready, it would be shown
    // straight away and no late arrival could be tested.
    ASSERT_FALSE(Weapon("Maul").IsReady());
    viewer->ShowWeapon(&Weapon("Maul"));
    viewer->ShowWeapon(&Weapon("Harrow"));
    // Waits until the abandoned load has finished, then gives the viewer two frames in which a
    // late Maul could wrongly replace Harrow.
    ASSERT_TRUE(WaitUntil([] { return Weapon("Maul").IsReady(); }));
    RunFrames(2);
    EXPECT_EQ(viewer->StoreWeapon()->Data(), &Weapon("Harrow"));
}

TEST_F(WeaponScreens, AFingerSpinsTheRifleAndItSlowsAgain) {
    WaitForModel(Weapon("Harrow"));
    const TurnTable& stand = *Find<TurnTable>("TurnTable");
    // Advances the game by one frame on each call and returns the signed turn, so both speed and
    // direction can be compared.
    const auto degreesInAFrame = [&] {
        const float before = stand.CurrentAngle();
        RunFrames(1);
        return engine::DeltaAngle(before, stand.CurrentAngle());
    };
    const float idle = degreesInAFrame();

    engine::InputQueue& input = engine::System::Get<engine::InputQueue>();
    input.FingerDown(0, {600, 400});
    // Fifteen moves of 20, one per frame, take the finger from 600 to 900. It is lifted at 900
    // too, so the release itself adds no movement.
    for (int step = 1; step <= 15; ++step) {
        RunFrames(1);
        input.FingerMove(0, {600 + 20 * step, 400});
    }
    input.FingerUp(0, {900, 400});
    // For a positive idle turn this means the opposite direction at more than ten times the idle
    // speed.
    EXPECT_LT(degreesInAFrame(), -10 * idle);
    RunSeconds(5);
    // After five seconds the stand is back at its idle speed but keeps the direction the finger
    // gave it, hence the minus sign.
    EXPECT_NEAR(degreesInAFrame(), -idle, 0.01);
}

TEST_F(WeaponScreens, APreviewedPartComesOffAgainUnlessItIsBought) {
    Open("Upgrades");
    WaitForModel(Weapon("Harrow"));
    // Selecting the part is enough to put its next step on the model; nothing has been bought yet.
    Find<Upgrades>("UpgradesWindow")->SetSelectedPartName("Scope");
    RunSeconds(1);
    EXPECT_EQ(Fitted("Scope"), "Scope2(Clone)");
    // Bought while the scope is still only previewed. Leaving must undo the one and keep the
    // other, and the silencer is found in the Muzzle slot, not in one of its own.
    Weapon("Harrow").GetPartUpgrade("Silencer")->BuyApply(1);
    Open("Hub");
    EXPECT_EQ(Fitted("Scope"), "Scope1(Clone)");
    EXPECT_EQ(Fitted("Muzzle"), "Silencer1(Clone)");
}

TEST_F(WeaponScreens, UpgradingForAMissionLeadsFromPartToPart) {
    SelectLevel(R"("weaponRequirements": {"range": 320, "maxZoom": 7})");
    Upgrades& upgrades = *Find<Upgrades>("UpgradesWindow");
    upgrades.SetShowMissionRecommended(true);
    Open("Upgrades");
    // Each purchase has to move the selection by itself, since the loop never selects a part.
    // After Scope nothing further is recommended, so the selection rests there.
    for (const char* part : {"Muzzle", "Scope"}) {
        EXPECT_EQ(upgrades.SelectedPartName(), part);
        Weapon("Harrow").GetPartUpgrade(part)->BuyApply(1);
    }
    EXPECT_EQ(upgrades.SelectedPartName(), "Scope");
}

TEST_F(WeaponScreens, OverloadStepsAreSoldFromTheSecondCityOn) {
    // Stops short of the overload steps, so Grip counts as maxed out until the second tier is
    // reached and the window is refreshed.
    Weapon("Harrow").MaximizeNonPvPUpgrades();
    Open("Upgrades");
    Upgrades& upgrades = *Find<Upgrades>("UpgradesWindow");
    upgrades.SetSelectedPartName("Grip");
    EXPECT_TRUE(Find("MaxedOut")->IsActive());
    support::ReachTier(2);
    upgrades.UpdateUI();
    EXPECT_FALSE(Find("MaxedOut")->IsActive());
}

/// The same menus where the subscription is sold with its banners.
class WeaponScreensSellingTheSubscription : public WeaponScreens {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which starts the game and builds the menus from the
        // edition in force.
        Edition::Current() = Edition::Full();
        Edition::Current().subscriptionBanners = true;
        WeaponScreens::SetUp();
    }

    /// Orders the next step of a part that was bought up to its first delivered step, and confirms whatever asks.
    void OrderDelivered(Upgrades& upgrades, const std::string& part) {
        Weapon("Harrow").GetPartUpgrade(part)->BuyApply(3);
        upgrades.SetSelectedPartName(part);
        RunSeconds(1);
        upgrades.PressedBuySoftCurrency();
        RunFrames(2);
        // This dialog may or may not come up, so it is answered only when active. The purchase
        // confirmation after it is expected every time.
        if (const Ref<DialogPopup> dialog = Find<DialogPopup>("Dialog"); dialog && dialog->Owner().IsActive()) {
            dialog->OnClose();
            RunSeconds(1);
        }
        Find<BuyConfirmation>("BuyConfirmation")->ConfirmPurchase();
        // Kept short on purpose: the order is placed by now, but the subscription offer, which
        // appears later, is not yet showing. The test relies on seeing both states.
        RunSeconds(0.3f);
    }
};

TEST_F(WeaponScreensSellingTheSubscription, OrderingADeliveredStepOffersItOnceAndANewSubscriberLeaves) {
    App::User()->SetSoftCurrency(20000);
    Open("Upgrades");
    Upgrades& upgrades = *Find<Upgrades>("UpgradesWindow");
    const Ref<engine::SceneObject> offer = Find("SubscriptionPopup");
    OrderDelivered(upgrades, "Scope");
    ASSERT_TRUE(App::Store()->GetPendingOrderForItem(Weapon("Harrow").GetPartUpgrade("Scope")));
    EXPECT_FALSE(offer->IsActive());
    RunSeconds(1);
    EXPECT_TRUE(offer->IsActive());
    offer->Get<SubscriptionPopup>()->CloseButtonClick();
    RunSeconds(1);

    // A second order, for another part, gets the same waiting time as the first, so an offer that
    // came again would be visible here.
    OrderDelivered(upgrades, "Muzzle");
    RunSeconds(1);
    EXPECT_FALSE(offer->IsActive());

    // Makes the last check meaningful: the screen must still be Upgrades before the subscription
    // starts.
    ASSERT_EQ(control->CurrentScreen()->Owner().Name(), "Upgrades");
    // An end seven days ahead makes the player a subscriber. The screen then has to be left
    // without any call to go back.
    dynamic_cast<SubscriptionStoreItemPackData&>(support::Pack("SinglePlayerSubscription"))
        .UpdateTime(App::DateTime().UtcNow().AddDays(7));
    RunSeconds(1);
    EXPECT_NE(control->CurrentScreen()->Owner().Name(), "Upgrades");
}

TEST_F(WeaponScreensSellingTheSubscription, TheArsenalsOfferIsCountedAsComingFromALockedWeapon) {
    // Starts from a different source, so the BlockedWeapon seen at the end can only come from
    // pressing subscribe.
    Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::Store);
    arsenal->PressedSubscribe();
    RunSeconds(1);
    EXPECT_TRUE(Find("SubscriptionPopup")->IsActive());
    EXPECT_EQ(Analytics::LastSubscriptionType(), Analytics::SubscriptionType::SinglePlayerSubscription);
    EXPECT_EQ(Analytics::LastSubscriptionSource(), Analytics::SubscriptionSource::BlockedWeapon);
}

// The subscription's prize is never put aside for being of another list, and it does not stand in for a weapon that
// is: the first of the category in the inventory does.
TEST_F(WeaponScreensSellingTheSubscription, ThePrizeKeepsItsSelectionAndTakesNoOtherWeaponsPlace) {
    Open("Arsenal");
    ASSERT_EQ(Listed().front(), "Vesper");
    arsenal->SetSelectedWeapon(&Weapon("Vesper"));
    arsenal->SetSelectedCategory(WeaponCategory::Shotgun);
    EXPECT_EQ(arsenal->SelectedWeapon(), &Weapon("Vesper"));

    // Starting from Maul, the prize is at the front of the list but is passed over, and Harrow is
    // selected instead.
    arsenal->SetSelectedWeapon(&Weapon("Maul"));
    arsenal->SetSelectedCategory(WeaponCategory::VantorRifle);
    EXPECT_EQ(arsenal->SelectedWeapon(), &Weapon("Harrow"));
}

// A sale's weapons are shown under its id while the arsenal is open, and what is bought after leaving is not.
TEST_F(WeaponScreens, LeavingASalesWeaponsEndsTheSalesPurchases) {
    WeaponSale::Promotion promotion;
    promotion.PromotionId = "Spring";
    promotion.Items.emplace_back().WeaponId = Weapon("Maul").UniqueId();
    arsenal->SetPromotion(&promotion);
    Open("Arsenal");
    EXPECT_EQ(Listed(), Names{"Maul"});
    const auto analytics = support::RecordedAnalytics::Install();
    // Only the newest recorded event is read, so whatever was reported earlier does not affect the
    // check.
    Analytics::CurrencyVariation("SoftCurrency", "Buy", -10, 0);
    EXPECT_NE(analytics->Take().back().find(R"("Promotion":"Spring")"), std::string::npos);

    Open("Hub");
    Analytics::CurrencyVariation("SoftCurrency", "Buy", -10, 0);
    // Searches for the bare key and not for the sale's id, so an event that named any promotion
    // would fail.
    EXPECT_EQ(analytics->Take().back().find("Promotion"), std::string::npos);
}

TEST_F(WeaponScreens, ThePopupBeforeAMissionOffersTheWaysThatCanHelp) {
    // Upgrading is offered for a range of 400 but no longer for 4000 below, where only the arsenal
    // is left. The grid also shows a Tier entry that the mission did not ask for.
    SelectLevel(R"("weaponRequirements": {"damage": 100, "range": 400})");
    EXPECT_EQ(WaysOn(), (Names{"Browse", "Upgrade"}));
    EXPECT_EQ(ActiveChildren(Find<WeaponInfoRecommended>("WeaponRequired")->GetGrid().Owner()),
              (Names{"Range", "Tier", "Damage"}));

    SelectLevel(R"("weaponRequirements": {"range": 4000})");
    EXPECT_EQ(WaysOn(), Names{"Arsenal"});

    SelectLevel(R"("allowedWeaponCategories": ["Pistol"])");
    EXPECT_EQ(WaysOn(), Names{"Arsenal"});
    GiveWeapon("Wren");
    // Gaining Wren may have equipped it, and Equip is only worth offering while another weapon is
    // selected.
    App::User()->SetSelectedWeapon(&Weapon("Harrow"));
    EXPECT_EQ(WaysOn(), (Names{"Browse", "Equip"}));

    WeaponInfoRecommendedPopup& popup = *Find<WeaponInfoRecommendedPopup>("WeaponRequired");
    int equipped = 0;
    // Equipping dismisses the popup, which could otherwise go on to start the mission.
    popup.SetStartMissionOnDismiss(false);
    popup.OnSuggestedWeaponEquipped = [&] { ++equipped; };
    popup.OnEquipWeapon();
    // The second press checks that the callback is used once only, so the count stays at 1.
    popup.OnEquipWeapon();
    EXPECT_EQ(App::User()->SelectedWeapon(), &Weapon("Wren"));
    EXPECT_EQ(equipped, 1);
}

// A prize of the running event tells how long the event has left, and once it is over that this is the last chance.
TEST_F(WeaponScreens, AnEventsPrizeRifleSaysHowLongTheEventLasts) {
    // Set before the configuration arrives, so the event is picked up at a fixed time whatever day
    // the test runs.
    clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
    support::ReceiveRemoteConfig(R"({"TimeLimitedEvent": {"Enabled": true, "Events": [{"Type": "Regatta"}]}})");
    RunFrames(2);
    const Ref<TimeLimitedEventData> event = App::TimeLimitedEventInteractor()->CurrentEvent();
    ASSERT_TRUE(event);
    WeaponData& prize = *event->AllWeapons().front();
    // The note is for prizes the player does not own, so the amount is forced to none before the
    // texts are compared.
    prize.SetAmount(0);
    ASSERT_TRUE(prize.IsCurrentLimitedTimeEventWeapon());
    EXPECT_FALSE(Weapon("Harrow").IsCurrentLimitedTimeEventWeapon());
    Open("Arsenal");

    const engine::DateTime end = event->LastExpiresAt();
    // The first time lies 1440 + 120 + 5 = 1565 minutes before the end, which reads as 1d 2h 5m.
    // The second lies one minute past it, where the text changes to the last chance.
    const struct {
        engine::DateTime now;
        std::string line;
    } cases[] = {
        {end - engine::TimeSpan::FromMinutes(24 * 60 + 2 * 60 + 5),
         widgets::Localization::Get("TimeLeftHud") + ":\n 1d 2h 5m"},
        {end + engine::TimeSpan::FromMinutes(1), widgets::Localization::Get("LastChance")},
    };
    for (const auto& [now, line] : cases) {
        clock.SetUtcNow(now);
        arsenal->SetWeaponShowList({&prize});
        // Clearing the selection makes choosing the prize a real change again, so the note is
        // written for the new time.
        arsenal->SetSelectedWeapon(nullptr);
        arsenal->SetSelectedWeapon(&prize);
        RunFrames(2);
        const Ref<widgets::Label> note = arsenal->Owner().FindDescendant("Note")->Get<widgets::Label>();
        EXPECT_TRUE(note->Owner().IsActive()) << line;
        EXPECT_EQ(note->Text(), line);
    }
    // Owned, it has nothing more to say.
    prize.SetAmount(1);
    arsenal->SetSelectedWeapon(nullptr);
    arsenal->SetSelectedWeapon(&prize);
    EXPECT_FALSE(arsenal->Owner().FindDescendant("Note")->Get<widgets::Label>()->Owner().IsActive());
}

TEST_F(WeaponScreens, EachSilencerReminderComesOnce) {
    const SilencerReminders& reminders = App::SilencerReminders();
    // Does what a caller has to do: ask, and report the offer as shown. The report is what stops
    // the same reminder from being due again.
    const auto remind = [&] {
        const bool due = reminders.ShouldShowSilencerOffer();
        if (due) {
            reminders.OnSilencerOfferShown();
        }
        return due;
    };
    const LevelList& story = App::User()->Regions()[0]->NormalLevels();
    // The limit lies between these two calls: 15 is not enough, 16 makes the first reminder due.
    support::WinLevels(story, 15);
    EXPECT_FALSE(remind());
    support::WinLevels(story, 16);
    EXPECT_TRUE(remind());
    EXPECT_FALSE(remind());

    // A new tier and a new weapon bring a further reminder, although the first was already used
    // up, and it too comes only once.
    support::ReachTier(2);
    GiveWeapon("Marlock");
    EXPECT_TRUE(remind());
    EXPECT_FALSE(remind());
}

}  // namespace
}  // namespace quorrel::Menu
