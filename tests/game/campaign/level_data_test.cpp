/*
 * Tests the rules of single levels and of repetition levels, which choose a new mission after each
 * win. Levels are made from short JSON texts. For the repetition tests the choice depends on the
 * number of wins, so a test can set that number and read the scene name, with no mission played.
 * The order of the WillWin, Completed and Won events, and the counts seen by each, are part of
 * what is checked.
 */
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/persistence/save/save_document.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"

namespace quorrel {
namespace {

using support::MakeLevel;
using Levels = support::GameTest;

constexpr std::string_view OneMission = R"({"uniqueId": "L", "missionInfo": {
    "sceneName": "Plain", "abSceneNames": ["NoGroup", "A"], "missionCode": "Code", "energyCostBias": 1,
    "missionReward": {"softCurrency": 1000, "pvpCurrency": 7}, "allowedWeaponCategories": ["Shotgun"]}})";

// The extra text goes in front of "missionInfo", so it has to be empty or end with a comma to give
// valid JSON.
std::string Entry(std::string_view scene, std::string_view more) {
    return fmt::format(R"({{{} "missionInfo": {{"sceneName": "{}", "missionCode": "C"}}}})", more, scene);
}

engine::Ref<RepetitionLevelData> MakeRepetition(const std::string& random, const std::string& fixed) {
    auto level = MakeLevel<RepetitionLevelData>(fmt::format(
        R"({{"uniqueId": "R", "initialSeed": 100, "bannedSeeds": [102], "levels": [{}], "fixedLevels": [{}]}})", random,
        fixed));
    level->SetLevelType(LevelData::Type::Repetition);
    return level;
}

std::string ScenesOverWins(RepetitionLevelData& level, int wins) {
    std::string scenes;
    // Starts again from zero wins and notes the scene before each win, so 5 wins give the scenes
    // for the counts 0 to 4.
    for (level.SetNumberOfWins(0); level.NumberOfWins() < wins; level.Win()) {
        scenes += level.SceneName();
    }
    return scenes;
}

TEST_F(Levels, PayInFullUntilCompletedAndCompleteOnlyOnce) {
    const auto level = MakeLevel<NormalLevelData>(OneMission);
    std::string heard;
    // WillWin comes before the level is completed, so it still sees the full 1000. On the second
    // win the level is already complete and the reward is a tenth, 100. The win count is raised
    // after Completed, which therefore sees 0, and before Won, which sees 1.
    level->WillWin.Add([&] { heard += fmt::format("pays {}, ", level->MissionReward().SoftCurrency()); });
    level->Completed.Add([&] { heard += fmt::format("completed at {}, ", level->NumberOfWins()); });
    level->Won.Add([&] { heard += fmt::format("won {}; ", level->NumberOfWins()); });
    EXPECT_EQ(level->MissionReward(), RewardsData::Info(1000, 0, 0, 0, 1));

    level->Start();
    level->Win();
    EXPECT_EQ(level->RecentReward().SoftCurrency(), 1000);
    level->Start();
    level->Win();
    EXPECT_EQ(heard, "pays 1000, completed at 0, won 1; pays 100, won 2; ");
    EXPECT_EQ(level->NumberOfAttemptsUntilVictory(), 2);
}

TEST_F(Levels, CountRecentFailsOnlyWhileTheyStayCurrent) {
    const auto level = MakeLevel<NormalLevelData>(OneMission);
    level->SetIsCurrent(true);
    level->Fail();
    level->Fail();
    // Setting the level current again must not clear the recent fails. Only leaving it does, and
    // the total count keeps both fails even then.
    level->SetIsCurrent(true);
    EXPECT_EQ(level->NumberOfRecentFails(), 2);
    level->SetIsCurrent(false);
    EXPECT_EQ(level->NumberOfRecentFails(), 0);
    EXPECT_EQ(level->NumberOfFails(), 2);
}

TEST_F(Levels, FillInWhatOlderSavesLack) {
    const auto level = MakeLevel<NormalLevelData>(OneMission);
    // The save has no count of starts, so it is filled in from the 2 wins. The second load gets a
    // text instead of an object and has to leave those values alone.
    level->Load(SaveObject({{"Completed", true}, {"NumberOfWins", 2}}), SaveDocument());
    level->Load("no object", SaveDocument());
    EXPECT_EQ(level->NumberOfStarts(), 2);
    EXPECT_EQ(level->NumberOfAttemptsUntilVictory(), 1);
}

TEST_F(Levels, FollowTheTestGroupAndTheRuleOfRiflesOnly) {
    const auto level = MakeLevel<SpecialLevelData>(OneMission);
    // Group B plays the plain scene name, while LegacyOff and A take the first and second entry of
    // abSceneNames.
    for (const auto& [group, scene] :
         {std::pair{ABTestHex::B, "Plain"}, {ABTestHex::A, "A"}, {ABTestHex::LegacyOff, "NoGroup"}}) {
        App::Flags().regionResorting = group;
        EXPECT_EQ(level->SceneName(), scene);
    }
    EXPECT_EQ(level->EnergyCost(), 3);
    EXPECT_FALSE(level->HasRecommendedWeaponCategory(WeaponCategory::Shotgun));
    level->SetMustUseVantor(true);
    EXPECT_TRUE(level->HasRecommendedWeaponCategory(WeaponCategory::Shotgun));
}

TEST_F(Levels, RepeatFixedMissionsInTurnOrAtTheirWinCount) {
    const std::string fixed = Entry("a", R"("numberOfWins": 2,)") + "," + Entry("b", R"("numberOfWins": 9,)");
    const auto turns = MakeRepetition("", fixed);
    // With no random missions the fixed ones simply alternate and their win counts are ignored.
    // After 5 wins the next would be "b", and Skip moves on to "a".
    EXPECT_EQ(ScenesOverWins(*turns, 5), "ababa");
    EXPECT_FALSE(turns->IsCompleted());
    turns->Skip();
    EXPECT_EQ(turns->SceneName(), "a");

    const std::string weightless = Entry("x", R"("weight": 0,)") + "," + Entry("y", R"("weight": 0,)");
    // Beside random missions a fixed one appears just at its own win count, so "a" comes at 2 wins
    // and "b", at 9, isn't reached. With all weights zero the draw falls to the first entry, "x".
    EXPECT_EQ(ScenesOverWins(*MakeRepetition(weightless, fixed), 4), "xxax");
}

TEST_F(Levels, DrawRandomMissionsByWeightAndAlwaysAlike) {
    const auto level = MakeRepetition(Entry("x", "") + "," + Entry("y", R"("weight": 3,)"), "");
    const std::string scenes = ScenesOverWins(*level, 4000);
    // An entry without a weight counts as 1, so "y" should get 3 of every 4 draws, about 3000 of
    // 4000. A second run gives the very same order, since each draw is seeded from the win count.
    EXPECT_NEAR(static_cast<double>(std::ranges::count(scenes, 'y')), 3000, 200);
    EXPECT_EQ(ScenesOverWins(*level, 4000), scenes);

    // The initial seed 100 plus 2 wins gives 102, which is banned, so it is combined with 12345 by
    // XOR into 12383. A level override of 2 leads to the same 102 but leaves it as it is.
    level->SetNumberOfWins(2);
    EXPECT_EQ(level->RepetitionSeed(), 102 ^ 12345);
    level->SetLevelOverride(2);
    EXPECT_EQ(level->RepetitionSeed(), 102);
}

TEST_F(Levels, KeepTheMissionThatIsBeingPlayedAfterItsWin) {
    const auto level = MakeRepetition("", Entry("EmptyScene", "") + "," + Entry("b", ""));
    // Loads the scene of the first mission beside the test's own. After the win the turn would
    // pass to "b", but while that scene is open the level goes on naming it.
    engine::Scenes::Load("EmptyScene", engine::LoadMode::Additive);
    RunFrames();
    level->Win();
    EXPECT_EQ(level->SceneName(), "EmptyScene");
}

}  // namespace
}  // namespace quorrel
