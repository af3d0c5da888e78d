/*
 * Follows a player's progress through the campaign: which levels and cities a win opens, what it
 * pays, what is selected next and what survives a relaunch or an odd save. Cities hold a list of
 * story levels, a list of Spec Ops and a set of repeatable missions, and progress in one opens the
 * next. The tests change that state through App::User() and read it back, often after Relaunch.
 * The last part plays the whole campaign with a purse of its own to prove that prices and rewards
 * let a player finish without paying.
 */
#include <set>

#include "game/campaign/helps_to_reach_second_city.h"
#include "game/core/app_switches.h"
#include "game/persistence/save/save_document.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using support::Level;
using support::WinLevels;
using Kind = LevelData::Type;

class Campaign : public support::GameTest {
protected:
    Campaign() { StartApp(); }

    // Looked up again at each call, so a test can go on using it after Relaunch.
    static User::RegionList& Regions() { return App::User()->Regions(); }
};

// Completing the second level alone opens its neighbour, the third. The first is open from the
// start, so Unlocked gives both open levels that are not completed, and Top is the furthest one.
TEST_F(Campaign, OffersTheLevelsThatFollowACompletedOne) {
    const LevelList& list = Regions()[0]->SpecialLevels();
    list[1]->SetIsCompleted(true);
    EXPECT_EQ(list.Unlocked(), (LevelList::Levels{list[0], list[2]}));
    EXPECT_EQ(list.UnlockedAndCompleted().size(), 3u);
    EXPECT_EQ(list.Top(), list[2]);
    WinLevels(list);
    EXPECT_EQ(list.Top(), list.Last());
    EXPECT_EQ(list.Selected(), list.Last());
}

TEST_F(Campaign, TheLastSpecOpsOpenTheNextCityButNeverThePlaceholder) {
    // Four wins of five are not enough: the next city opens with the last Spec Ops level, won
    // separately below.
    WinLevels(Regions()[0]->SpecialLevels(), 4);
    EXPECT_EQ(Regions().Top(), Regions()[0]);
    Regions()[0]->SpecialLevels().Last()->Win();
    EXPECT_EQ(Regions().Selected(), Regions()[1]);
    EXPECT_EQ(App::SelectedLevel(), &Level("DowntownStory01"));
    EXPECT_EQ(App::User()->RegionUnlockNotify(), Regions()[1]);

    // After the third city the notification names the fourth entry, which is the placeholder. It
    // stays locked, the selection stays on the third city, and SafeGet(3) falls back to it.
    WinLevels(Regions()[1]->SpecialLevels());
    WinLevels(Regions()[2]->SpecialLevels());
    Relaunch();
    EXPECT_EQ(App::User()->RegionUnlockNotify(), Regions()[3]);
    EXPECT_FALSE(Regions()[3]->IsUnlocked());
    EXPECT_EQ(Regions().Selected(), Regions()[2]);
    EXPECT_EQ(Regions().SafeGet(3), Regions()[2]);
    EXPECT_EQ(App::User()->CurrentProgressTier(), 3);
}

// The failure is saved before the restart, so the loss count of 1 shows that it was read back. It
// also makes the later win the second finish.
TEST_F(Campaign, AWinPaysOnceWithItsHeadshotsEvenAfterASoftRestart) {
    Level("HarbourStory01").Fail();
    App::SaveGame();
    App::Restart();
    RunFrames(5);
    FinishSceneChange();
    EXPECT_EQ(App::User()->NumberOfConsecutiveLosses(), 1);

    // Looked up after the restart, so that no reference taken before it is used.
    LevelData& level = Level("HarbourStory01");
    level.Start();
    level.SetRecentHeadshots(3);
    // The sum is worked out before the win, and the purse must then equal it exactly. That holds
    // because the player starts with no coins and the headshots are paid once, not again with the
    // mission's own reward.
    const int64_t due =
        level.MissionReward().SoftCurrency() + 3 * App::User()->HeadshotReward()->Reward().SoftCurrency();
    level.Win();
    EXPECT_EQ(App::User()->SoftCurrency(), due);
    EXPECT_EQ(level.RecentTotalSoftCurrencyReward(), due);
    EXPECT_EQ(level.NumberOfFinishes(), 2);
    EXPECT_EQ(App::User()->NumberOfConsecutiveLosses(), 0);
}

// After a relaunch the selection is the first level still to be won: the fourth story after three
// wins, and the first Spec Ops level once the stories are done.
TEST_F(Campaign, ComesBackAtTheNextThingToDo) {
    WinLevels(Regions()[0]->NormalLevels(), 3);
    Relaunch();
    EXPECT_TRUE(App::User()->IsTutorialCompleted());
    EXPECT_EQ(Regions().SelectedLevel(), &Level("HarbourStory04"));
    EXPECT_EQ(Regions().TotalPlayCount(), 3);

    WinLevels(Regions()[0]->NormalLevels());
    Relaunch();
    EXPECT_EQ(Regions().SelectedLevel(), &Level("HarbourSpecOps1"));
}

TEST_F(Campaign, RemembersWhereThePlayerWasAndRefusesStrangers) {
    Regions().SetSelectedLevel(&Level("HarbourStory01"));
    Regions().SetSelectedLevel(&Level("HarbourContract"));
    Level("HarbourContract").Win();
    EXPECT_EQ(Regions().SelectedLevelType(), Kind::Normal) << "the first repeatable win leads back to the story";
    Regions().SetSelectedLevel(&Level("HarbourSpecOps1"));
    EXPECT_EQ(Regions().PreviousSelectedLevel(true), &Level("HarbourStory01"));

    // Null, a level of another city and a level of another list are each refused with an
    // exception. The final check shows that a refused call leaves the selection as it was.
    EXPECT_THROW(Regions().SetSelected(nullptr), engine::Error);
    EXPECT_THROW(Regions()[0]->SetSelectedLevel(&Level("DesertStory01")), engine::Error);
    EXPECT_THROW(Regions()[0]->NormalLevels().SetSelected(&Level("HarbourContract")), engine::Error);
    EXPECT_EQ(Regions().SelectedLevel(), &Level("HarbourSpecOps1"));
}

TEST_F(Campaign, TheRootsLevelIsItsOwnChoiceWhileItHasOneAndElseTheCampaigns) {
    Regions().SetSelectedLevel(&Level("HarbourStory02"));
    App::SetSelectedLevel(&Level("DowntownStory01"));
    EXPECT_EQ(App::SelectedLevel(), &Level("DowntownStory01"));
    // Null clears the root's own choice, and the campaign's selection, untouched in the meantime,
    // shows through again.
    App::SetSelectedLevel(nullptr);
    EXPECT_EQ(App::SelectedLevel(), &Level("HarbourStory02"));
}

TEST_F(Campaign, LoadsSavesOfOtherVersions) {
    const SaveObject won({{"Completed", true}, {"NumberOfWins", 2}});
    // Nine entries are more than the city's five Spec Ops levels. The surplus must be ignored
    // while the five that fit are completed, which is why the second city is the top one below.
    const SaveObject tooMany({{"Levels", SaveArray(std::vector<SaveValue>(9, won))}});
    // LastTimePlayed is given an array on purpose: a value of the wrong kind must not stop the
    // rest of the city from loading.
    const SaveObject harbour({{"SpecialLevels", tooMany}, {"LastTimePlayed", SaveArray()}});
    // The unknown city and the unknown level id have nothing to load into, and the known entries
    // beside them must still arrive.
    App::User()->Load(SaveObject({{"Regions", SaveObject({{"Atlantis", won}, {"Harbour", harbour}})},
                                  {"Levels", SaveObject({{"d770d312", won}, {"unknown", won}})},
                                  {"RepetitionLevels", SaveObject({{"f5c3266f", won}})}}),
                      SaveDocument());
    EXPECT_EQ(Regions().Top(), Regions()[1]);
    EXPECT_TRUE(Level("HarbourStory02").IsCompleted());
    EXPECT_FALSE(Level("HarbourStory16").IsCompleted());
    // This is the NumberOfWins of the one repeatable entry; the wins of the story and Spec Ops
    // levels are not counted in.
    EXPECT_EQ(App::User()->NumberOfPlayedWanteds(), 2);
    EXPECT_GT(App::User()->XPLevel(), 1) << "the experience is rebuilt from the wins";
}

TEST_F(Campaign, ARequestToKeepACityLapsesAfterThreeDays) {
    RegionData& region = *Regions()[1];
    region.SetIsRequested(true);
    // StayAway takes seconds: 2.9 days keep the request, and 0.2 more make 3.1, past the limit of
    // three.
    StayAway(2.9 * 86400);
    EXPECT_TRUE(region.IsRequested());
    StayAway(0.2 * 86400);
    EXPECT_FALSE(region.IsRequested());
}

TEST_F(Campaign, HelpsOnceAPlayerWhoIsStuckBeforeTheSecondCity) {
    support::GiveWeapon("Harrow");
    EXPECT_FALSE(App::HelpsToReachSecondCity()->ShouldGivePrizesToReachSecondCity());
    WinLevels(Regions()[0]->NormalLevels());
    // With the stories won, the help depends on how often the repeatable mission was won: 20 wins
    // get none, 10 get prizes, and 9 get full upgrades as well.
    for (const auto& [wins, helps, upgrades] : {std::tuple{20, false, false}, {10, true, false}, {9, true, true}}) {
        Level("HarbourContract").SetNumberOfWins(wins);
        EXPECT_EQ(App::HelpsToReachSecondCity()->ShouldGivePrizesToReachSecondCity(), helps) << wins;
        EXPECT_EQ(App::HelpsToReachSecondCity()->ShouldGiveFullUpgrades(), upgrades) << wins;
    }
    // The count was last set to 9, which qualified for help above, so it is the prize already
    // given that ends it, and that has to survive the relaunch.
    App::HelpsToReachSecondCity()->SetPrizeGiven(true);
    Relaunch();
    EXPECT_FALSE(App::HelpsToReachSecondCity()->ShouldGivePrizesToReachSecondCity());
}

TEST_F(Campaign, EveryLevelHasItsOwnIdAndAWeaponForCoinsThatIsEnough) {
    std::set<std::string> ids;
    for (const engine::Ref<LevelData>& level : Regions().AllLevels()) {
        // A set refuses a duplicate, so second is false for the later of two levels that share an
        // id.
        EXPECT_TRUE(ids.insert(level->UniqueId()).second) << level->Name();
        EXPECT_TRUE(std::ranges::any_of(App::User()->AllWeapons(), [&](const engine::Ref<WeaponData>& weapon) {
            // The weapon must have a coin price, belong to a tier no higher than the city's and
            // suffice once fully upgraded. A true answer from HasRecommendedWeaponCategory rules
            // the weapon out.
            return weapon->RawSoftCurrencyCost() && weapon->MinTier() <= level->Region()->Tier() &&
                   !level->HasRecommendedWeaponCategory(weapon->WeaponCategory()) &&
                   level->IsWeaponEnough(weapon->MaxedParams());
        })) << level->Name();
    }
}

/// What a player who never pays spends to make some weapon enough for a level: the weapon if it is not owned yet, then
/// the recommended steps in turn. None when coins cannot do it.
std::optional<int64_t> CoinsToBeReadyFor(WeaponData& weapon, const LevelData& level) {
    // A weapon that is not owned starts at its coin price, which is none if coins cannot buy it.
    // The steps below are really applied to the weapon, so a caller that just wants the price has
    // to put its upgrades back.
    std::optional<int64_t> cost = weapon.Owned() ? 0 : weapon.SoftCurrencyCost();
    if (!cost || level.HasRecommendedWeaponCategory(weapon.WeaponCategory())) {
        return {};
    }
    const WeaponParams wanted = level.WeaponRequirements();
    // Each round buys one step, until the weapon is enough or no step can be had for coins, which
    // empties the cost and ends the loop.
    while (cost && !level.IsWeaponEnough(weapon.UpgradedParams())) {
        const engine::Ref<UpgradableWeaponPart> part = weapon.GetBestPartUpgrade(&wanted);
        // Steps beyond the ordinary ones are open once the player's progress tier is above 1.
        const bool open =
            part && (part->Level() < UpgradableWeaponPart::OrdinarySteps || App::User()->CurrentProgressTier() > 1);
        const std::optional<int64_t> step = open ? part->SoftCurrencyCost() : std::nullopt;
        cost = step ? std::optional(*cost + *step) : std::nullopt;
        if (cost) {
            // The step has to be applied before the next round, because the loop judges the weapon
            // by its upgraded parameters and would otherwise price the same step forever.
            part->BuyApply(1);
        }
    }
    return cost;
}

/// Plays every story and Spec Ops level of every city in turn, buying with what it earned and replaying a city's best
/// paid repeatable mission when short.
void PlayThroughWithoutPaying(User::RegionList& regions) {
    constexpr int MostReplays = 3;
    support::GiveWeapon("Harrow");
    // At the prices as they stand, without the sale that the session drew.
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        weapon->SetDiscount(0);
    }
    // The purse is counted here and not in the player's profile, so just the sums below move it.
    int64_t coins = 0;
    int replays = 0;
    for (RegionData* region : regions) {
        // An empty region is the placeholder after the last city and has nothing to play.
        if (region->IsEmpty()) {
            continue;
        }
        ASSERT_TRUE(region->IsUnlocked()) << region->Name();
        // The best paid repeatable mission stands for all replays in this city. The purse loop
        // below relies on it paying something whenever coins are short.
        int64_t replayReward = 0;
        for (const engine::Ref<LevelData>& repeatable : region->RepetitionLevels()) {
            replayReward = std::max(replayReward, repeatable->MissionReward().SoftCurrency());
        }
        // The story first: that is the slowest way to reach the Spec Ops, which are gated by the weapon.
        for (const LevelList* list : {&region->NormalLevels(), &region->SpecialLevels()}) {
            for (const engine::Ref<LevelData>& level : *list) {
                SCOPED_TRACE(level->Name());
                // A level that lends its own weapon needs no purchase.
                if (!level->HasWeaponOverride()) {
                    std::optional<int64_t> cheapest;
                    WeaponData* choice = nullptr;
                    for (WeaponData* weapon : App::User()->AllWeapons()) {
                        // SetUpgrades hands back the upgrades it replaces. The trial purchases
                        // therefore land on a clone, and the weapon's own set is moved back after
                        // pricing, so that weighing one weapon changes nothing for the level.
                        auto own = weapon->SetUpgrades(weapon->Upgrades().Clone());
                        const std::optional<int64_t> cost = CoinsToBeReadyFor(*weapon, *level);
                        weapon->SetUpgrades(std::move(own));
                        if (cost && (!cheapest || *cost < *cheapest)) {
                            cheapest = cost;
                            choice = weapon;
                        }
                    }
                    ASSERT_TRUE(cheapest);
                    // Replays are added until the price is covered. With 100 coins, a price of 250
                    // and 60 a replay, the purse goes 160, 220, 280: three replays, and 30 coins
                    // are left after buying.
                    for (; coins < *cheapest; coins += replayReward) {
                        ++replays;
                    }
                    ASSERT_LE(replays, MostReplays);
                    coins -= *cheapest;
                    // This second run is the real purchase: the upgrades are not put back. Setting
                    // the amount afterwards makes the weapon owned, so later levels pay for its
                    // steps alone.
                    CoinsToBeReadyFor(*choice, *level);
                    choice->SetAmount(1);
                }
                coins += level->MissionReward().SoftCurrency();
                level->Start();
                level->Win();
                // Only a story win resets the count, so the Spec Ops of a city and the first paid
                // story after them share one allowance of three.
                if (level->LevelType() == Kind::Normal) {
                    replays = 0;
                }
            }
        }
    }
    EXPECT_EQ(regions.Top(), regions.LastRegion());
}

TEST_F(Campaign, APlayerWhoNeverPaysFinishesReplayingAtMostThreeMissionsBetweenStories) {
    PlayThroughWithoutPaying(Regions());
}

TEST_F(Campaign, SoDoesOneInTheGroupWithHigherRewardsAndPrices) {
    // The switch is set before the playthrough, which reads prices and rewards as it goes, and is
    // cleared afterwards because the flags are shared with other tests.
    AppSwitches::Flags().higherWorldInflation = true;
    PlayThroughWithoutPaying(Regions());
    AppSwitches::Flags().higherWorldInflation = false;
}

}  // namespace
}  // namespace quorrel
