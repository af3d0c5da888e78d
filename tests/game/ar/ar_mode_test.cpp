/*
 * Tests the augmented reality mode from its entry objects to the mission itself. The first tests
 * cover the enabler, the entry button and the picture button of the gear view, and the
 * ARMissionTest ones load the mission scene and work through its manager. A surface is found
 * either by holding Space for a frame or more or by calling OnPlaneFound directly, and much of
 * what is checked changes at that moment. Input and scene loads take effect only as frames run,
 * hence the RunFrames calls between steps.
 */
#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "game/ar/ar_entry.h"
#include "game/ar/ar_managers.h"
#include "game/ar/ar_mission_ui.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/utils/dates.h"
#include "game_support/game_test.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Vector3;

class ARModeTest : public support::GameTest {
protected:
    ARModeTest() { StartApp(); }

    // The key stays down until a second call with false, so a caller has to run frames in between
    // for the press to be noticed.
    static void Hold(engine::Key key, bool held) {
        auto& input = engine::System::Get<engine::InputQueue>();
        held ? input.KeyDown(key) : input.KeyUp(key);
    }
};

TEST_F(ARModeTest, AnEnablerShowsItsObjectByTheSwitchOnlyWhenGivenTheInteractor) {
    for (const bool on : {false, true}) {
        Edition::Current().augmentedReality = on;
        // Two equal objects, of which just the first is given the interactor. With the switch off
        // the first one hides, while the second stays visible because nothing told it about the
        // switch.
        const auto given = Spawn(R"({"components": {"ARObjectEnabler": {"object": "."}}})");
        const auto left = Spawn(R"({"components": {"ARObjectEnabler": {"object": "."}}})");
        given->Get<ARObjectEnabler>()->SetArInteractor(&App::ARInteractor());
        RunFrames(2);
        EXPECT_EQ(given->ActiveSelf(), on);
        EXPECT_TRUE(left->ActiveSelf());
    }
}

TEST_F(ARModeTest, OnlyThePressedButtonAnswersThePermissionAndLoadsItsScene) {
    const auto buttons = Spawn(R"({"children": [{"name": "Gear", "components": {"ARButton": {}}},
        {"name": "Mission", "components": {"ARButton": {}}}]})");
    buttons->FindChild("Gear")->Get<ARButton>()->GoToARGear();
    // Both buttons could hear the answer to the permission request. The one that wasn't pressed
    // keeps the mode None, and so must not load the mission scene in place of the gear scene.
    EXPECT_EQ(buttons->FindChild("Mission")->Get<ARButton>()->Mode(), ARButton::ARMode::None);
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Find<VantorGearARManager>() != nullptr; }, 2));
    EXPECT_FALSE(engine::Scenes::Find<VantorMissionARManager>());
}

TEST_F(ARModeTest, InTheGearViewAFoundSurfaceBringsTheCameraButtonWhosePictureTheControllerHears) {
    engine::Scenes::Load("LudraARKitGearScene");
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Find<ARGearController>() != nullptr; }, 2));
    int heard = 0;
    const engine::Tracked listener;
    ARGameUI::OnTakePicture.Add(&listener, [&heard] { ++heard; });
    const auto picture = engine::Scenes::Find("ARHud")->FindChild("TakePicture");
    RunFrames(2);
    EXPECT_FALSE(picture->ActiveSelf());
    // Stands in for finding a surface. The picture button is hidden before it and shown after it.
    Hold(engine::Key::Space, true);
    RunFrames(2);
    Hold(engine::Key::Space, false);
    RunFrames(2);
    ASSERT_TRUE(picture->ActiveSelf());
    picture->Get<widgets::Button>()->Click();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(picture->ActiveSelf()) << "hidden while the picture is taken";
    // The button is hidden just for the moment of the picture, so that it isn't in the shot, and
    // is back within a second.
    RunSeconds(1);
    EXPECT_TRUE(picture->ActiveSelf());
}

class ARMissionTest : public ARModeTest {
protected:
    ARMissionTest() {
        engine::Scenes::Load("LudraARKitMissionScene");
        // GoogleTest's ASSERT macros can't be used in a constructor, so a scene that fails to load
        // is only recorded here. The tests use the manager without checking it again.
        EXPECT_TRUE(
            RunUntil([this] { return (manager = engine::Scenes::Find<VantorMissionARManager>()) != nullptr; }, 2));
        RunFrames(2);
    }

    /// Hidden ones too.
    static engine::Ref<engine::SceneObject> Find(std::string_view path) {
        // Splits at the first slash: "UI Root/Tutorial" looks up the root "UI Root" and then its
        // child "Tutorial". A path without a slash is the root's own name.
        const auto slash = path.find('/');
        const auto root = engine::Scenes::Find(path.substr(0, slash));
        return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
    }

    engine::Ref<VantorMissionARManager> manager;
};

TEST_F(ARMissionTest, TheCloudShowsTheFirstThousandPointsUntilASurfaceIsFound) {
    // Raised well above 1500, so that the particle system's own limit can't be what cuts the
    // points down to 1000.
    manager->PointCloud()->Settings().maxParticles = 5000;
    std::vector<Vector3> points(1500);
    for (size_t index = 0; index < points.size(); ++index) {
        // Each point carries its index as x, so a last x of 999 proves that the first thousand
        // were taken, in order.
        points[index] = Vector3(static_cast<float>(index), 0, 1);
    }
    manager->SetPointCloud(points);
    RunFrames();
    const auto shown = manager->PointCloud()->Particles();
    ASSERT_EQ(shown.size(), 1000u);
    EXPECT_EQ(shown.back().position.x, 999);
    EXPECT_TRUE(Find("UI Root/Tutorial")->ActiveSelf());

    Hold(engine::Key::Space, true);
    RunFrames();
    Hold(engine::Key::Space, false);
    EXPECT_FALSE(Find("UI Root/Tutorial")->ActiveSelf());
    // The same points are sent again, but now that the surface is found, they leave one particle
    // of size zero, which shows nothing.
    manager->SetPointCloud(points);
    RunFrames();
    ASSERT_EQ(manager->PointCloud()->Particles().size(), 1u);
    EXPECT_EQ(manager->PointCloud()->Particles().front().size, 0);
}

TEST_F(ARMissionTest, AimingSwapsTheLauncherForTheCrosshairAndEachModeFiresItsOwnWay) {
    manager->OnPlaneFound();
    RunFrames();
    const auto launcher = Find("ARCamera/Launcher");
    const auto crosshair = Find("UI Root/Screens/ARHud/CrossHair");
    EXPECT_TRUE(launcher->ActiveSelf());
    // Counts the launched copies among all roots by their name. No frame runs between the two
    // shots, so the first rocket is still there and the count goes from 1 to 2.
    const auto rockets = [] {
        return std::ranges::count(engine::Scenes::AllRoots(), "ARRocket(Clone)",
                                  [](auto& root) { return root->Name(); });
    };

    ARUI::OnAimClick();
    EXPECT_TRUE(crosshair->ActiveSelf() && !launcher->ActiveSelf());
    ARUI::OnShoot();
    EXPECT_EQ(rockets(), 1);
    // While aiming, the rocket starts at the camera itself.
    EXPECT_EQ(engine::Scenes::Find("ARRocket(Clone)")->Position(), Find("ARCamera")->Position());

    ARUI::OnAimClick();
    EXPECT_TRUE(!crosshair->ActiveSelf() && launcher->ActiveSelf());
    ARUI::OnShoot();
    EXPECT_EQ(rockets(), 2);
}

TEST_F(ARMissionTest, TheClockStartsAtThirtyStandsStillWhileHiddenAndEndsOnce) {
    int overs = 0;
    const auto clock = Find("UI Root/Screens/ARHud/Time");
    clock->Get<ARTimeLeft>()->TimeOver.Add([&] { ++overs; });
    // The clock lies below the HUD, so both have to be active before it can run.
    Find("UI Root/Screens/ARHud")->SetActive(true);
    clock->SetActive(true);
    RunFrames();
    const auto label = clock->FindChild("Value")->Get<widgets::Label>();
    EXPECT_EQ(label->Text(), VantorUtils::FormatTimeSpanShorter(engine::TimeSpan::FromSeconds(30)));
    // The clock goes from 30 to 19.5 and reads 20. The odd half second keeps the check clear of
    // the moment when the number changes.
    RunSeconds(10.5);
    EXPECT_EQ(clock->Get<ARTimeLeft>()->CurrentTime(), 20);
    clock->SetActive(false);
    EXPECT_EQ(engine::Time::Scale(), 0);
    // These 5 seconds pass while the clock is hidden and the time scale is zero. If they counted,
    // the clock would read about 15 afterwards instead of 20.
    RunSeconds(5);
    clock->SetActive(true);
    RunSeconds(0.2);
    EXPECT_EQ(clock->Get<ARTimeLeft>()->CurrentTime(), 20);
    // Longer than the time that is left, so an event that repeated after zero would be counted
    // more than once.
    RunSeconds(25);
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(Find("UI Root/Screens/Lost")->IsActive());
}

}  // namespace
}  // namespace quorrel
