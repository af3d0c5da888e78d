/*
 * Drives the daily-pack subscription by a clock that the tests set, and checks what is due, what
 * is paid and what survives a restart. The fixture loads a scene with one interactor, which Pass()
 * looks up; At() moves the time and Subscribe() counts a week from it, so a test calls them in
 * that order. Two tests use the interactor that App holds instead, whose state goes through the
 * save and whose perks reach the arena and the tournament.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/streaming_assets.h"
#include "engine/base/files.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/shipped_bundles.h"
#include "game_support/shopping_test.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Game::Subscription::MultiplayerSubscriptionInteractor;

/// The full edition, and an interactor of the test's own whose daily packs are coins on weekdays, diamonds on Saturdays
/// and the field pack on Sundays.
class MultiplayerSubscriptionTest : public support::ShoppingTest {
protected:
    // Each kind of day has a pack of its own, so a test can tell from the pack, or from the
    // currency that rises, which one was chosen.
    static constexpr const char* PassScene =
        R"([{"name": "Pass", "components": {"Game.Subscription.MultiplayerSubscriptionInteractor": {
               "item": "items/MultiplayerSubscription", "weekdayReward": "Coins2",
               "saturdayReward": "Gems2", "sundayReward": "FieldPack"}}}])";

    // The edition is set first, so that the store and the interactor both start under it.
    MultiplayerSubscriptionTest() {
        Edition::Current() = Edition::Full();
        StartStore();
        LoadScene(PassScene);
        RunFrames(1);
    }

    // Looked up by name on each call rather than kept, because a test may load the scene again and
    // the old object would be gone. The name must match the one in PassScene.
    static MultiplayerSubscriptionInteractor& Pass() {
        return *engine::Scenes::Find("Pass")->Get<MultiplayerSubscriptionInteractor>();
    }

    /// Starts again with the game's content, but for one bundle that the game does not ship and has not downloaded.
    void LaunchToDownload(const std::string& bundle) {
        // A folder for each bundle, so that a second launch in the same test does not find the
        // files shipped for the first.
        const std::filesystem::path streaming = folder / "streaming" / bundle;
        support::ShipWithout(streaming, {bundle});
        // The path is set after the reboot and before the store starts, so that the store starts
        // on the reduced content. The scene has to be loaded again for Pass() to find its
        // interactor.
        Reboot();
        engine::StreamingAssets::SetPath(streaming);
        StartStore();
        LoadScene(PassScene);
        RunFrames(1);
    }

    // The 1st of June 2026 is a Monday, so the 3rd is a Wednesday, the 6th a Saturday and the 7th
    // a Sunday.
    void At(int day, int hour, int minute) {
        clock.SetUtcNow(engine::DateTime(2026, 6, day, hour, minute, 0, engine::DateTimeKind::Utc));
        RunFrames(1);
    }

    void Subscribe() {
        Pass().SetEndsAt(App::DateTime().UtcNow().AddDays(7));
        RunFrames(1);
    }
};

TEST_F(MultiplayerSubscriptionTest, ASubscriberCollectsOnePackAUtcDayByTheDayOfTheWeek) {
    // One minute before midnight, so that the next step, a minute later, shows that a new UTC day
    // counts and not 24 hours since the last pack.
    At(1, 23, 59);  // a Monday
    EXPECT_FALSE(Pass().HasDailyReward()) << "not a subscriber";
    EXPECT_EQ(Pass().CollectDailyReward(), nullptr);
    Subscribe();
    ASSERT_TRUE(Pass().IsSubscriber());
    ASSERT_TRUE(Pass().HasDailyReward());
    const int64_t coins = App::User()->SoftCurrency();
    StoreItemPackData* monday = Pass().CollectDailyReward();
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(monday->UniqueId(), engine::Assets::Load<StoreItemPackData>("Coins2")->UniqueId());
    EXPECT_GT(App::User()->SoftCurrency(), coins);
    EXPECT_FALSE(Pass().HasDailyReward());
    EXPECT_EQ(Pass().CollectDailyReward(), nullptr);
    EXPECT_TRUE(Pass().HasDeliveredReward());

    // Midnight UTC brings the next; one collected a minute after it waits for the midnight after.
    At(2, 0, 0);
    EXPECT_TRUE(Pass().HasDailyReward());
    At(2, 0, 1);
    ASSERT_NE(Pass().CollectDailyReward(), nullptr);
    // Almost 24 hours after the last pack, but still the 2nd.
    At(2, 23, 59);
    EXPECT_FALSE(Pass().HasDailyReward());

    // Saturday's and Sunday's packs; a day missed is not made up.
    At(6, 12, 0);
    // The packs of the 3rd to the 5th were left uncollected; only Saturday's is given here.
    const int diamonds = App::User()->HardCurrency();
    EXPECT_EQ(Pass().GetDailyRewardWeekdayText(),
              widgets::Localization::Get("MultiplayerSubscriptionDailyBonusSaturday"));
    ASSERT_NE(Pass().CollectDailyReward(), nullptr);
    EXPECT_GT(App::User()->HardCurrency(), diamonds);
    At(7, 8, 0);
    EXPECT_EQ(Pass().CurrentDayOfWeek(), engine::DayOfWeek::Sunday);
    EXPECT_EQ(Pass().GetDailyReward(), engine::Assets::Load<StoreItemPackData>("FieldPack").Pointer());

    // Set back, the clock pays no day twice.
    Pass().CollectDailyReward();
    // The 5th was never collected, so comparing for the same day alone would let it through. Days
    // before the last one collected must be barred too.
    At(5, 8, 0);
    EXPECT_FALSE(Pass().HasDailyReward());
}

// The packs show mods and gear: while either's bundle is still to be downloaded, none is due.
TEST_F(MultiplayerSubscriptionTest, NoPackIsDueWhileTheModsOrTheGearAreNotOnTheDevice) {
    // One bundle is missing at a time, which shows that either alone is enough to hold the packs
    // back.
    for (const std::string bundle : {"ModsBundle", "GearsBundle"}) {
        LaunchToDownload(bundle);
        At(1, 10, 0);
        Subscribe();
        EXPECT_FALSE(Pass().HasDailyReward()) << bundle;
        EXPECT_EQ(Pass().CollectDailyReward(), nullptr) << bundle;
    }
}

TEST_F(MultiplayerSubscriptionTest, AnEndSetEarlierStopsThePacks) {
    At(1, 10, 0);
    Subscribe();
    EXPECT_TRUE(Pass().HasDailyReward());
    // Ended an hour ago: no pack is due, whatever the store's renewal checks then make of it.
    Pass().SetEndsAt(App::DateTime().UtcNow().AddHours(-1));
    EXPECT_FALSE(Pass().IsSubscriber());
    EXPECT_FALSE(Pass().HasDailyReward());
    // 301 seconds, just over five minutes, in which the subscription must not come back.
    RunSeconds(10 * 30 + 1);
    EXPECT_FALSE(Pass().IsSubscriber());
    EXPECT_EQ(Pass().CollectDailyReward(), nullptr);
}

TEST_F(MultiplayerSubscriptionTest, ItsFlagsAndTheLastPackDaySurviveARestartOnTheRoot) {
    At(3, 9, 30);
    MultiplayerSubscriptionInteractor& root = *App::MultiplayerSubscriptionInteractor();
    root.SetDisplayedBannerAfterPvp(true);
    root.SetDisplayedBannerAfterFirstBoost(true);
    root.SetEndsAt(App::DateTime().UtcNow().AddDays(3));
    RunFrames(1);
    // A Wednesday: the root's weekday pack is a mod box.
    const StoreItemPackData* pack = root.CollectDailyReward();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Name(), "ModBox");
    App::SaveGame();
    Relaunch();
    // Fetched again, since the relaunch replaces the interactor that root refers to.
    const MultiplayerSubscriptionInteractor& again = *App::MultiplayerSubscriptionInteractor();
    EXPECT_TRUE(again.DisplayedBannerAfterPvp());
    EXPECT_TRUE(again.DisplayedBannerAfterFirstBoost());
    // Never set above, so the flags are seen to be saved one by one.
    EXPECT_FALSE(again.DisplayedBannerAfterWorldOps());
    EXPECT_TRUE(again.IsSubscriber());
    // The day is kept without its time: a pack collected at 9:30 on the 3rd reads back as the 3rd
    // at 00:00 UTC.
    EXPECT_EQ(again.LastDailyRewardDate(), engine::DateTime(2026, 6, 3, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(again.HasDailyReward()) << "collected today before the restart";
}

TEST_F(MultiplayerSubscriptionTest, TheArenaFillsItsEnergyOnceAndGivesASubscriberItsBoostAndExtraFill) {
    using Game::Multiplayer::MultiplayerManager;
    MultiplayerManager& arena = *App::PvpManager();
    MultiplayerSubscriptionInteractor& root = *App::MultiplayerSubscriptionInteractor();
    TournamentManager& tournament = *App::TournamentManager();
    // Both are emptied first, so that a full bar afterwards can only come from the subscription.
    arena.SetEnergy(0);
    tournament.SetEnergy(0);
    EXPECT_FALSE(arena.HasSubscriptionExtraFill());
    EXPECT_TRUE(arena.IsOnSubscriptionExtraFillGroup()) << "the full edition sells the pass";
    root.SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    RunFrames(1);
    EXPECT_EQ(arena.Energy(), arena.MaxEnergy());
    EXPECT_EQ(tournament.Energy(), tournament.MaxEnergy());
    EXPECT_TRUE(root.GavePerks());
    EXPECT_TRUE(arena.HasSubscriptionExtraFill());
    MultiplayerManager::BoostMode = true;
    EXPECT_FLOAT_EQ(MultiplayerManager::GetBoostModifier(), 3);
    // BoostMode is static and outlives this test, so it is put back for the ones that follow.
    MultiplayerManager::BoostMode = false;

    // Renewed, the energy is not filled a second time.
    arena.SetEnergy(0);
    // The first subscription still has its week to run, so this moves its end and does not start a
    // new one.
    root.SetEndsAt(App::DateTime().UtcNow().AddDays(14));
    RunFrames(1);
    EXPECT_EQ(arena.Energy(), 0);
}

TEST_F(MultiplayerSubscriptionTest, TheWeekdayCanBeChosenForTrying) {
    LoadScene(R"([{"name": "Pass", "components": {"Game.Subscription.MultiplayerSubscriptionInteractor": {
                     "item": "items/MultiplayerSubscription", "weekdayReward": "Coins2", "saturdayReward": "Gems2",
                     "sundayReward": "FieldPack", "useCustomWeekday": true, "customWeekday": "Sunday"}}}])");
    RunFrames(1);
    At(3, 9, 30);  // a Wednesday
    // On a Wednesday the pack would be Coins2; the chosen Sunday wins. Nobody has subscribed here,
    // and the day's pack is named all the same.
    EXPECT_EQ(Pass().GetDailyReward(), engine::Assets::Load<StoreItemPackData>("FieldPack").Pointer());
    EXPECT_EQ(Pass().GetDailyRewardWeekdayText(),
              widgets::Localization::Get("MultiplayerSubscriptionDailyBonusSunday"));
}

}  // namespace
}  // namespace quorrel
