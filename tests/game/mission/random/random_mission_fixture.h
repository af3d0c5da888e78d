#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/mission/random/briefings.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/scripting/target_counter.h"
#include "game/shooter/character_shooter.h"
#include "game/world/people/person.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "widgets/localization.h"

/// What the tests of random missions share: playing a repeatable level with a seed, and what a seed decides.
namespace quorrel::random_mission_test {

using RandomMission::RandomLevelController;
using State = LevelController::LevelState;

/// Draws the jailbreak among the downtown sweep's scenes, as its first win does.
constexpr int JailbreakSeed = 2501;
/// Draws the lookalike among the downtown contract's scenes, as its first win does.
constexpr int LookalikeSeed = 2001;

constexpr const char* RepeatableMissions[] = {"HarbourContract",   "HarbourMultiKill", "DowntownContract",
                                              "DowntownMultiKill", "DesertContract",   "DesertMultiKill"};

/// The people alive whose objects' names start so.
inline std::vector<Person::Person*> LivingPeopleNamed(std::string_view prefix) {
    std::vector<Person::Person*> alive;
    for (Person::Person* person : engine::Scenes::FindAll<Person::Person>()) {
        if (person->IsAlive() && person->Owner().Name().starts_with(prefix)) {
            alive.push_back(person);
        }
    }
    return alive;
}

/// What a seed decides, as far as the player can see it.
struct Layout {
    engine::Vector3 player;
    std::vector<engine::Vector3> targets;
    float wind = 0;
    std::string brief;

    bool operator==(const Layout&) const = default;
};

class RandomMissionTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    static RepetitionLevelData& Repeatable(std::string_view id) {
        return dynamic_cast<RepetitionLevelData&>(support::Level(id));
    }

    /// Loads the mission with that seed, and waits for its briefing.
    RandomLevelController& Play(std::string_view id, int seed) {
        Repeatable(id).SetSeedOverride(seed);
        const engine::Ref<LevelController> previous = LevelController::Instance();
        App::PlayLevel(&Repeatable(id));
        EXPECT_TRUE(WaitUntil([&] {
            const engine::Ref<LevelController> loaded = LevelController::Instance();
            return loaded && loaded != previous && loaded->IsLoaded() && !App::ExtraLoading();
        }));
        FinishSceneChange();
        RunFrames(2);
        return *RandomLevelController::Instance();
    }

    static Layout LayoutOf(const RandomLevelController& level) {
        Layout layout{.player = level.Player()->Owner().Position(), .wind = level.Wind()};
        for (const engine::Ref<engine::SceneObject>& target : level.TargetList()) {
            layout.targets.push_back(target->Position());
        }
        layout.brief = engine::Scenes::Find<GameScreen::Briefing>()->Owner().FindDescendant("Lead")->Name();
        return layout;
    }

    static void StartMission() { engine::Scenes::Find<GameScreen::Briefing>()->StartMission(); }

    /// A briefing that reads the level's target counter gives its targets and time in the mission's own texts, and
    /// the mission's own tips and win message.
    static void ExpectTextsOfTheCounter(MissionBriefing& briefing, const std::string& code) {
        const TargetCounter& counter = *engine::Scenes::Find<TargetCounter>();
        ASSERT_GT(counter.TotalTargets(), 0);
        const auto text = [&](const std::string& key) { return widgets::Localization::Get(code + key); };
        const auto brief = [&](const std::string& key) {
            return engine::Format(text(key), counter.TotalTargets(), counter.TotalTime());
        };
        EXPECT_EQ(briefing.GetBriefingShort(), engine::ToUpper(brief("Brief")));
        EXPECT_EQ(briefing.GetBriefingFull(), brief("BriefFull"));
        EXPECT_EQ(briefing.GetLostTipMessage(1), text("LostTip"));
        EXPECT_EQ(briefing.GetLostTipMessage(2), text("LostTip2"));
        EXPECT_EQ(briefing.GetWinMessage(), engine::ToUpper(text("Win")));
    }

    /// A briefing of that kind, with that mission's texts, beside a counter of two targets at `secondsPerTarget` each
    /// and 20 s more.
    MissionBriefing& BriefingWithCounter(const std::string& kind, const std::string& code, float secondsPerTarget) {
        const engine::Ref<engine::SceneObject> spawned =
            Spawn(R"({"components": {"RandomMission.)" + kind + R"(": {"missionCode": ")" + code +
                  R"(", "targetCounter": "Clock"}}, "children": [{"name": "Clock", "components": {"TargetCounter": {
                  "targetsToKill": [2, 2], "secondsPerTarget": )" +
                  std::to_string(secondsPerTarget) + R"(, "extraSeconds": 20}}}]})");
        RunFrames(2);
        EXPECT_NEAR(spawned->FindChild("Clock")->Get<TargetCounter>()->TotalTime(), 2 * secondsPerTarget + 20, 1e-4f);
        return *spawned->Get<MissionBriefing>();
    }
};

}  // namespace quorrel::random_mission_test
