/*
 * Exercises the arena manager through a running app: the weekly event, its records across a
 * restart, the opponents, the rewards, the flag picker and the traces of earlier play. The fixture
 * sets the clock one day before a new week, so that a test reaches the change of week just by
 * moving the clock. Expected values come either from fixed data or from a reading taken before the
 * change under test.
 */
#include "game/pvp/meta/multiplayer_manager.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game_support/services_test.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Game::Multiplayer::MultiplayerManager;

/// Week 2923 of the arena begins on Thursday 2026-01-08, 00:00 UTC.
const engine::DateTime WeekStart(2026, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc);

class MultiplayerManagerTest : public support::GameTest {
protected:
    MultiplayerManagerTest() {
        // The clock is set before the app starts, so the manager's first week is already the one
        // the tests expect.
        clock.SetUtcNow(WeekStart.AddDays(-1));
        StartApp();
    }

    MultiplayerManager& Manager() { return *App::PvpManager(); }
};

TEST_F(MultiplayerManagerTest, ANewWeekResetsThePointsAndPlaysOnceAndStartsWithItsCooldown) {
    // The id matches the whole weeks since 1 January 1970, itself a Thursday: 8 January 2026 is
    // day 20461, and 20461 / 7 = 2923, so the day before gives 2922.
    EXPECT_EQ(Manager().PvpEventId(), "2922");
    int changes = 0;
    Manager().OnPvpEventChanged.Add([&] { ++changes; });
    Manager().Player().SetPvpScore(120);
    Manager().IncrementPlayCount();
    // A check within the same week must neither announce a change nor touch the points and plays.
    Manager().CheckPvpEventStatus();
    EXPECT_EQ(changes, 0);

    clock.SetUtcNow(WeekStart.AddSeconds(-1));
    Manager().CheckPvpEventStatus();
    EXPECT_EQ(Manager().PvpEventId(), "2922");
    clock.SetUtcNow(WeekStart);
    // CheckPvpEventStatus is not called after this move of the clock, so the getters themselves
    // have to notice the new week. The time left is read before the id and finds the old week just
    // used up.
    EXPECT_EQ(Manager().PvpEventTimeLeft(), engine::TimeSpan::Zero());
    EXPECT_EQ(Manager().PvpEventId(), "2923");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Manager().Player().PvpScore(), 0);
    EXPECT_FALSE(Manager().HasAlreadyPlayed());
    EXPECT_EQ(Manager().PvpStartDate(), WeekStart);
    EXPECT_TRUE(Manager().IsInCooldown());
    // The cooldown is over at exactly 600 seconds. The time left still counts from the start of
    // the week: 604800 - 600 = 604200 seconds.
    clock.SetUtcNow(WeekStart.AddSeconds(600));
    EXPECT_FALSE(Manager().IsInCooldown());
    EXPECT_EQ(Manager().PvpEventTimeLeft(), engine::TimeSpan::FromSeconds(7 * 86400 - 600));
}

TEST_F(MultiplayerManagerTest, TheWeekAndTheRecordsSurviveARestart) {
    Manager().Player().SetId("p7");
    Manager().Player().SetName("Ann");
    // Set as rank points and read back after the restart through PvpScore.
    Manager().Player().SetRankPoints(55);
    Manager().IncrementPlayCount();
    ASSERT_TRUE(App::SaveGame());
    Relaunch();
    EXPECT_EQ(Manager().Player().Id(), "p7");
    EXPECT_EQ(Manager().PlayerName(), "Ann");
    EXPECT_EQ(Manager().Player().PvpScore(), 55);
    EXPECT_EQ(Manager().PlayCount(), 1);
    // The clock has not moved, so the restart must recognise the saved week. Taking it for a new
    // one would clear the points and plays checked above.
    EXPECT_EQ(Manager().PvpEventId(), "2922");
    // Every start registers again, since the device's region is not the player's flag's.
    EXPECT_TRUE(Game::Multiplayer::MultiplayerPlayerData::ShouldRegister());
}

TEST_F(MultiplayerManagerTest, OpponentsAreBuiltFromTheMatchmakersListAndAnnouncedEvenWhenThereAreNone) {
    int announced = 0;
    Manager().OnArenaPlayersBuilt.Add([&](const std::vector<ArenaPlayerInfo>&) { ++announced; });
    // The second entry is a bare number, not an object, and still counts as an opponent: two
    // entries in, two out.
    Manager().BuildOpponentsInfos(engine::Json::Parse(R"([{"public_id": "b1", "metadata": {"name": "Ann"}}, 5])"));
    EXPECT_EQ(Manager().OpponentsList().size(), 2u);
    // A null document empties the earlier list and is announced too, which makes the second call
    // counted below.
    Manager().BuildOpponentsInfos(engine::Json());
    EXPECT_TRUE(Manager().OpponentsList().empty());
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

using Game::Multiplayer::Reward::MultiplayerRewardRepository;

TEST_F(MultiplayerManagerTest, TheRemoteConfigurationAdjustsTheRewardsItNamesAndNoOthers) {
    const MultiplayerRewardRepository& rewards = *Manager().RewardRepository();
    // Both values are read before the configuration arrives, to show later that fields it does not
    // validly name keep their old contents.
    const int64_t secondCoins = rewards.RewardForPosition(1)->Coins();
    const int firstDiamonds = rewards.RewardForPosition(0)->Diamonds();
    int changes = 0;
    Manager().RewardRepository()->OnRewardsChanged.Add([&] { ++changes; });
    // In the first entry -1 leaves the diamonds as they were while 500 replaces the coins. The
    // second names an unknown item and no coins.
    support::ReceiveRemoteConfig(R"({"PvpRewards": {"Rewards": [
        {"OverrideRank": 0, "HardCurrency": -1, "SoftCurrency": 500},
        {"OverrideRank": 1, "WeaponId": "no such item"},
        {"OverrideRank": 9, "SoftCurrency": 1}, {"OverrideRank": -1, "SoftCurrency": 1}]}})");
    RunFrames();
    // One announcement covers the whole configuration, not one for each entry.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rewards.RewardForPosition(0)->Coins(), 500);
    EXPECT_EQ(rewards.RewardForPosition(0)->Diamonds(), firstDiamonds);
    EXPECT_EQ(rewards.RewardForPosition(1)->Coins(), secondCoins);
    // An unknown item id ends as the profile's do-nothing item rather than as null.
    EXPECT_EQ(rewards.RewardForPosition(1)->Item(), App::User()->DoNothingItem());
    // Lookups clamp to the ends of the list, but overrides must not: had the entry for rank -1
    // been clamped to 0, the first reward would hold 1 coin instead of 500.
    EXPECT_EQ(rewards.RewardForPosition(-3), rewards.RewardForPosition(0));
    EXPECT_EQ(rewards.RewardForPosition(99), rewards.Rewards().back());
}

TEST_F(MultiplayerManagerTest, ThePickersFlagsRunInTheOrderOfTheLanguageWithThePlayersOwnSwappedToTheTop) {
    const auto codes = [&] {
        std::vector<std::string> codes;
        for (const FlagInfo& flag : Manager().GetAllFlags()) {
            codes.push_back(flag.CountryCode);
        }
        return codes;
    };
    // Every player's flag is China's here. In English it would be second, Brazil taking its place.
    widgets::Localization::SetLanguage("English");
    ASSERT_EQ(Manager().Player().Flag()->Code(), "CN");
    // The flags are sorted by country name, not code, so DE stands as Germany after FR. The
    // player's flag trades places with the first one: BR drops to second and the rest keep their
    // order.
    EXPECT_THAT(codes(),
                ::testing::ElementsAre("CN", "BR", "FR", "DE", "IT", "JP", "MX", "NG", "XX", "RU", "SE", "GB", "US"));

    // By their reading, China's name comes last, though its first character's code is the smallest of them all.
    Relaunch();
    widgets::Localization::SetLanguage("ChineseSoft");
    // Read in pinyin, Brazil comes first and China last. The swap exchanges just these two, which
    // puts CN at the top and BR at the end.
    EXPECT_THAT(codes(),
                ::testing::ElementsAre("CN", "DE", "RU", "FR", "US", "MX", "NG", "XX", "JP", "SE", "IT", "GB", "BR"));
}

TEST_F(MultiplayerManagerTest, APlayerHasHadTheArenaOnceWhenTheSaveShowsAnyTraceOfIt) {
    auto& pass = *App::MultiplayerSubscriptionInteractor();
    auto& gear = *App::GearManager();
    const engine::Ref<Player::Gear::GearData> helmet =
        engine::Assets::Load<Player::Gear::GearData>("gear/CombatHelmet");
    ASSERT_GT(helmet->Tier(), 0);
    // With exactly 500 of this currency the profile shows no trace, so this is the neutral state
    // the cases start from and return to.
    App::User()->SetPVPCurrency(500);
    EXPECT_FALSE(Manager().HadArenaOnce());
    const struct {
        const char* trace;
        std::function<void(bool)> leave;
    } traces[] = {
        {"arena money other than 500", [](bool on) { App::User()->SetPVPCurrency(on ? 499 : 500); }},
        {"the legacy test", [&](bool on) { Manager().PvpLegacyAbTestEnabled = on; }},
        {"the pass's test", [&](bool on) { pass.SetIsAbTestEnabled(on); }},
        {"gear", [&](bool on) { on ? gear.AddOwnedGear(*helmet) : gear.RemoveOwnedGear(*helmet); }},
    };
    // Each trace is switched on alone and then taken back. That proves it is enough by itself and
    // leaves nothing behind that could make the next case pass.
    for (const auto& [trace, leave] : traces) {
        leave(true);
        EXPECT_TRUE(Manager().HadArenaOnce()) << trace;
        leave(false);
        EXPECT_FALSE(Manager().HadArenaOnce()) << trace;
    }
}

}  // namespace
}  // namespace quorrel
