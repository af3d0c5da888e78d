/*
 * Checks the level events and the short texts that describe levels, modes and progress inside
 * them. Tests put the profile into a known state by winning, starting or buying, empty the
 * recorder where that set-up sent events, and compare what follows. Many results depend on
 * history: earlier starts suppress one-time events, wins change the numbers in descriptions, and a
 * noted status waits for the next start. Several checks therefore hold only in the order written.
 */
#include "game/services/analytics/level_events.h"

#include "engine/assets/assets.h"
#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "game/core/edition.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/store_order.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using support::Level;

class LevelEvents : public support::GameTest {
protected:
    LevelEvents() {
        StartApp();
        sink = support::RecordedAnalytics::Install();
    }

    /// The ids of the events since the last call.
    std::string TakeIds() const {
        std::string ids;
        for (const std::string& event : sink->Take()) {
            // Cuts at the first space, where the parameters begin; an event without any is kept
            // whole. The space added after each id is why the expected texts end in one.
            ids += event.substr(0, event.find(' ')) + " ";
        }
        return ids;
    }

    std::shared_ptr<support::RecordedAnalytics> sink;
};

TEST_F(LevelEvents, DescribeWhereThePlayerStands) {
    // With no weapon selected the text is a placeholder, not an empty string.
    EXPECT_EQ(Analytics::SelectedWeaponText(), "None_00");
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 4);
    Level("HarbourMultiKill").SetNumberOfWins(21);
    // The four normal wins appear as N004 and the 21 wins as M021, padded to three digits.
    EXPECT_EQ(Analytics::TopLevelsDesc(), "0_N004S000R000M021_004-000-000-000");
    // The last figure depends on the kind of level: for this one it is the number of wins, 21,
    // while for a story level or a SpecOps level it is the place counted from zero, so
    // DowntownSpecOps3 ends in 002.
    EXPECT_EQ(Analytics::GetLevelDesc(&Level("HarbourMultiKill")), "0_M_021");
    EXPECT_EQ(Analytics::GetLevelDesc(&Level("DowntownSpecOps3")), "1_S_002");
    Analytics::PlayLevel(Level("HarbourMultiKill"));
    EXPECT_EQ(Analytics::GetLastPlayedLevelId(), "HarbourMultiKill_21");
}

TEST_F(LevelEvents, ReportAFirstStartOnceForEachLevelOrRepetition) {
    // Both levels are started twice, won, and started again. The story level sends its one-time
    // event only at the very first start. The contract sends it again after the win, because a win
    // begins a new repetition that counts as unsent.
    for (LevelData* level : {&Level("HarbourStory01"), &Level("HarbourContract")}) {
        Analytics::StartLevel(*level);
        Analytics::StartLevel(*level);
        level->Win();
        Analytics::StartLevel(*level);
    }
    EXPECT_EQ(TakeIds(),
              "StartLevel_0_N OneTime_StartLevel_0_N StartLevel_0_N StartLevel_0_N "
              "StartLevel_0_R OneTime_StartLevel_0_R StartLevel_0_R StartLevel_0_R OneTime_StartLevel_0_R ");
}

TEST_F(LevelEvents, TellHowThePlayerGotFromOneLevelToTheNext) {
    Level("HarbourStory01").Win();
    // Notes where the player stands after winning Story01. The next new story start reports what
    // happened since then: one contract won, hence R1M0D0.
    Analytics::LogPPStatus(Level("HarbourStory01"));
    Analytics::WinLevel(Level("HarbourContract"));
    // Drops the events of the set-up so that the last one below comes from the start of Story02.
    sink->Take();
    Analytics::StartLevel(Level("HarbourStory02"));
    EXPECT_EQ(sink->Take().back(), R"(PPSolution {"LevelStarted":"0_N_001","PrevLevelWon":"0_N_000","Energy":"None",)"
                                   R"("Delivery":"None","IAP":"none","Grind":"R1M0D0"})");
    // The noted status was used up by the previous start, so this one sends no PPSolution.
    Analytics::StartLevel(Level("HarbourStory03"));
    EXPECT_EQ(TakeIds(), "StartLevel_0_N OneTime_StartLevel_0_N ");
}

TEST_F(LevelEvents, ASessionEndsWithTheLongestWaitForADelivery) {
    // Pauses the session and gives the last event sent, or an empty text if there was none, which
    // then fails the match instead of reading past the end.
    const auto sessionEnd = [this] {
        Analytics::DoPauseEvents();
        const std::vector<std::string> events = sink->Take();
        return events.empty() ? std::string() : events.back();
    };
    App::User()->Regions().SetSelectedLevel(&Level("HarbourStory02"));
    // With nothing on order the timer is left out entirely.
    EXPECT_THAT(sessionEnd(),
                testing::AllOf(testing::StartsWith("SessionEnd"), testing::Not(testing::HasSubstr("UpgradeTimer"))));

    // Steps of two parts of the first rifle, bought until each waits for its delivery.
    App::User()->FirstWeapon()->SetAmount(1);
    // Plenty of money, so that the buying below stops at a delivery and not for lack of funds.
    App::User()->SetSoftCurrency(1'000'000);
    engine::TimeSpan longest;
    for (const size_t part : {1U, 2U}) {
        IBuyable& item = *App::User()->FirstWeapon()->Buyables().at(part);
        BuyResult answer = BuyResult::Succeeded;
        // Relies on Buy answering before it returns: the answer is what ends the loop, and a late
        // one would cause a further purchase.
        while (answer == BuyResult::Succeeded) {
            App::Store()->Buy(&item, [&](BuyResult result) { answer = result; }, StoreCurrency::Soft);
        }
        ASSERT_EQ(answer, BuyResult::SucceededDeliveryPending);
        longest =
            std::max(longest, App::Store()->GetPendingOrderForItem(&item)->ReadyTime() - App::DateTime().UtcNow());
    }
    // Lets half a second pass, so the event must give the time still remaining and not the full
    // wait; 60 seconds at purchase would be reported as 59.5.
    RunSeconds(0.5);
    const std::string remaining = engine::ToText(longest.TotalSeconds() - 0.5);
    EXPECT_THAT(sessionEnd(), testing::HasSubstr(R"("UpgradeTimer":")" + remaining + R"(")"));
}

TEST_F(LevelEvents, AFirstWinTellsWhetherARewardBoostRanOnlyWhileEitherBoostIsSwitchedOn) {
    // The daily window opens at 18:00 local (UTC here) for an hour.
    const struct {
        const char* level;
        bool headshot;
        bool daily;
        int hour;
        const char* suffix;
    } cases[] = {
        {"HarbourStory01", false, false, 18, ""},
        {"HarbourStory02", false, true, 12, R"(,"RewardBonusActive":"false")"},
        {"HarbourStory03", false, true, 18, R"(,"RewardBonusActive":"true")"},
        {"HarbourStory04", true, false, 12, R"(,"RewardBonusActive":"false")"},
    };
    // The boost field appears as soon as either switch is on, and its value says whether a boost
    // ran. The first case falls inside the daily window, yet with both switches off the field is
    // missing. The last has only the headshot switch on and reports false.
    for (const auto& [id, headshot, daily, hour, suffix] : cases) {
        Edition::Current().enabledHeadshotRewardBoost = headshot;
        Edition::Current().enabledDailyRewardBoost = daily;
        // The minute is fixed at 30, so hour 18 means 18:30, inside the window, and hour 12 lies
        // outside it. A frame is run afterwards so the game sees the new time before the win.
        clock.SetUtcNow({2026, 8, 3, hour, 30, 0, engine::DateTimeKind::Utc});
        RunFrames(1);
        // A different level for each case, so that every one is a first win.
        LevelData& level = Level(id);
        level.Win();
        // Removes whatever the win itself sent, leaving the first event below to come from
        // CompletedLevel.
        sink->Take();
        Analytics::CompletedLevel(level);
        const std::vector<std::string> events = sink->Take();
        ASSERT_FALSE(events.empty());
        EXPECT_THAT(events.front(), testing::StartsWith("OneTime_WonLevel_0_N "));
        EXPECT_THAT(events.front(), testing::EndsWith(std::string(R"("Attempts":1)") + suffix + "}")) << id;
    }
    // The edition is shared by the process, so its defaults are restored for later tests.
    Edition::Current() = {};
}

TEST_F(LevelEvents, AnEventLevelReportsItsEventItsStepAndThePlaysOfAllEvents) {
    // Index 1 is the second level, reported as Step 2.
    LevelData& level = *App::TimeLimitedEventInteractor()->GetEvent("Regatta")->GetLevelList()[1];
    for (int start = 0; start < 2; ++start) {
        level.Start();
        Analytics::StartLevel(level);
    }
    level.Win();
    Analytics::WinLevel(level);
    // This third start raises TotalCount to 3 although no start event is sent for it; the count
    // follows the plays, not the reports. LevelNumber went from 000 to 001 with the win.
    level.Start();
    Analytics::LoseLevel(level, "");
    EXPECT_THAT(
        sink->Take(),
        testing::ElementsAre(R"(StartLevelEvent {"EventName":"Regatta","Step":2,"LevelNumber":"000","TotalCount":1})",
                             R"(OneTime_PlayedEvent {"EventName":"Regatta"})",
                             R"(StartLevelEvent {"EventName":"Regatta","Step":2,"LevelNumber":"000","TotalCount":2})",
                             R"(WonLevelEvent {"EventName":"Regatta","Step":2,"LevelNumber":"001","TotalCount":2})",
                             R"(LoseLevelEvent {"EventName":"Regatta","Step":2,"LevelNumber":"001","TotalCount":3,)"
                             R"("FailMessage":"none"})"));
    // One event level was won, so the grind count is 1.
    EXPECT_EQ(engine::Settings().GetInt("PPGrindE"), 1);
    // Second step, third play.
    EXPECT_EQ(Analytics::GetLevelDesc(&level), "Regatta_2_3");
    EXPECT_EQ(Analytics::GetModeDesc(&level), "E");
    // The region's own counts stay at zero; the three event plays show only in the second figure
    // of the last group.
    EXPECT_EQ(Analytics::TopLevelsDesc(), "0_N000S000R000M000_000-003-000-000");
}

TEST_F(LevelEvents, OnlineLevelsAreDescribedByTheirCityAndTheirOwnCounts) {
    const auto gold = engine::Assets::Load<LevelData>("TournamentHarbourGold");
    const auto arena = engine::Assets::Load<LevelData>("ArenaMarket");
    EXPECT_EQ(Analytics::GetLevelDesc(gold.Pointer()), "Harbour_harbour_gold_000");
    EXPECT_EQ(Analytics::GetModeDesc(gold.Pointer()), "T");
    // The pattern has to match the whole text, so it fixes the form, a name and a zero count,
    // without tying the test to the arena's name.
    EXPECT_THAT(Analytics::GetLevelDesc(arena.Pointer()), testing::MatchesRegex("[A-Za-z0-9]+_000"));
    EXPECT_EQ(Analytics::GetModeDesc(arena.Pointer()), "P");
}

}  // namespace
}  // namespace quorrel
