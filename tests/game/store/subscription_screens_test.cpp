/*
 * Plays the subscription windows of the menus against a game whose clock the tests move. A pass
 * gets its expiry from its store pack or its interactor, time is skipped, frames are run, and the
 * tests then read which windows are active and what their labels say. Windows answer over frames,
 * so an expectation about one follows a RunFrames or RunSeconds. The lapse warning also keeps its
 * state in the stored settings, so earlier checks in a test change what later ones give.
 */
#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/mod_slots.h"
#include "game/gear/mods/ui/mod_buy_thanks.h"
#include "game/gear/store/gear_gacha_buy_thanks.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_daily_bonus_popup.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_account_hold_ui.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game_support/recorded_analytics.h"
#include "game_support/shopping_test.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

/// The menus of the full edition.
class SubscriptionScreensTest : public support::ShoppingTest {
protected:
    SubscriptionScreensTest() {
        // The edition is chosen before the game starts, so that the menus come up under it. The
        // two windows are looked up afterwards, because the scene has to exist first.
        Edition::Current() = Edition::Full();
        StartGame();
        const engine::SceneObject& root = Control::Find()->Owner();
        hold = root.FindDescendant("SubscriptionAccountHold")->Get<SubscriptionAccountHoldUI>();
        offer = root.FindDescendant("SubscriptionPopup")->Get<SubscriptionPopup>();
    }

    // Gives the campaign's pass an expiry this many days from the game's own clock, without a
    // purchase. The cast is to a reference, so a pack of another type would throw here instead of
    // passing unnoticed.
    static void Subscribe(double days) {
        dynamic_cast<SubscriptionStoreItemPackData&>(support::Pack("SinglePlayerSubscription"))
            .UpdateTime(App::DateTime().UtcNow().AddDays(days));
    }

    /// Whether the warning shows; it is closed again afterwards.
    bool Warns() {
        // A call is more than a question: a warning that shows silences the next one for a while.
        // Closing it here lets the following call start from a closed window, so its answer is its
        // own.
        hold->CheckSubscription();
        RunFrames(2);
        const bool shown = hold->isShowing();
        hold->Dismiss(true);
        RunFrames(2);
        return shown;
    }

    void Skip(double days) {
        // The clock takes seconds, 86400 to a day. The two frames let the game notice the new time
        // before the test goes on.
        clock.Skip(days * 86400);
        RunFrames(2);
    }

    Ref<SubscriptionAccountHoldUI> hold;
    Ref<SubscriptionPopup> offer;
};

TEST_F(SubscriptionScreensTest, ALapsedPassIsRecalledHourlyForThirtyDaysAfterItsEnd) {
    // Someone who never had a pass is not warned.
    EXPECT_FALSE(Warns());
    Subscribe(7);
    EXPECT_FALSE(Warns());
    // The key outlives the pass, so a lapsed subscriber can be told from someone who never had
    // one.
    EXPECT_EQ(engine::Settings().GetInt(SubscriptionAccountHoldUI::keyHasEverSubscribedSinglePlayer), 1);

    // The pass had 7 days, so 17 days on it is 10 days past its end. A lapsed pass still counts as
    // held while its renewal is being checked; the 310 seconds take the game past those checks,
    // and without them the assertion below would fail.
    Skip(17);
    RunSeconds(10 * 31);
    ASSERT_FALSE(App::SinglePlayerSubscriptionInteractor()->IsSubscriber());
    EXPECT_TRUE(Warns());
    // The second check comes within the hour of the first and stays silent.
    EXPECT_FALSE(Warns());
    // Two hours is well clear of the hourly wait.
    clock.Skip(2 * 3600);
    EXPECT_TRUE(Warns());
    // 10 days past the end plus 21 more makes 31, beyond the thirty in which the pass is recalled.
    Skip(21);
    EXPECT_FALSE(Warns());
}

TEST_F(SubscriptionScreensTest, AReminderThatCannotBeReadStopsTheWarnings) {
    Subscribe(7);
    // The answer does not matter here; the check is made while the pass still runs, as in the test
    // above, ahead of its lapse.
    Warns();
    Skip(10);
    RunSeconds(10 * 31);
    // The text is no date. The pass is 3 days past its end, so a warning would otherwise be due,
    // as the last expectation of this test confirms.
    engine::Settings().SetString(SubscriptionAccountHoldUI::keyNextSubscriptionRemainderTime, "soon");
    EXPECT_FALSE(Warns());

    // Nor does an edition without the pass recall it.
    engine::Settings().DeleteKey(SubscriptionAccountHoldUI::keyNextSubscriptionRemainderTime);
    // With the unreadable reminder deleted, the edition's switch alone holds the warning back.
    // Turned on again, the same state warns.
    Edition::Current().singlePlayerSubscription = false;
    EXPECT_FALSE(Warns());
    Edition::Current().singlePlayerSubscription = true;
    EXPECT_TRUE(Warns());
}

TEST_F(SubscriptionScreensTest, ALapsedArenaPassIsRecalledAndWinsOverTheOtherWhenBothLapsed) {
    const Ref<MultiplayerSubscriptionPopup> arena =
        Control::Find()->Owner().FindDescendant("MultiplayerSubscriptionPopup")->Get<MultiplayerSubscriptionPopup>();
    // Opens the warning and presses its right-hand button. Warns() cannot serve here because it
    // closes the window before anything could be pressed.
    const auto pressOpen = [&] {
        hold->CheckSubscription();
        RunFrames(2);
        EXPECT_TRUE(hold->Owner().IsActive());
        hold->Owner().FindDescendant("Right")->Get<widgets::Button>()->Click();
        RunSeconds(1);
    };
    App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    EXPECT_FALSE(Warns());
    EXPECT_EQ(engine::Settings().GetInt(SubscriptionAccountHoldUI::keyHasEverSubscribedMultiPlayer), 1);
    Skip(17);
    RunSeconds(10 * 31);
    ASSERT_FALSE(App::MultiplayerSubscriptionInteractor()->IsSubscriber());
    // The campaign's pass was never held at this point, so the button has to lead to the arena's
    // offer.
    pressOpen();
    EXPECT_TRUE(arena->Owner().IsActive());
    EXPECT_FALSE(offer->Owner().IsActive());
    // The offer is closed so that finding it active further down can come from the second press
    // alone.
    arena->CloseButtonClick();
    RunSeconds(1);

    // Both lapsed: the arena pass is the one offered.
    clock.Skip(2 * 3600);
    Subscribe(7);
    // The campaign's pass is running now, yet the lapsed arena pass still warns. The check also
    // records that the campaign's pass has been held.
    EXPECT_TRUE(Warns());
    EXPECT_EQ(engine::Settings().GetInt(SubscriptionAccountHoldUI::keyHasEverSubscribedSinglePlayer), 1);
    // The campaign's pass is now 3 days past its end and the arena's about 20, so both are within
    // their thirty days and the choice between them is a real one.
    Skip(10);
    RunSeconds(10 * 31);
    pressOpen();
    EXPECT_TRUE(arena->Owner().IsActive());
    EXPECT_FALSE(offer->Owner().IsActive());
}

TEST_F(SubscriptionScreensTest, TheOfferLogsItsShowingAndItsDeclineAndClosesForASubscriber) {
    // The recorder goes in before the offer opens, or the event of its showing would be missed.
    const auto analytics = support::RecordedAnalytics::Install();
    offer->Show();
    RunSeconds(1);
    ASSERT_TRUE(offer->Owner().IsActive());
    offer->CloseButtonClick();
    RunSeconds(1);
    EXPECT_FALSE(offer->Owner().IsActive());
    std::vector<std::string> events;
    for (const std::string& event : analytics->Take()) {
        if (event.starts_with("Subscription")) {
            // Keeps the event's name, which is the part before the first space. With no space,
            // find gives npos and the whole text is kept.
            events.push_back(event.substr(0, event.find(' ')));
        }
    }
    // ElementsAre demands these two in this order and no other subscription event, so a doubled
    // one fails too.
    EXPECT_THAT(events, testing::ElementsAre("SubscriptionPrint", "SubscriptionDeclined"));

    offer->Show();
    RunSeconds(1);
    // The offer is open when the pass begins and has to close by itself. Asked to show again, it
    // must not stay open for a subscriber.
    Subscribe(7);
    RunSeconds(1);
    EXPECT_FALSE(offer->Owner().IsActive());
    offer->Show();
    RunFrames(3);
    EXPECT_FALSE(offer->Owner().IsActive());
}

TEST_F(SubscriptionScreensTest, TheOfferFollowsThePriceTestAndThePassIsThankedForInItsOwnWords) {
    offer->Show();
    RunSeconds(1);
    const Ref<engine::SceneObject> buy = offer->Owner().FindDescendant("Subscribe")->FindDescendant("Buy");
    // Reads the label anew at each call, so a price changed under the open offer is seen.
    const auto price = [&] { return buy->FindChild("Row/Price")->Get<widgets::Label>()->Text(); };
    EXPECT_EQ(price(), widgets::Localization::Format("IAPValueFormat", 25));
    // The test's group arrives while the offer is open.
    App::SinglePlayerSubscriptionInteractor()->SetIsAbTestHigherPrice(true);
    // No frame is run after the group is set, so the label has to change within that call and not
    // on a later update.
    EXPECT_EQ(price(), widgets::Localization::Format("IAPValueFormat", 28));

    buy->Get<widgets::Button>()->Click();
    // The payment sheet needs its frames to come up before "Pay" can be pressed on it.
    RunFrames(2);
    PressOnSheet("Pay");
    FinishProcessing();
    RunSeconds(1);
    const Ref<engine::SceneObject> thanks = Control::Find()->Owner().FindChild("Popups/BuyThanks");
    // An assertion, since the labels read below belong to this window.
    ASSERT_TRUE(thanks->IsActive());
    EXPECT_EQ(thanks->FindDescendant("Item")->Get<widgets::Label>()->Text(),
              widgets::Localization::Get("SubscriptionThanksContent"));
    EXPECT_EQ(thanks->FindDescendant("Header")->FindDescendant("Title")->Get<widgets::Label>()->Text(),
              widgets::Localization::Get("SubscriptionThanksTitle"));
}

TEST_F(SubscriptionScreensTest, TheArenaPassesOfferListsItsPerksAndClosesOnceBought) {
    const Ref<MultiplayerSubscriptionPopup> arena =
        Control::Find()->Owner().FindDescendant("MultiplayerSubscriptionPopup")->Get<MultiplayerSubscriptionPopup>();
    ASSERT_NE(arena, nullptr);
    EXPECT_NE(arena->DialogPopup(), nullptr) << "the renewal explanation";
    arena->Show();
    RunSeconds(3);
    ASSERT_TRUE(arena->Owner().IsActive());
    // A perk is an object named after it, with its words on a descendant called "Line".
    const auto shown = [&](std::string_view line) {
        return arena->Owner().FindDescendant(line)->FindDescendant("Line")->Get<widgets::Label>()->Text();
    };
    EXPECT_EQ(arena->Owner().FindDescendant("Title")->Get<widgets::Label>()->Text(),
              widgets::Localization::Get("MultiplayerSubscriptionPopupTitle"));
    EXPECT_EQ(shown("PvpReward"), widgets::Localization::Get("MultiplayerSubscriptionPopupPvpExtraBoost"));
    EXPECT_EQ(shown("SundayGear"), widgets::Localization::Get("MultiplayerSubscriptionPopupSundayGearCrate"));
    EXPECT_TRUE(arena->Owner().FindDescendant("Premium")->FindDescendant("Line")->IsActive());

    // The window reacts to the interactor's expiry, so no purchase is needed to close it.
    App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    RunSeconds(1);
    EXPECT_FALSE(arena->Owner().IsActive());
    arena->Show();
    RunFrames(3);
    EXPECT_FALSE(arena->Owner().IsActive()) << "a subscriber is not offered it";
}

TEST_F(SubscriptionScreensTest, TheArenaPassOffersItselfAtTheFirstBoostOnceAndNotBeforeTheArenasFifthMatch) {
    engine::SceneObject& root = Control::Find()->Owner();
    const Ref<MultiplayerSubscriptionPopup> arena =
        root.FindDescendant("MultiplayerSubscriptionPopup")->Get<MultiplayerSubscriptionPopup>();
    MultiplayerSubscriptionPopupShower& shower =
        *root.FindDescendant("Popups")->Get<MultiplayerSubscriptionPopupShower>();
    Screen& pvp = *root.FindDescendant("Pvp")->Get<Screen>();
    Screen& hub = *root.FindDescendant("Hub")->Get<Screen>();
    // What the arena's screen does on entering is its own affair: the shower is told of the change as the control tells
    // it.
    const auto offered = [&](Screen& screen) {
        shower.OnScreenChanged(screen);
        RunSeconds(1);
        const bool shown = arena->Owner().IsActive();
        arena->Dismiss(true);
        RunSeconds(1);
        return shown;
    };
    // No match played yet: entering the arena's screen offers nothing; the boost does, once.
    EXPECT_EQ(App::PvpManager()->TotalPlayCount(), 0);
    EXPECT_FALSE(offered(pvp));
    EXPECT_FALSE(offered(hub));
    // Neither screen brought up the offer, so its flag must still be unset. The boost further down
    // has a flag of its own.
    EXPECT_FALSE(App::MultiplayerSubscriptionInteractor()->DisplayedBannerAfterPvp());

    shower.OnToggleBoostMode();
    RunSeconds(1);
    EXPECT_TRUE(arena->Owner().IsActive());
    // Dismissed before the second boost; left open, it would look as if that boost had offered it
    // again.
    arena->Dismiss(true);
    RunSeconds(1);
    shower.OnToggleBoostMode();
    RunSeconds(1);
    EXPECT_FALSE(arena->Owner().IsActive()) << "once";
    EXPECT_TRUE(App::MultiplayerSubscriptionInteractor()->DisplayedBannerAfterFirstBoost());
}

TEST_F(SubscriptionScreensTest, TheArenaPassBoughtAtTheSheetThanksAndHandsOutTheDaysPackOnce) {
    // The day of the week decides which pack is handed out, so the clock is set before anything is
    // bought. A weekday gives a mod box.
    clock.SetUtcNow(engine::DateTime(2026, 6, 3, 10, 0, 0, engine::DateTimeKind::Utc));  // a Wednesday
    engine::SceneObject& root = Control::Find()->Owner();
    const Ref<MultiplayerSubscriptionPopup> arena =
        root.FindDescendant("MultiplayerSubscriptionPopup")->Get<MultiplayerSubscriptionPopup>();
    const Ref<MultiplayerSubscriptionDailyBonusPopup> daily =
        root.FindDescendant("MultiplayerSubscriptionDailyBonus")->Get<MultiplayerSubscriptionDailyBonusPopup>();
    const Ref<engine::SceneObject> thanks = root.FindDescendant("MultiplayerSubscriptionBuyThanks");
    EXPECT_FALSE(daily->CanGetPrize()) << "not a subscriber";
    arena->Show();
    RunSeconds(1);
    arena->Owner().FindDescendant("Subscribe")->FindDescendant("Buy")->Get<widgets::Button>()->Click();
    RunFrames(2);
    PressOnSheet("Pay");
    FinishProcessing();
    RunSeconds(1);
    ASSERT_TRUE(thanks->IsActive());
    EXPECT_FALSE(App::MultiplayerSubscriptionInteractor()->IsSubscriber()) << "the publisher's payment has no expiry";
    // The billing reports the expiry while the thanks is open.
    dynamic_cast<SubscriptionStoreItemPackData&>(support::Pack("MultiplayerSubscription"))
        .UpdateTime(App::DateTime().UtcNow().AddDays(7));
    // These frames let the game take in the expiry. The daily pack becomes due while the thanks is
    // still open and has to wait for it to close.
    RunFrames(2);
    ASSERT_TRUE(App::MultiplayerSubscriptionInteractor()->IsSubscriber());
    EXPECT_FALSE(daily->Owner().IsActive()) << "the thanks comes first";

    thanks->Get<MultiplayerSubscriptionBuyThanks>()->Close();
    RunSeconds(1);
    ASSERT_TRUE(daily->Owner().IsActive());
    // An empty child means that the label sits on the named object itself, as with "Day".
    const auto text = [&](std::string_view name, std::string_view child) {
        const Ref<engine::SceneObject> object = daily->Owner().FindDescendant(name);
        return (child.empty() ? object : object->FindDescendant(child))->Get<widgets::Label>()->Text();
    };
    EXPECT_EQ(text("Day", ""), widgets::Localization::Get("MultiplayerSubscriptionDailyBonusWeekday"));
    EXPECT_TRUE(daily->Owner().FindDescendant("ModBox")->IsActive());
    EXPECT_FALSE(daily->Owner().FindDescendant("LargeModBox")->IsActive());
    EXPECT_FALSE(daily->Owner().FindDescendant("GearBox")->IsActive());
    EXPECT_EQ(text("ModBox", "Name"), widgets::Localization::Get("ModBoxTitle"));

    // The count is taken before collecting, so the check below holds whatever mods the player
    // already owns.
    const size_t owned = App::ModManager()->OwnedMods().size();
    const auto analytics = support::RecordedAnalytics::Install();
    daily->Owner().FindDescendant("Collect")->Get<widgets::Button>()->Click();
    RunSeconds(1);
    EXPECT_FALSE(daily->Owner().IsActive());
    // The popup's own object is inactive by now, yet isVisible stays true for as long as the
    // thanks that follows it is open. The two are not interchangeable.
    EXPECT_TRUE(daily->isVisible()) << "the mod's thanks is open";
    EXPECT_EQ(App::ModManager()->OwnedMods().size(), owned + 1);
    EXPECT_THAT(analytics->Take(), testing::Contains(testing::HasSubstr("SubscriptionCollectedDailyReward")));
    // The player is still a subscriber here, so it is today's collected pack that refuses, unlike
    // the refusal at the start of the test.
    EXPECT_FALSE(daily->CanGetPrize()) << "one a day";
}

TEST_F(SubscriptionScreensTest, SundaysPackIsAPieceOfGearThankedForWithItsRating) {
    clock.SetUtcNow(engine::DateTime(2026, 6, 7, 10, 0, 0, engine::DateTimeKind::Utc));
    // The frame comes before the expiry is worked out, so the pass runs from this Sunday to 14
    // June.
    RunFrames(1);
    App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    RunFrames(1);
    engine::SceneObject& root = Control::Find()->Owner();
    const Ref<MultiplayerSubscriptionDailyBonusPopup> daily =
        root.FindDescendant("MultiplayerSubscriptionDailyBonus")->Get<MultiplayerSubscriptionDailyBonusPopup>();
    ASSERT_TRUE(daily->CanGetPrize());
    daily->Show();
    RunSeconds(1);
    EXPECT_TRUE(daily->Owner().FindDescendant("GearBox")->IsActive());
    EXPECT_FALSE(daily->Owner().FindDescendant("ModBox")->IsActive());
    // Calls the collection directly; the way through the button is covered by the test above.
    daily->CollectReward();
    RunSeconds(1);
    const Ref<engine::SceneObject> gearThanks = root.FindDescendant("GearThanks");
    ASSERT_TRUE(gearThanks->IsActive());
    EXPECT_FALSE(gearThanks->FindDescendant("Item")->Get<widgets::Label>()->Text().empty());
    EXPECT_TRUE(daily->isVisible());
}

TEST_F(SubscriptionScreensTest, ALockedSubscriptionModSlotOffersThePassEveryTimeAndOpensForASubscriber) {
    engine::SceneObject& root = Control::Find()->Owner();
    const Ref<MultiplayerSubscriptionPopup> arena =
        root.FindDescendant("MultiplayerSubscriptionPopup")->Get<MultiplayerSubscriptionPopup>();
    MultiplayerSubscriptionPopupShower& shower =
        *root.FindDescendant("Popups")->Get<MultiplayerSubscriptionPopupShower>();
    // Slot 1 is the one that needs the pass. The assertions below hold the test to that, since
    // with another order of slots its presses would prove nothing.
    Player::Mods::ModSlotInfoList& slots = App::ModManager()->ModSlotListContainer();
    Player::Mods::ModSlot& pass = *slots.GetSlot(1);
    Player::Mods::ModSlot& plain = *slots.GetSlot(0);
    ASSERT_EQ(pass.SlotType(), Player::Mods::ModSlotType::Subscription);
    ASSERT_EQ(pass.SlotStatus(), Player::Mods::ModSlotStatus::Locked);
    // Two presses, because this offer has no once-only rule as the one at the first boost has.
    for (int press = 0; press < 2; ++press) {
        shower.OnPressedModSlotUi(pass);
        RunSeconds(1);
        EXPECT_TRUE(arena->Owner().IsActive()) << "press " << press;
        arena->Dismiss(true);
        RunSeconds(1);
    }
    // A slot that does not belong to the pass must not advertise it.
    shower.OnPressedModSlotUi(plain);
    RunSeconds(1);
    EXPECT_FALSE(arena->Owner().IsActive());

    App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    RunFrames(1);
    EXPECT_NE(pass.SlotStatus(), Player::Mods::ModSlotStatus::Locked) << "the pass opens its slot";
    // Once the slot is open, pressing it no longer leads to the offer.
    shower.OnPressedModSlotUi(pass);
    RunSeconds(1);
    EXPECT_FALSE(arena->Owner().IsActive());
}

}  // namespace
}  // namespace quorrel::Menu
