/*
 * Plays the harbour missions with their authored scripts and checks what the player would notice:
 * flashes, darkness, advice, wind, and people looking about or texting. Each test begins a mission
 * by id, sets it going with events, kills or hits, then waits for a set time or until a condition
 * holds. People are found by their scene names and judged by the flags on their animators, so
 * renaming either in the content breaks these tests.
 */
#include <set>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "game/core/app_switches.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/view/switches.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/backdrop.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"
#include "mission_fixture.h"
#include "widgets/sprite.h"

namespace quorrel {
namespace {

/// The harbour's missions as they are authored, each begun from its briefing.
class MissionScriptsTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    void Begin(std::string_view id) {
        BeginLevel(id);
        level = LevelController::Instance();
    }

    // Gives the first animator at or below the named object, which must be active and have one.
    static engine::Animator& AnimatorOf(std::string_view name) {
        return *engine::Scenes::Find(name)->GetInChildren<engine::Animator>();
    }
    static void Throw(EventManager::EventType type) { EventManager::ThrowEvent(type); }

    engine::Ref<LevelController> level;
};

TEST_F(MissionScriptsTest, TheGoalFlashesForEachLookoutAndTheOtherLooksAboutAfterTheNextShot) {
    Begin("HarbourStory05");
    const engine::Ref<GoalUIFeedback> goal = level->HUD()->GoalFeedback();
    Throw(EventManager::EventType::Fired);
    EXPECT_FALSE(AnimatorOf("FarLookout").GetBool("LookAround")) << "a shot before anyone is down alarms nobody";
    EXPECT_FALSE(goal->Owner().IsActive());

    engine::Scenes::Find("NearLookout")->Get<Person::Person>()->Kill();
    RunFrames();
    EXPECT_TRUE(goal->Owner().IsActive());
    // Two seconds are enough for the flash to come and go without another event.
    RunSeconds(2);
    EXPECT_FALSE(goal->Owner().IsActive()) << "the flash hides itself";

    Throw(EventManager::EventType::Fired);
    RunFrames();
    EXPECT_TRUE(AnimatorOf("FarLookout").GetBool("LookAround"));
}

TEST_F(MissionScriptsTest, TheLookoutsMissionIsWonOnlyOnceTheGeneratorIsShotToPieces) {
    Begin("HarbourStory05");
    for (const char* lookout : {"NearLookout", "FarLookout"}) {
        engine::Scenes::Find(lookout)->Get<Person::Person>()->Kill();
    }
    RunSeconds(3);
    EXPECT_EQ(level->MissionResult(), LevelController::MissionResultState::None);
    // The one target left is the generator; both lookouts have gone from the list.
    EXPECT_EQ(level->TargetList().size(), 1u);

    const engine::Ref<engine::SceneObject> generator = engine::Scenes::Find("Generator");
    Hitable& hitable = *generator->Get<Hitable>();
    // Hits land 0.7 above the generator's origin. Damage of 1 leaves it standing, and 1000
    // finishes it.
    const engine::Vector3 front = generator->Position() + engine::Vector3(0, 0.7f, 0);
    hitable.Takehit(1, front, {0, 0, 1}, {0, 0, -1});
    EXPECT_FALSE(hitable.Destroyed()) << "one graze does not do it";
    hitable.Takehit(1000, front, {0, 0, 1}, {0, 0, -1});
    EXPECT_FALSE(generator->FindDescendant("Body")->IsActive()) << "it is gone in its debris";
    EXPECT_TRUE(RunUntil([&] { return level->MissionResult() == LevelController::MissionResultState::Win; }, 20));
}

TEST_F(MissionScriptsTest, TheMarketGoesDarkOnceTheGeneratorIsShotAndLightsUpAsTheLevelEnds) {
    Begin("HarbourStory05");
    // Looks the fader up afresh on every call and gives null unless there is exactly one, so two
    // of them would count as none.
    const auto shade = [] {
        const auto faders = engine::Scenes::FindAll<Menu::ScreenFader>();
        return faders.size() == 1 ? faders[0]->Owner().FindDescendant("Shade")->Get<widgets::Sprite>() : nullptr;
    };
    RunSeconds(1);
    EXPECT_EQ(shade(), nullptr) << "lit until the generator goes";

    const engine::Ref<engine::SceneObject> generator = engine::Scenes::Find("Generator");
    generator->Get<Hitable>()->Takehit(1000, generator->Position(), {0, 0, 1}, {0, 0, -1});
    RunFrames();
    ASSERT_NE(shade(), nullptr);
    // The shade sits two levels below the interface root, so it belongs to the interface and not
    // to the scene's own objects.
    EXPECT_EQ(shade()->Owner().Parent()->Parent()->Name(), "UI Root");
    RunSeconds(2);
    // The fade is over within two seconds and stops at 0.55, which leaves the street visible.
    EXPECT_NEAR(shade()->Alpha(), 0.55f, 0.01f);
    // The event is sent once more by hand, and must not add a second fader over the first.
    EventManager::ThrowEvent(EventManager::EventType::Custom, nullptr, {"lightsOut"});
    RunFrames();
    EXPECT_EQ(engine::Scenes::FindAll<Menu::ScreenFader>().size(), 1u) << "the street goes dark once";

    // Here the generator went first, so the lookouts' deaths complete the mission.
    for (const char* lookout : {"NearLookout", "FarLookout"}) {
        engine::Scenes::Find(lookout)->Get<Person::Person>()->Kill();
    }
    EXPECT_TRUE(RunUntil([&] { return level->MissionResult() == LevelController::MissionResultState::Win; }, 20));
    RunSeconds(2);
    EXPECT_EQ(shade()->Alpha(), 0.0f) << "the closing screens are not dimmed";
}

TEST_F(MissionScriptsTest, TheFenceMissionGivesAdviceFromTheThirdAttempt) {
    for (const int fails : {1, 2}) {
        // Set before the level begins. One failure makes this the second attempt, without advice;
        // two make it the third, with the dialog open after two seconds.
        support::Level("HarbourStory04").SetNumberOfFails(fails);
        Begin("HarbourStory04");
        const auto dialog = level->Screens()->GetPopup<Menu::DialogPopup>();
        RunSeconds(2);
        EXPECT_EQ(dialog->Owner().IsActive(), fails == 2) << fails << " failures";
        level = nullptr;
    }
}

TEST_F(MissionScriptsTest, TheFishmongerWatchesTheCollectorGoBy) {
    Begin("HarbourStory03");
    EXPECT_FALSE(AnimatorOf("Fishmonger").GetBool("LookAround"));
    EXPECT_TRUE(RunUntil([] { return AnimatorOf("Fishmonger").GetBool("LookAround"); }, 40));
}

TEST_F(MissionScriptsTest, TheInformersSquareHasGustsAStrollerAndAManWhoSendsWord) {
    Begin("HarbourStory14");
    EXPECT_TRUE(engine::Scenes::Find("Stroller")->IsActive()) << "no most-wanted man takes his place";
    std::set<int> winds;
    for (int second = 0; second < 20; ++second) {
        RunSeconds(1);
        EXPECT_GE(level->Wind(), 0.5f);
        EXPECT_LE(level->Wind(), 2.5f);
        // Winds are sorted into steps of a tenth, 1.23 becoming 12, so tiny differences do not
        // count. Twenty samples must fill at least six steps while staying between 0.5 and 2.5.
        winds.insert(static_cast<int>(level->Wind() * 10));
    }
    EXPECT_GT(winds.size(), 5u) << "the wind changes";
    EXPECT_TRUE(RunUntil([] { return AnimatorOf("Tourist").GetBool("Texting"); }, 90));
}

TEST_F(MissionScriptsTest, ThePhoneStaysInThePocketOnceAShotHasScatteredTheSquare) {
    Begin("HarbourStory14");
    // Kept as a reference so that it can be checked later whether the tourist is still there.
    const engine::Ref<engine::Animator> tourist = &AnimatorOf("Tourist");
    int corners = 0;
    EventManager::Instance()->NotifEvent.Add(level.Pointer(), [&](const EventManager::Event& event) {
        // Adds 1 for an event whose parameters are exactly this one name, and 0 for any other.
        corners += event.parameters == std::vector<std::string>{"InformerAtCorner"};
    });
    Throw(EventManager::EventType::ShotNoise);
    // Waits for two corner reports before looking, so the phone has had time to come out if the
    // noise had not prevented it.
    ASSERT_TRUE(RunUntil([&] { return corners >= 2; }, 90));
    // Without him the next line would have nothing to read, so the test stops here.
    ASSERT_TRUE(tourist);
    EXPECT_FALSE(tourist->GetBool("Texting"));
}

TEST_F(MissionScriptsTest, TheFirstDragsOfTheFirstMissionChooseTheVerticalAxisForThoseInTheTest) {
    for (const bool inTest : {false, true}) {
        AppSwitches::Flags().dynamicInvertY = inTest;
        // Starts from an axis already chosen in both passes. Only the test group has it reset when
        // the mission begins, so the flag then reads the opposite of inTest.
        App::SetYAxisIsSet(true);
        Begin("HarbourStory01");
        // Inactive objects are included because the enabler need not be active, and outside the
        // test its choosing part is hidden.
        const engine::Ref<engine::SceneObject> choosing =
            engine::Scenes::FindAll<ABTestDynamicYEnabler>(engine::Inactive::Include)
                .front()
                ->Owner()
                .FindDescendant("Choosing");
        EXPECT_EQ(choosing->IsActive(), inTest);
        EXPECT_EQ(App::YAxisIsSet(), !inTest);
        // A shot ends the choosing: the prompt is hidden and the axis counts as set in either
        // group.
        Throw(EventManager::EventType::Fired);
        EXPECT_FALSE(choosing->IsActive());
        EXPECT_TRUE(App::YAxisIsSet());
        level = nullptr;
    }
}

TEST_F(MissionScriptsTest, TheRifleKeepsItsWidthOnAnyScreen) {
    Begin("HarbourStory01");
    engine::Camera& camera = *engine::Scenes::Find("WeaponCamera")->Get<engine::Camera>();
    const float aspect = camera.Aspect();
    EXPECT_NEAR(camera.FieldOfView(), 45, 0.1f) << "at " << aspect;
    // At three quarters of the width the aspect shrinks to match, so the field of view has to
    // widen from 45 to about 57.8 degrees: tan(22.5°) is 0.414, and 0.414 / 0.75 = 0.552 is the
    // tangent of 28.9°.
    camera.SetViewport({0, 0, 0.75f, 1});
    RunFrames();
    // Half the visible width at distance 1 is the tangent of half the angle times the aspect, and
    // it must equal the value from before the change.
    const float halfWidth = std::tan(camera.FieldOfView() * engine::DegToRad / 2) * camera.Aspect();
    EXPECT_NEAR(halfWidth, std::tan(45 * engine::DegToRad / 2) * aspect, 0.01f);
}

}  // namespace
}  // namespace quorrel
