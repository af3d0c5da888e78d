/*
 * Checks what holding the campaign's subscription changes: energy, the prize weapon, delivery
 * times, contract pay, the offers made and what a save keeps. Many of the tests report a billing
 * transaction with an expiry through the fixture, run frames so that the game takes it in, and
 * read the interactor. Those about missions start a level, throw its win or fail event and read
 * the screen that follows. Editions and clocks are changed in the middle of some tests, so the
 * order of their steps matters.
 */
#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/iap/iap.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/store/subscriptions/subscription_store.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/weapons/upgradable_part.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/shopping_test.h"
#include "game_support/weapons.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/theme.h"

namespace quorrel {
namespace {

using engine::Ref;
using support::Pack;
using enum BuyResult;

/// The full edition, with the campaign's subscription on sale.
class SubscriptionTest : public support::ShoppingTest {
protected:
    SubscriptionTest() {
        // Set before the store starts, so that the subscription is on sale in it.
        Edition::Current() = Edition::Full();
        StartStore();
    }

    // Fetched at each call and not kept, because some tests relaunch the game and need the
    // interactor of the new run.
    static SinglePlayerSubscriptionInteractor& Subscription() { return *App::SinglePlayerSubscriptionInteractor(); }
    static SubscriptionStoreItemPackData& SubscriptionPack() {
        return dynamic_cast<SubscriptionStoreItemPackData&>(Pack("SinglePlayerSubscription"));
    }
    // Counted from the game's clock at the moment of the call. A negative number gives a date in
    // the past.
    static engine::DateTime InDays(double days) { return App::DateTime().UtcNow().AddDays(days); }

    /// As the in-house billing reports a purchase or a renewal that carries its expiry.
    static void Transact(engine::DateTime expiry, bool renewal = false) {
        // The product is asked of the pack, since its name depends on the price group the player
        // is in.
        Iap::Transaction transaction = Iap::Transaction::Create(SubscriptionPack().IapId());
        transaction.expiresAt = expiry;
        Iap& iap = *App::Store()->Get<Iap>();
        // A renewal and a first purchase reach the store through different callbacks, and a test
        // picks which one it exercises.
        renewal ? iap.TransactionTimeUpdated(transaction) : iap.TransactionSucceeded(transaction);
    }
};

TEST_F(SubscriptionTest, BoughtThroughThePublisherThePackOpensButSetsNoExpiry) {
    const int diamonds = App::User()->HardCurrency();
    Buy(SubscriptionPack(), StoreCurrency::Iap);
    PressOnSheet("Pay");
    FinishProcessing();
    // The pack's 30 diamonds arrive, but nothing has given an expiry, so neither the subscription
    // nor its perks begin.
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + 30);
    EXPECT_FALSE(Subscription().IsSubscriber());
    EXPECT_FALSE(Subscription().GavePerks());
}

TEST_F(SubscriptionTest, AnExpiryStartsItOnceAndALapseEndsItAfterTheRenewalChecks) {
    User::Profile& user = *App::User();
    // Starts low so that both effects show: the expiry lifts 3 to 12, and the lapse brings 12 down
    // to 10.
    user.SetEnergy(3);
    const engine::DateTime end = InDays(7);
    Transact(end);
    RunFrames(2);
    EXPECT_TRUE(Subscription().IsSubscriber());
    EXPECT_EQ(Subscription().PrizeWeapon()->Amount(), 1);
    EXPECT_EQ(user.Energy(), 12);
    EXPECT_EQ(Subscription().IapId(), "quorrel.subscription.weekly.25");
    // A subscriber cannot buy the pack a second time while it runs.
    EXPECT_EQ(App::Store()->CanBuy(&SubscriptionPack(), StoreCurrency::Iap), FailedCantBuyApply);

    // An earlier date changes nothing.
    SubscriptionPack().UpdateTime(InDays(1));
    EXPECT_EQ(Subscription().EndsAt(), end);

    // Lapsed, it is renewing and still counts, until the checks are over.
    clock.Skip(7 * 86400 + 1);
    RunFrames(2);
    EXPECT_TRUE(Subscription().Item()->CheckingRenewal());
    EXPECT_TRUE(App::SubscriptionStore()->AnyCheckingRenewal());
    EXPECT_TRUE(Subscription().IsSubscriber());
    // After 270 seconds the checks still go on; 31 more make 301, and they are over. Tests that
    // need a lapsed pass have to wait at least that long.
    RunSeconds(9 * 30);
    EXPECT_TRUE(Subscription().IsSubscriber());
    RunSeconds(31);
    EXPECT_FALSE(Subscription().IsSubscriber());
    EXPECT_EQ(Subscription().IapId(), "");
    EXPECT_EQ(user.Energy(), 10);

    // Renewed, and the clock set back: the perks were given once.
    Subscription().PrizeWeapon()->SetAmount(0);
    user.SetEnergy(0);
    Transact(InDays(7), true);
    RunFrames(2);
    EXPECT_TRUE(Subscription().IsSubscriber());
    clock.SetUtcNow(InDays(-30));
    RunFrames(2);
    // With the clock 30 days back, 60 days from now lies about 30 days past the earlier present.
    // That is later than the 7 days already held, so the date is not turned down as an earlier
    // one.
    Transact(InDays(60), true);
    RunFrames(2);
    EXPECT_EQ(Subscription().PrizeWeapon()->Amount(), 0);
    EXPECT_EQ(user.Energy(), 0);
}

TEST_F(SubscriptionTest, ASubscribersPartsArriveInHalfTheTime) {
    // Takes the longest delivery over all upgrades of the first weapon's parts, so that parts
    // delivered at once do not hide the effect.
    const auto longestDelivery = [] {
        engine::TimeSpan longest;
        for (const UpgradableWeaponPart& part : App::User()->FirstWeapon()->PartsUpgrades()) {
            for (const WeaponUpgrade& step : part.Upgrades()) {
                longest = std::max(longest, step.DeliveryTime());
            }
        }
        return longest;
    };
    const engine::TimeSpan before = longestDelivery();
    // Half of nothing is nothing, so the comparison below would prove little without a real delay.
    ASSERT_GT(before, engine::TimeSpan::Zero());
    Transact(InDays(7));
    // No frame is run after the transaction: the shorter time holds as soon as it is asked for.
    EXPECT_EQ(longestDelivery().Ticks(), before.Ticks() / 2);
}

TEST_F(SubscriptionTest, ASubscriberIsPaidAFifthMoreForAContractAndTheWinScreenCountsIt) {
    support::GiveWeapon("Harrow");
    Transact(InDays(7));
    BeginLevel("HarbourContract");
    const int64_t bonus = Subscription().SoftCurrencyReward();
    // The cast drops the fraction, so a reward of 1003 would give 200 and not 201.
    EXPECT_EQ(bonus, static_cast<int64_t>(LevelController::Data()->RecentTotalSoftCurrencyReward() * 0.2));
    ASSERT_GT(bonus, 0);
    // Read before the win is thrown, so that the difference afterwards is what the mission paid.
    const int64_t coins = App::User()->SoftCurrency();
    EventManager::ThrowEvent(EventManager::EventType::WinMission);
    RunSeconds(6);
    const auto shown = [](std::string_view line) {
        return engine::Scenes::Find("Plain")
            ->FindDescendant(line)
            ->FindDescendant("Amount")
            ->Get<widgets::Label>()
            ->Text();
    };
    EXPECT_EQ(shown("Subscription"), std::to_string(bonus));
    // The total is held against the coins really received, so the line of the bonus and the
    // payment cannot drift apart.
    EXPECT_EQ(shown("Total"), std::to_string(App::User()->SoftCurrency() - coins));
}

TEST_F(SubscriptionTest, WhereBannersAreOnTheWinScreenShowsANonSubscriberTheBonusGreyedAndLeavesItOutOfTheTotal) {
    Edition::Current().subscriptionBanners = true;
    support::GiveWeapon("Harrow");
    BeginLevel("HarbourContract");
    // The raw figure is what a subscriber would get. The other one, which is paid out, is zero
    // without the subscription.
    const int64_t missed = Subscription().RawSoftCurrencyReward();
    ASSERT_GT(missed, 0);
    EXPECT_EQ(Subscription().SoftCurrencyReward(), 0);
    const int64_t coins = App::User()->SoftCurrency();
    EventManager::ThrowEvent(EventManager::EventType::WinMission);
    RunSeconds(6);
    // A repeated mission shows the panel that offers the subscription.
    const engine::Ref<engine::SceneObject> panel = engine::Scenes::Find("WithSubscription");
    const engine::Ref<engine::SceneObject> line = panel->FindDescendant("Subscription");
    ASSERT_TRUE(line->IsActive());
    EXPECT_EQ(line->FindDescendant("Amount")->Get<widgets::Label>()->Text(), std::to_string(missed));
    EXPECT_EQ(line->FindDescendant("Name")->Get<widgets::Label>()->Color(), widgets::Theme::Current().Color("faint"));
    // The greyed bonus was not paid, so a total that counted it would exceed the coins gained.
    EXPECT_EQ(panel->FindDescendant("Total")->FindDescendant("Amount")->Get<widgets::Label>()->Text(),
              std::to_string(App::User()->SoftCurrency() - coins));
}

TEST_F(SubscriptionTest, TheFirstDefeatOffersItOnceWhereBannersAreOn) {
    Edition::Current().subscriptionBanners = true;
    support::GiveWeapon("Harrow");
    const auto loseOnce = [this] {
        BeginLevel("HarbourStory04");
        EventManager::ThrowEvent(EventManager::EventType::FailMission);
        RunSeconds(6);
        // Inactive objects are included because the popup is inactive when it is not offered, and
        // the lookup would otherwise find nothing to ask.
        return engine::Scenes::Find<Menu::SubscriptionPopup>(engine::Inactive::Include)->Owner().IsActive();
    };
    EXPECT_TRUE(loseOnce());
    EXPECT_TRUE(Subscription().DisplayedBannerAfterDefeat());
    // The second defeat needs a fresh level, and the change of scene has to finish before one is
    // begun.
    App::GotoMenus();
    FinishSceneChange();
    EXPECT_FALSE(loseOnce()) << "it is offered after the first defeat alone";
}

TEST_F(SubscriptionTest, TheOfferExplainsHowItRenewsInTheMenusAndInALevel) {
    support::GiveWeapon("Harrow");
    for (const bool inLevel : {false, true}) {
        if (inLevel) {
            BeginLevel("HarbourStory04");
        } else {
            App::GotoMenus();
            FinishSceneChange();
        }
        // Looked up in each round, as the menus and the level have their own popup.
        const auto offer = engine::Scenes::Find<Menu::SubscriptionPopup>(engine::Inactive::Include);
        offer->Show();
        RunSeconds(1);
        offer->Owner().FindDescendant("Renewal")->Get<widgets::Button>()->Click();
        RunSeconds(1);
        const auto dialog = engine::Scenes::Find<Menu::NoBossDialogPopup>(engine::Inactive::Include);
        ASSERT_TRUE(dialog && dialog->Owner().IsActive()) << (inLevel ? "in a level" : "in the menus");
        const std::string text = dialog->Owner().FindDescendant("Text")->Get<widgets::Label>()->Text();
        // Needed for the next check, since an empty text is found in any string.
        EXPECT_FALSE(text.empty());
        EXPECT_NE(widgets::Localization::Get("AutoRenewableNatureDescription").find(text), std::string::npos);
    }
}

TEST_F(SubscriptionTest, TheHigherPriceGroupIsSoldTheProductWithAnEight) {
    // Copied into a string before the group changes, because the same call then answers with the
    // other product.
    const std::string normal = SubscriptionPack().IapId()->Item(1);
    Subscription().SetIsAbTestHigherPrice(true);
    const std::string higher = SubscriptionPack().IapId()->Item(1);
    Subscription().SetIsAbTestHigherPrice(false);
    EXPECT_EQ(normal, "quorrel.subscription.weekly.25");
    EXPECT_EQ(higher, "quorrel.subscription.weekly.28");
    EXPECT_EQ(SubscriptionPack().IapId()->Item(1), normal);
}

TEST_F(SubscriptionTest, ASaveMadeWithTheSubscriptionLoadsInAnEditionWithoutIt) {
    const engine::DateTime end = InDays(7);
    Transact(end);
    RunFrames(2);
    App::SaveGame();
    // The default edition has the subscription switched off. What was saved must come through this
    // launch all the same, though IsEnabled says no.
    Edition::Current() = {};
    Relaunch();
    EXPECT_TRUE(Subscription().IsSubscriber());
    EXPECT_TRUE(Subscription().GavePerks());
    EXPECT_FALSE(SinglePlayerSubscriptionInteractor::IsEnabled());

    Edition::Current() = Edition::Full();
    Relaunch();
    EXPECT_EQ(Subscription().EndsAt(), end);
}

TEST_F(SubscriptionTest, AMultiplayerSubscriberIsOneHereTooUntilTheLaterOfTheTwoEnds) {
    Game::Subscription::MultiplayerSubscriptionInteractor& multiplayer = *App::MultiplayerSubscriptionInteractor();
    const engine::DateTime own = InDays(10);
    // The campaign's own end is 10 days away. The multiplayer end of 5 days is ignored and the one
    // of 20 is taken over, so the later date wins.
    Transact(own);
    RunFrames(2);
    multiplayer.SetEndsAt(InDays(5));
    RunFrames(1);
    EXPECT_EQ(Subscription().EndsAt(), own) << "an earlier end changes nothing";

    const engine::DateTime longer = InDays(20);
    multiplayer.SetEndsAt(longer);
    RunFrames(1);
    EXPECT_EQ(Subscription().EndsAt(), longer);

    // A run that starts with the campaign's item lapsed and the multiplayer one running takes it up on its first frame.
    Subscription().Item()->OverrideExpiration(InDays(-1));
    ASSERT_FALSE(Subscription().Item()->IsValid());
    App::SaveGame();
    Relaunch();
    RunFrames(1);
    EXPECT_TRUE(Subscription().IsSubscriber());
    EXPECT_EQ(Subscription().EndsAt(), longer);
}

}  // namespace
}  // namespace quorrel
