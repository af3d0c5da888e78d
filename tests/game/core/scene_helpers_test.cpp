/*
 * Covers the small scene helpers: bounds and layer searches, particle rates, widget docking,
 * waits, timers, followers, rotators and calls authored in scene data. Most tests spawn objects
 * from JSON, run some frames or seconds and read the resulting state. Frames matter because
 * components do their work as the engine runs, so several checks hold only after the next one.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/screen.h"
#include "game/core/components/lifetime.h"
#include "game/core/components/motion.h"
#include "game/core/utils/bounds.h"
#include "game/core/utils/effects.h"
#include "game/core/utils/layout.h"
#include "game/core/utils/scene_objects.h"
#include "game/core/utils/waits.h"
#include "support/engine_test.h"
#include "support/errors.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

using SceneHelpers = support::EngineTest;

TEST_F(SceneHelpers, BoundsAndLayerSearchesTakeOnlyWhatWasAskedFor) {
    const Ref<SceneObject> car = Spawn(R"({"position": [100, 0, 0], "components": {"MeshRenderer": {"mesh": "cube"}},
        "children": [{"name": "Driver", "layer": "People", "position": [0, 5, 0], "components": {"MeshRenderer": {"mesh": "cube"}}}]})");
    // Two unit cubes at heights 0 and 5 span -0.5 to 5.5, which gives the centre 2.5 and the half
    // height 3.
    EXPECT_EQ(VantorUtils::GetBounds(*car), (engine::Bounds{{100, 2.5f, 0}, {0.5f, 3, 0.5f}}));
    // The mask names layers to leave out: with People given, the driver's cube no longer counts
    // and the car's own remains.
    EXPECT_EQ(VantorUtils::GetBounds(*car, engine::LayerMask::Of({"People"})),
              (engine::Bounds{{100, 0, 0}, Vector3(0.5f)}));
    EXPECT_THAT(SceneObjectExtensions::FindSceneObjectsWithLayer("People"), testing::ElementsAre(car->Child(0)));
    // The width sets the scale, 2 / 4 = 0.5, so the height becomes 1. The zero depth sets no
    // limit.
    EXPECT_EQ(VantorUtils::ResizeToFit({4, 2, 0}, {2, 2, 2}), Vector3(2, 1, 0));
}

TEST_F(SceneHelpers, ARateIsCopiedByItsModeAndKeepsTheSystemsOwn) {
    const auto particles = SceneObject::Create("Dust")->Add<engine::ParticleSystem>();
    ParticleExtension::SetEmissionRate(*particles, engine::MinMaxCurve::Between(2, 5));
    // A constant rate brings over its mode and its value, 9, but not the lower bound, so the 2
    // from the call before stays in the settings.
    ParticleExtension::SetEmissionRate(*particles, engine::MinMaxCurve::Of(9));
    EXPECT_EQ(ParticleExtension::GetEmissionRate(*particles), 9);
    EXPECT_EQ(particles->Settings().rate.constantMin, 2);
    EXPECT_EQ(particles->Settings().rate.mode, engine::MinMaxCurve::Mode::Constant);
}

TEST_F(SceneHelpers, DockingAnchorsAWidgetInItsParent) {
    const auto bar =
        Spawn(R"({"template": "ui/Root", "children": [{"name": "Bar", "components": {"Widget": {"size": [10, 40]}}}]})")
            ->FindChild("Bar")
            ->Get<widgets::Widget>();
    LayoutRectExtensions::SetLayoutDock(*bar, LayoutDock::HORIZONTALUP);
    RunFrames();
    // The parent is 1280 by 720 about the origin, so its top edge is at 360 and a bar 40 high
    // starts at 320. Docking replaces the width of 10 by the parent's and keeps the height.
    EXPECT_EQ(bar->RectIn(nullptr), (engine::Rect{-640, 320, 1280, 40}));
    LayoutRectExtensions::SetSizeDeltaInParentRate(*bar, 0.5f, 0.5f);
    RunFrames();
    // Half of 1280 by 720, centred: 640 by 360 from -320, -180.
    EXPECT_EQ(bar->RectIn(nullptr), (engine::Rect{-320, -180, 640, 360}));
    // No larger than the screen.
    bar->SetSize({10, 5000});
    LayoutRectExtensions::SetLayoutDock(*bar, LayoutDock::VERTICALLEFT);
    // The size is already limited when the call returns; no frame has to run first.
    EXPECT_EQ(bar->Size(), engine::Vector2(10, engine::Screen::Height()));
}

TEST_F(SceneHelpers, AFixedWaitCountsPhysicsStepsAndCanBeBroken) {
    const auto owner = SceneObject::Create("Owner")->Add<engine::Component>();
    int asked = 0;
    // The condition counts how often it is asked and never comes true, so this wait lasts its full
    // time.
    const auto whole = owner->Start(VantorUtils::WaitForSecondsFixed(0.05f, [&] { return ++asked < 0; }));
    // A condition that is true at the first question ends the wait inside Start, whatever its
    // length.
    EXPECT_FALSE(owner->Start(VantorUtils::WaitForSecondsFixed(9.0f, [] { return true; })).IsRunning());
    EXPECT_TRUE(RunUntil([&] { return !whole.IsRunning(); }));
    EXPECT_EQ(asked, 3);
}

TEST_F(SceneHelpers, ATimerStartsOverWhenItIsEnabledAgain) {
    const Ref<SceneObject> flash = Spawn(R"({"components": {"TimedDestroy": {"time": 1, "deactivate": true}}})");
    const Ref<SceneObject> spark = Spawn(R"({"components": {"DestroyObj": {}}})");
    RunSeconds(0.6);
    EXPECT_FALSE(spark);
    // Switching off and on after 0.6 seconds starts the one-second countdown again. At 0.9 seconds
    // after that, 1.5 in all, the object must still be active; 0.2 later, at 1.1, it must not.
    flash->Get("TimedDestroy")->SetEnabled(false);
    flash->Get("TimedDestroy")->SetEnabled(true);
    RunSeconds(0.9);
    EXPECT_TRUE(flash->IsActive());
    RunSeconds(0.2);
    EXPECT_FALSE(flash->IsActive());
}

TEST_F(SceneHelpers, AFollowerCopiesOnlyItsAxesFromARotatorThatCanBeStopped) {
    LoadScene(R"([
        {"name": "Fan", "position": [1, 2, 3], "components": {"SimpleRotator": {"axis": [0, 1, 0], "rotationSpeed": 90}}},
        {"name": "Shadow", "position": [7, 0, 0], "components": {"Framework.FollowTransform":
            {"Source": "/Fan", "positionMask": {"Y": true}, "rotationMask": {"Y": true}}}}])");
    const Ref<SceneObject> shadow = engine::Scenes::Find("Shadow");
    RunSeconds(1);
    // Only the height is masked in, so the shadow takes the 2 from the fan and keeps its own 7 and
    // 0.
    EXPECT_EQ(shadow->Position(), Vector3(7, 2, 0));
    // One second at 90 degrees a second; the tolerance of two degrees allows for the length of a
    // frame.
    EXPECT_NEAR(shadow->EulerAngles().y, 90.0f, 2.0f);
    engine::Scenes::Find("Fan")->SendMessage("Stop");
    RunFrames();
    // Stopping also puts the fan back to its starting angle, and the follower copies that in the
    // next frame.
    EXPECT_EQ(shadow->EulerAngles().y, 0.0f);
}

TEST_F(SceneHelpers, ARotatorRepaintsItsWidgetAndThoseBelowOnlyWhenAskedTo) {
    for (const bool forced : {false, true}) {
        const Ref<SceneObject> root = Spawn(fmt::format(R"({{"template": "ui/Root", "children": [{{"name": "Dial",
            "components": {{"Widget": {{"size": [40, 40]}}, "SimpleRotator": {{"axis": [0, 0, 1], "rotationSpeed": 90,
            "forceWidgetUpdate": {}}}}}, "children": [{{"components": {{"Widget": {{"size": [4, 4]}}}}}}]}}]}})",
                                                        forced));
        const std::vector<Ref<widgets::Widget>> dial =
            root->GetInChildren<SimpleRotator>()->Owner().GetAllInChildren<widgets::Widget>();
        ASSERT_EQ(dial.size(), 2u);
        std::vector<uint64_t> painted;
        for (const Ref<widgets::Widget>& widget : dial) {
            // Patches is called first so that the widget is painted and its version settled; the
            // comma keeps this order, and the version is what gets stored.
            painted.push_back((widget->Patches(1.0f), widget->PaintVersion()));
        }
        RunFrames();
        for (size_t i = 0; i < dial.size(); ++i) {
            // Asking for the patches again lets a pending repaint happen. The version then differs
            // only if the rotator asked for one, and this must hold for the dial as well as the
            // widget below it.
            dial[i]->Patches(1.0f);
            EXPECT_EQ(dial[i]->PaintVersion() != painted[i], forced) << dial[i]->Owner().Path();
        }
        engine::Destroy(root);
    }
}

TEST_F(SceneHelpers, AuthoredCallsFollowEnablingAndTheGameMode) {
    LoadScene(R"([
        {"name": "Mode", "components": {"GameModeSetter": {"SetOnEnable": true, "gameMode": "PVP"}}},
        {"name": "Lamp", "active": false}, {"name": "Dark"}, {"name": "Arena", "active": false},
        {"name": "Switch", "active": false, "components": {
            "OnEnableOnDisable": {"activateAsMyself": {"call": "/Lamp:SetActive", "with": false},
                                  "neverAsMyself": {"call": "/Dark:SetActive", "with": false}},
            "GameModeAdaptor": {"PVP": {"call": "/Arena:SetActive", "with": true}}}}])");
    // The switch starts inactive, so the search has to include inactive objects.
    const Ref<SceneObject> lightSwitch = &engine::Scenes::Find<OnEnableOnDisable>(engine::Inactive::Include)->Owner();
    for (const bool on : {true, false}) {
        // The authored argument false is replaced by the switch's own state: the lamp receives it
        // as it is, the dark object receives its opposite.
        lightSwitch->SetActive(on);
        // Find sees active objects only, so a null result means switched off.
        EXPECT_EQ(engine::Scenes::Find("Lamp") != nullptr, on);
        EXPECT_EQ(engine::Scenes::Find("Dark") != nullptr, !on);
    }
    // The mode object set PVP when it was enabled, so the adaptor chose the PVP call. Switching
    // the adaptor off does not undo it.
    EXPECT_TRUE(engine::Scenes::Find("Arena"));
}

}  // namespace
}  // namespace quorrel
