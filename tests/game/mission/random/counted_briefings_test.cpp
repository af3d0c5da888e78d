#include "game/mission/random/counted_briefings.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/world/people/person.h"
#include "random_mission_fixture.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using RandomMission::RandomLevelController;

std::vector<std::string> Entries(std::string_view key) {
    std::vector<std::string> entries;
    const std::string text = widgets::Localization::Get(std::string(key));
    for (size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
        end = text.find('|', begin);
        entries.push_back(text.substr(begin, end - begin));
    }
    return entries;
}

class CountedBriefingTest : public random_mission_test::RandomMissionTest {
protected:
    /// Loads the repeatable level with the first seed from `seed` on that draws the scene given, and waits for its
    /// briefing.
    RandomLevelController& PlayScene(std::string_view id, std::string_view scene, int seed = 1) {
        for (;; ++seed) {
            RandomLevelController& level = Play(id, seed);
            if (engine::Scenes::Named(scene)) {
                return level;
            }
        }
    }

    /// Brings down every live copy the spawner has made, until the mission ends.
    void KillUntilEnded(const RandomLevelController& level) {
        ASSERT_TRUE(RunUntil([&] {
            for (Person::Person* person : random_mission_test::LivingPeopleNamed("ArmedMark")) {
                person->TakeDamage(1e9f);
            }
            return level.MissionResult() != LevelController::MissionResultState::None;
        }));
    }
};

TEST_F(CountedBriefingTest, TheGangWavesNameTheSpawnersTotalTheDrawnTypeAndLocation) {
    RandomLevelController& level = PlayScene("HarbourMultiKill", "HarbourGangWaves");
    auto& briefing = *level.Get<RandomMission::MultiKillBriefing>();
    const int total = engine::Scenes::Find<TimedSpawner>()->TotalCount();
    const std::vector<std::string> types = Entries("HarbourGangWavesTargetTypes");
    const std::vector<std::string> locations = Entries("LocationTypes");
    ASSERT_GE(types.size(), 2u);

    // The short text names the count and one type; a single one would take the other key.
    ASSERT_GT(total, 1);
    const std::string shortText = briefing.GetBriefingShort();
    const auto shortType = std::ranges::find_if(types, [&](const std::string& type) {
        return shortText ==
               engine::ToUpper(engine::Format(widgets::Localization::Get("HarbourGangWavesBriefs"), total, type));
    });
    ASSERT_NE(shortType, types.end()) << shortText;
    EXPECT_EQ(
        engine::Scenes::Find<GameScreen::Briefing>()->Owner().FindDescendant("Lead")->Get<widgets::Label>()->Text(),
        shortText);

    // The full text draws a type of its own and the location that the win names.
    const std::string full = briefing.GetBriefingFull();
    const std::string win = briefing.GetWinMessage();
    const auto location = std::ranges::find_if(locations, [&](const std::string& place) {
        return win == engine::ToUpper(engine::Format(widgets::Localization::Get("HarbourGangWavesWin"), place));
    });
    ASSERT_NE(location, locations.end()) << win;
    EXPECT_TRUE(std::ranges::any_of(types, [&](const std::string& type) {
        return full == engine::Format(widgets::Localization::Get("HarbourGangWavesBriefsFull"), total, type, *location);
    })) << full;

    // The second tip names the short text's type.
    EXPECT_EQ(briefing.GetLostTipMessage(1), widgets::Localization::Get("HarbourGangWavesLostTip"));
    EXPECT_EQ(briefing.GetLostTipMessage(2),
              engine::Format(widgets::Localization::Get("HarbourGangWavesLostTip2"), *shortType));

    StartMission();
    KillUntilEnded(level);
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::Win);
}

// The spawner decides the end: with the two out both down and more to come, the mission goes on.
TEST_F(CountedBriefingTest, TheGangWavesGoOnWhileTheSpawnerHasMoreToSend) {
    RandomLevelController& level = PlayScene("HarbourMultiKill", "HarbourGangWaves");
    const TimedSpawner& spawner = *engine::Scenes::Find<TimedSpawner>();
    StartMission();
    const auto out = [] { return random_mission_test::LivingPeopleNamed("ArmedMark"); };
    ASSERT_TRUE(RunUntil([&] { return out().size() == 2; }));
    for (Person::Person* person : out()) {
        person->TakeDamage(1e9f);
    }
    RunSeconds(1);
    ASSERT_GT(spawner.TotalCount(), 0);
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::None);
    KillUntilEnded(level);
    EXPECT_EQ(level.MissionResult(), LevelController::MissionResultState::Win);
}

}  // namespace
}  // namespace quorrel
