/*
 * Drives a game profile through its setters and through saved values, and checks the amounts it
 * ends with, the events it raises and what it writes back. Two kinds of profile are in play:
 * `user`, the running app's own, whose events `Hear` turns into lines of text, and those that
 * `LoadedFrom` builds from a hand-made save. They work on the same `data` asset, so a test can
 * change a level table or an item there and see the profile follow. The arena tests follow a pay
 * that a save still holds as pending: paid, kept waiting, cut to a limit or dropped.
 */
#include "game/persistence/profile/profile.h"

#include <limits>

#include "engine/assets/assets.h"
#include "game/core/app.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/profile/profile_data.h"
#include "game/persistence/save/save_document.h"
#include "game_support/game_test.h"
#include "support/errors.h"
#include "widgets/localization.h"

namespace quorrel::User {
namespace {

using engine::TimeSpan;
using Player::Powerup::Powerups;
using testing::ElementsAre;
using Reward = RewardsData::Info;

/// The real game, with a level table of its own: level 1 takes 100 and pays a diamond, and levels 2 to 5 take 200 to
/// 500 and pay 20 to 50 coins.
class ProfileTest : public support::GameTest {
protected:
    ProfileTest() {
        data = engine::Assets::Load<ProfileData>("profile/Profile");
        data->maxXPLevel = 5;
        data->xpLevels = {{1, 100, Reward(0, 0, 1, 0, 0)}};
        // Levels without an entry in `xpLevels` use the curves: the first gives the experience,
        // the second the factor for the 10 coins. Level 3 takes 300 and pays 10 * 3 = 30. The half
        // in 200.5 and 500.5 does not count: level 5 takes 500.
        data->xpLevelsAuto = {Reward(10, 0, 0, 0, 0), engine::Curve::Linear(2, 200.5f, 5, 500.5f),
                              engine::Curve::Linear(2, 2, 5, 5)};
        StartApp();
        user = App::User();
        user->SetSoftCurrency(0);
        user->SetHardCurrency(0);
    }

    /// Notes the event's first two values in `heard`.
    template <class Event>
    void Hear(Event& event, std::string name) {
        // The casts let one handler serve 32- and 64-bit amounts and enumerations. The name is
        // captured by value because the handler runs after this call has returned.
        event.Add([this, name](auto from, auto to, auto&&...) {
            heard.push_back(fmt::format("{} {} {}", name, static_cast<int64_t>(from), static_cast<int64_t>(to)));
        });
    }

    // Builds a second profile beside the app's and loads it from `saved` alone, with an empty
    // document. Item amounts lie in the items of `data`, so read those of one profile before
    // loading the next.
    std::unique_ptr<Profile> LoadedFrom(const SaveValue& saved) {
        auto loaded = std::make_unique<Profile>(*data);
        loaded->Load(saved, SaveDocument());
        return loaded;
    }

    engine::Ref<ProfileData> data;
    engine::Ref<Profile> user;
    std::vector<std::string> heard;
};

// From level 1 with 90, setting 320 uses up 100, then 200, and leaves 20 at level 3. The
// experience event comes once, after both level events. Lower values change nothing: 5 is below
// the 20 held and level 2 is below level 3, so neither raises an event.
TEST_F(ProfileTest, ExperiencePassesOneLevelAtATimeAndStopsShortOfTheLastThreshold) {
    user->SetXP(90);
    Hear(user->XPChanged, "xp");
    Hear(user->XPLevelChanged, "level");
    user->SetXP(320);
    user->SetXP(5);
    user->SetXPLevel(2);
    EXPECT_THAT(heard, ElementsAre("level 1 2", "level 2 3", "xp 90 20"));
    EXPECT_EQ(user->HardCurrency(), 1);
    EXPECT_EQ(user->SoftCurrency(), 20);

    user->SetXP(INT32_MAX);
    EXPECT_EQ(user->XPLevel(), 5);
    EXPECT_EQ(user->XP(), 499);
}

// Experience in a level's reward can pass the next level inside the first level-up: each change tells the level it set.
TEST_F(ProfileTest, ALevelUpWhoseRewardPassesTheNextLevelTellsEachLevelItSet) {
    // The fifth value is experience. Passing level 1 pays 250, of which level 2 takes 200, so the
    // profile rises to level 3 with 50 left. That inner level-up happens before the first has
    // raised its event, hence `2 3` is heard ahead of `1 2`.
    data->xpLevels = {{1, 100, Reward(0, 0, 1, 0, 250)}};
    Hear(user->XPLevelChanged, "level");
    user->SetXPLevel(2);
    EXPECT_THAT(heard, ElementsAre("level 2 3", "level 1 2"));
    EXPECT_EQ(user->XPLevel(), 3);
    EXPECT_EQ(user->XP(), 50);
}

// From level 1 to 4 the rewards of levels 1, 2 and 3 add up to one diamond and 20 + 30 = 50 coins.
// One event carries the sum, and the 50 experience held before is not carried over.
TEST_F(ProfileTest, SettingTheLevelPaysAllLevelsPassedAsOneReward) {
    std::vector<Reward> paid;
    user->XPLevelChanged.Add([&](int, int, const Reward& reward) { paid.push_back(reward); });
    user->SetXP(50);
    user->SetXPLevel(4);
    EXPECT_THAT(paid, ElementsAre(Reward(50, 0, 1, 0, 0)));
    EXPECT_EQ(user->SoftCurrency(), 50);
    EXPECT_EQ(user->XP(), 0);
}

TEST_F(ProfileTest, RankPointsEarnInsignia) {
    // A bound belongs to the lower insignia: 500 points are still copper and 501 are silver.
    const std::pair<int, Patent> cases[] = {
        {0, Patent::CopperRaven},    {500, Patent::CopperRaven},        {501, Patent::SilverRaven},
        {1001, Patent::GoldenRaven}, {32'768'001, Patent::SilverSkull}, {INT32_MAX, Patent::GoldenSkull},
    };
    for (const auto& [rank, patent] : cases) {
        EXPECT_EQ(Profile::RankToPatent(rank), patent) << rank;
    }
    for (const Patent patent : engine::EnumValues<Patent>()) {
        EXPECT_TRUE(widgets::Localization::Exists(engine::EnumName(patent)));
    }

    user->SetRank(600);
    Hear(user->PatentChanged, "insignia");
    Hear(user->RankChanged, "rank");
    user->SetRank(990);
    user->SetRank(1010);
    EXPECT_THAT(heard, ElementsAre("rank 600 990", "rank 990 1010", "insignia 1 2"));
    EXPECT_EQ(user->RankToNextLevel().previousRank, 1000);
    EXPECT_EQ(user->RankToNextLevel().nextRank, 2000);
}

TEST_F(ProfileTest, RewardsArePaidInOrderAndTakenBackAsFarAsPossible) {
    user->SetEnergy(0);
    Hear(user->SoftCurrencyChanged, "soft");
    Hear(user->HardCurrencyChanged, "hard");
    Hear(user->PVPCurrencyChanged, "pvp");
    Hear(user->EnergyChanged, "energy");
    Hear(user->XPChanged, "xp");
    Hear(user->RankChanged, "rank");
    // With six values the fifth is energy and the sixth experience, while the five-value form used
    // elsewhere here has experience fifth. The rank rises by the 7 of PVP currency, though the
    // reward names no rank.
    const Reward reward(100, 0, 5, 7, 2, 30);
    user->ApplyReward(reward);
    EXPECT_THAT(heard, ElementsAre("soft 0 100", "hard 0 5", "pvp 0 7", "energy 0 2", "xp 0 30", "rank 0 7"));
    heard.clear();
    // Twice the reward asks for 200 coins where 100 are held, so each amount stops at 0 instead of
    // going below. Experience is not taken back, so no event tells of it.
    user->ReturnReward(reward * 2);
    EXPECT_THAT(heard, ElementsAre("soft 100 0", "hard 5 0", "pvp 7 0", "energy 2 0", "rank 7 0"));

    user->SetHardCurrency(INT32_MAX - 1);
    user->ApplyReward(reward);
    EXPECT_EQ(user->HardCurrency(), INT32_MAX);
}

TEST_F(ProfileTest, ARespawnIsUsedAsItIsBoughtAndAClearedProfileHearsNothing) {
    Hear(user->ArenaRespawnBought, "respawn");
    user->Inventory().ItemAmountChanged.Add([&](ItemData& item, int, int) { heard.push_back(item.Name()); });
    // Setting the item to 1 raises the amount event, then the purchase event; the profile then
    // uses the respawn up, which raises the amount event again at 0.
    data->arenaRespawnData->SetAmount(1);
    EXPECT_THAT(heard, ElementsAre("ArenaRespawn", "respawn 0 1", "ArenaRespawn"));
    EXPECT_EQ(data->arenaRespawnData->Amount(), 0);

    heard.clear();
    user->Clear();
    data->arenaRespawnData->SetAmount(1);
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(ProfileTest, EnergyComesBackAsForecastAndOnlyFramesCountAsPlayingTime) {
    const TimeSpan unit = data->timePerNextEnergy;
    const TimeSpan played = user->TotalPlayingTime();
    user->SetEnergy(2);
    EXPECT_EQ(user->GetTimeToRechargeEnergy(1), TimeSpan::Zero());
    EXPECT_EQ(user->GetTimeToRechargeEnergy(5), unit + unit + unit);
    // A stopped game scale shows that recharging and playing time do not depend on it: the three
    // units away bring 2 up to 5, and only the second of frames adds to the playing time.
    engine::Time::SetScale(0);
    StayAway(3 * unit.TotalSeconds());
    RunSeconds(1);
    EXPECT_EQ(user->Energy(), 5);
    EXPECT_NEAR((user->TotalPlayingTime() - played).TotalSeconds(), 1, 0.1);
}

TEST_F(ProfileTest, EveryValueSurvivesSavingAndLoading) {
    user->SetSoftCurrency(5'000'000'000);
    // A full energy of any kind saves the present as its next recharge, which the clock's skip below would move.
    for (const engine::Ref<ItemData>& item : user->Inventory()) {
        if (const auto energy = item.As<TimeRechargeableItemData>()) {
            energy->SetAmount(0);
        }
    }
    user->SetEnergy(3);
    // 130 passes level 1 and leaves 30 at level 2, so adding 1 to either the level or the
    // experience below stays in range and is not corrected on loading.
    user->SetXP(130);
    user->SetPendingSCGift(3'000'000'000);
    user->SetPendingPowerupGift(Powerups::SlowMo);
    user->SetPengingUpgradeGift(true);
    user->SetDailyNotify(true);
    user->RegisterHeadShot();
    const SaveObject saved = user->Save(SaveDocument()).AsObject();
    EXPECT_EQ(saved["PendingPowerupGift"].AsString(), "SlowMo");
    EXPECT_TRUE(saved["PendingUpgradeGift"].AsBool() && saved["DailyMissionNotify"].AsBool());
    EXPECT_EQ(saved["NumberOfHeadshots"].AsInt(), 1);

    // One value at a time, so that two keys sharing a field would show.
    clock.Skip(60);
    for (const auto& [key, value] : saved) {
        SaveObject changed = saved;
        if (value.IsNumber()) {
            changed.Set(key, value.AsLong() + 1);
        } else if (value.GetSaveValueType() == Ovix::Core::SaveValueType::Bool) {
            changed.Set(key, !value.AsBool());
        }
        EXPECT_EQ(LoadedFrom(changed)->Save(SaveDocument()).AsObject(), changed) << key;
    }
}

TEST_F(ProfileTest, OddSavedValuesAreCorrected) {
    // A level above the highest becomes level 5 with its experience cut to 499, and a gift name
    // that no powerup has becomes None.
    const auto odd = LoadedFrom(SaveObject({{"XPLevel", 250}, {"XP", 9000}, {"PendingPowerupGift", "Jetpack"}}));
    EXPECT_EQ(odd->XPLevel(), 5);
    EXPECT_EQ(odd->XP(), 499);
    EXPECT_EQ(odd->PendingPowerupGift(), Powerups::None);
    const auto below = LoadedFrom(SaveObject({{"XPLevel", -5}, {"XP", -1}}));
    EXPECT_EQ(below->XPLevel(), 1);
    EXPECT_EQ(below->XP(), 0);

    // Without a level the saved experience is not used, not even the 50 that level 1 could hold. A
    // missing gift gives Precision, unlike an unknown one, and a date that does not read gives the
    // present plus ten years.
    const auto bare = LoadedFrom(SaveObject({{"XP", 50}, {"TimeToReceiveGifts", "soon"}}));
    EXPECT_EQ(bare->XPLevel(), 1);
    EXPECT_EQ(bare->XP(), 0);
    EXPECT_EQ(bare->PendingPowerupGift(), Powerups::Precision);
    EXPECT_EQ(bare->TimeToReceiveGifts().Year(), clock.UtcNow().Year() + 10);
}

TEST_F(ProfileTest, ASavedNameNumberIsKeptOnlyWhenADrawCouldGiveIt) {
    // A draw gives 1 to MostDefaultNameNumber, so both ends are kept and the numbers just outside
    // are not. Texts and flags do not count as numbers, even a text of digits.
    const struct {
        SaveValue saved;
        int kept;  // 0: drawn again
    } cases[] = {{42, 42},
                 {1, 1},
                 {Profile::MostDefaultNameNumber, Profile::MostDefaultNameNumber},
                 {0, 0},
                 {-5, 0},
                 {Profile::MostDefaultNameNumber + 1, 0},
                 {1e300, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {"42", 0},
                 {true, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [saved, kept] = cases[i];
        SCOPED_TRACE(i);
        const auto loaded = LoadedFrom(SaveObject({{"DefaultNameNumber", saved}}));
        const int number = loaded->DefaultNameNumber();
        EXPECT_TRUE(number >= 1 && number <= Profile::MostDefaultNameNumber) << number;
        if (kept != 0) {
            EXPECT_EQ(number, kept);
        }
        // What is shown is kept, for the next start.
        EXPECT_EQ(loaded->Save(SaveDocument()).AsObject()["DefaultNameNumber"].AsInt(), number);
    }
}

TEST_F(ProfileTest, ItemsThatASaveLacksStartAfreshAndUnknownOnesAreSkipped) {
    // These amounts stay in the items of `data`, which the loaded profile uses too. Were they not
    // reset for items missing from the save, the 900 points and the single energy would show up
    // below.
    user->SetRank(900);
    user->SetEnergy(1);
    const SaveObject seven({{"Amount", 7}});
    const SaveObject items({{"unknown", seven}, {data->pvpCurrencyData->UniqueId(), seven}});
    const auto loaded = LoadedFrom(SaveObject({{"Inventory", SaveObject({{"Items", items}})}}));
    EXPECT_EQ(loaded->PVPCurrency(), 7);
    EXPECT_EQ(loaded->Rank(), 0);
    EXPECT_TRUE(loaded->IsEnergyFull());
}

TEST_F(ProfileTest, AnArenaPayStillPendingInASaveIsPaidOnLoadAndNotKeptForTheNext) {
    const SaveObject seven({{"Amount", 7}});
    const SaveObject items({{data->pvpCurrencyData->UniqueId(), seven}, {data->rankData->UniqueId(), seven}});
    // With no report in the save there is no answer to wait for, so loading pays at once: 7 + 300
    // and 7 + 150. These are also the most that such a save can pay, so the limit takes nothing
    // off.
    const auto loaded = LoadedFrom(SaveObject(
        {{"Inventory", SaveObject({{"Items", items}})}, {"PendingArenaTokens", 300}, {"PendingArenaRank", 150}}));
    EXPECT_EQ(loaded->PVPCurrency(), 307);
    EXPECT_EQ(loaded->RankData()->Amount(), 157);
    // Paying must also clear the pending amounts, otherwise each load would pay them again.
    const auto again = LoadedFrom(loaded->Save(SaveDocument()));
    EXPECT_EQ(again->PVPCurrency(), 307);
    EXPECT_EQ(again->RankData()->Amount(), 157);
}

TEST_F(ProfileTest, AnArenaPayWithAReportToSendAgainWaitsForItsAnswer) {
    const SaveObject seven({{"Amount", 7}});
    const SaveObject items({{data->pvpCurrencyData->UniqueId(), seven}});
    const auto saved = [&](SaveValue match, int place, int players) {
        return SaveObject({{"Inventory", SaveObject({{"Items", items}})},
                           {"PendingArenaTokens", 300},
                           {"PendingArenaRank", 150},
                           {"PendingArenaMatch", match},
                           {"PendingArenaPlace", place},
                           {"PendingArenaPlayers", players}});
    };
    // The match id makes the pay wait: the 7 already held stay as they are, and the pending
    // amounts and the report are written back for the next load to find.
    const auto waiting = LoadedFrom(saved("m1", 2, 4));
    EXPECT_EQ(waiting->PVPCurrency(), 7);
    const auto again = LoadedFrom(waiting->Save(SaveDocument()));
    EXPECT_EQ(again->PendingArenaTokens(), 300);
    EXPECT_EQ(again->PendingArenaRank(), 150);
    EXPECT_EQ(again->PendingArenaReport().matchId, "m1");
    EXPECT_EQ(again->PendingArenaReport().place, 2);
    EXPECT_EQ(again->PendingArenaReport().players, 4);
    EXPECT_EQ(LoadedFrom(saved("m1", -1, 4))->PVPCurrency(), 7);
}

TEST_F(ProfileTest, AnArenaPayWhoseReportNoMatchCouldHaveMadeIsDroppedUnpaid) {
    const SaveObject seven({{"Amount", 7}});
    const SaveObject items({{data->pvpCurrencyData->UniqueId(), seven}, {data->rankData->UniqueId(), seven}});
    struct Hostile {
        SaveValue match;
        SaveValue place;
        SaveValue players;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Hostile reports[] = {
        // The match id: too long, empty, a number.
        {std::string(129, 'm'), 1, 2},
        {"", 1, 2},
        {7, 1, 2},
        // The place: beyond the players, none, below -1, a text.
        {"m1", 3, 2},
        {"m1", 0, 2},
        {"m1", 7, 6},
        {"m1", -2, 6},
        {"m1", "1", 2},
        // The players: none, more than a match takes, below none, not a number, not whole, or absent.
        {"m1", 1, 0},
        {"m1", 1, 7},
        {"m1", 1, -1},
        {"m1", 1, nan},
        {"m1", 1, "two"},
        {"m1", 1, 2.5},
        {"m1", 1, SaveValue()},
        // An online match's, with no id: the same.
        {SaveValue(), 1, 7},
        {SaveValue(), 1, SaveValue()},
    };
    for (const Hostile& report : reports) {
        SaveObject saved({{"Inventory", SaveObject({{"Items", items}})},
                          {"PendingArenaTokens", 300},
                          {"PendingArenaRank", 150},
                          {"PendingArenaPlace", report.place}});
        if (!report.match.IsAbsent()) {
            saved.Set("PendingArenaMatch", report.match);
        }
        if (!report.players.IsAbsent()) {
            saved.Set("PendingArenaPlayers", report.players);
        }
        const auto dropped = LoadedFrom(saved);
        // The amounts stay at the saved 7 and nothing remains pending: one bad value in the report
        // loses the whole pay, which is not merely cut to a limit.
        EXPECT_EQ(dropped->PVPCurrency(), 7);
        EXPECT_EQ(dropped->RankData()->Amount(), 7);
        EXPECT_EQ(dropped->PendingArenaTokens(), 0);
        EXPECT_EQ(dropped->PendingArenaRank(), 0);
    }
    EXPECT_TRUE(Logged("an arena match that no match could have made is dropped"));
}

TEST_F(ProfileTest, ASavedArenaPayIsNoMoreThanOneMatchOfItsPlayersCanPay) {
    // A match of six: 150 and the best kill (70 points) of each of five others in each of its 90 seconds, and twice
    // those in tokens for a pass holder. A pay paid at once is of a match of as many.
    constexpr int MostRankOfSix = 150 + 70 * 90 * 5;
    constexpr int MostRankOfTwo = 150 + 70 * 90;
    const auto saved = [](int tokens, int rank, int players) {
        return SaveObject({{"PendingArenaTokens", tokens},
                           {"PendingArenaRank", rank},
                           {"PendingArenaMatch", "m1"},
                           {"PendingArenaPlace", 1},
                           {"PendingArenaPlayers", players}});
    };
    // With a match id the pay stays pending, so the limit shows in the pending amounts: 63,300
    // tokens and 31,650 points for six players, 12,900 and 6,450 for two.
    const auto six = LoadedFrom(saved(1'000'000'000, 1'000'000'000, 6));
    EXPECT_EQ(six->PendingArenaTokens(), 2 * MostRankOfSix);
    EXPECT_EQ(six->PendingArenaRank(), MostRankOfSix);
    const auto two = LoadedFrom(saved(1'000'000'000, 1'000'000'000, 2));
    EXPECT_EQ(two->PendingArenaTokens(), 2 * MostRankOfTwo);
    EXPECT_EQ(two->PendingArenaRank(), MostRankOfTwo);
    // An online match's report, paid at once, as one of its players; an older save's pay alone, as the least match:
    // the player alone, whose 150 no kill adds to.
    Profile stopped(*data);
    stopped.SetPendingArenaPay(1'000'000'000, 1'000'000'000, {.place = 1, .players = 2});
    const auto online = LoadedFrom(stopped.Save(SaveDocument()));
    EXPECT_EQ(online->PVPCurrency(), 2 * MostRankOfTwo);
    EXPECT_EQ(online->RankData()->Amount(), MostRankOfTwo);
    EXPECT_EQ(online->PendingArenaTokens(), 0);
    const auto withoutReport =
        LoadedFrom(SaveObject({{"PendingArenaTokens", 1'000'000'000}, {"PendingArenaRank", 1'000'000'000}}));
    EXPECT_EQ(withoutReport->PVPCurrency(), 2 * 150);
    EXPECT_EQ(withoutReport->RankData()->Amount(), 150);
    // What a match pays comes back whole.
    const auto paid = LoadedFrom(saved(346, 173, 2));
    EXPECT_EQ(paid->PendingArenaTokens(), 346);
    EXPECT_EQ(paid->PendingArenaRank(), 173);
}

TEST_F(ProfileTest, DataThatWouldLoseAmountsOrStallLevellingIsRefused) {
    // No fault is taken out before the next is added, so each message has to come through while
    // the earlier ones still stand. An entry that takes 0 would let a level be passed without
    // using up any experience.
    data->xpLevels.push_back({3, 0, {}});
    EXPECT_ERROR(data->Validate(), "level 3 takes no experience");
    data->xpLevels.push_back({1, 5, {}});
    EXPECT_ERROR(data->Validate(), "level 1 has two entries");
    // Saved amounts are keyed by item id, so an item outside the list would have no place in the
    // save, and two with one id would share a place.
    std::erase(data->inventoryData.items, data->rankData.As<ItemData>());
    EXPECT_ERROR(data->Validate(), "RankPoints is not among the items");
    data->inventoryData.items.push_back(data->energyItem);
    EXPECT_ERROR(data->Validate(), "the id of Energy is taken");
}

}  // namespace
}  // namespace quorrel::User
