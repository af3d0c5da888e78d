#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/shooter/aiming/force_touch.h"
#include "game/shooter/view/camera_framing.h"
#include "range_fixture.h"

namespace quorrel {
namespace {

using Aiming = support::RangeTest;

TEST_F(Aiming, ADragTurnsTheViewLessWhenZoomedAndNeverBeyondTheArc) {
    Begin("Harrow");
    camera->ResetLookTo();
    engine::InputQueue& input = engine::System::Get<engine::InputQueue>();
    const auto turnOfDrag = [&](float zoom, float pixels) {
        camera->SetOverrideZoom(zoom);
        const float before = camera->Angle().x;
        input.FingerDown(0, {640, 360});
        for (int frame = 0; frame <= 30; ++frame) {
            RunFrames();
            input.FingerMove(0, {640 + pixels * static_cast<float>(frame) / 30, 360});
        }
        RunFrames(20);
        input.FingerUp(0, {640 + pixels, 360});
        RunFrames(2);
        return camera->Angle().x - before;
    };
    // Unzoomed, the view turns by what the drag spans across the middle of the 40° picture, 2 tan 20° radians to its
    // height, so that the picture follows the finger; zoomed six times, by a sixth of that, and a little less. Sway
    // accounts for the rest.
    const float unzoomed = 200 / 720.0f * 2 * std::tan(20 * engine::DegToRad) * engine::RadToDeg;
    EXPECT_NEAR(turnOfDrag(1, 200), unzoomed, 0.3f);
    EXPECT_NEAR(turnOfDrag(6, -200), -unzoomed * 0.85f / 6, 0.3f);
    turnOfDrag(1, 4000);
    EXPECT_NEAR(camera->Angle().x, camera->MaxRotation().x, 0.1f);
}

TEST_F(Aiming, AHardPressIsReportedOnceEachWayAndOnlyWhereItIsFelt) {
    StartApp();
    Game::ForceTouch& force = *App::ForceTouch();
    force.SetIsAbTestOn(true);
    EXPECT_FALSE(force.CheckFireDown({.pressure = 9}));

    engine::Device().feelsTouchPressure = true;
    std::string reports;
    for (const float pressure : {3.0f, 5.0f, 7.0f, 2.0f, 1.0f}) {
        reports += force.CheckFireUp({.pressure = pressure}) ? "U" : "";
        reports += force.CheckFireDown({.pressure = pressure}) ? "D" : "-";
    }
    engine::Device().feelsTouchPressure = false;
    EXPECT_EQ(reports, "-D-U--");
}

TEST_F(Aiming, AHorizontalCameraShowsMoreHeightOnANarrowerScreen) {
    const auto view = Spawn(R"({"components": {"Camera": {}, "CameraHorizontal": {"fieldOfView": 90}}})");
    RunFrames(2);
    EXPECT_NEAR(view->Get<engine::Camera>()->FieldOfView(), 58.7f, 0.1f);
    view->Get<engine::Camera>()->SetViewport({0, 0, 0.75f, 1});
    RunFrames();
    EXPECT_NEAR(view->Get<engine::Camera>()->FieldOfView(), 73.7f, 0.1f);
}

TEST_F(Aiming, TheRiflesEyepieceShowsThePictureItTookAndSlidesItAsTheViewTurns) {
    Begin("Harrow");
    const engine::Ref<engine::Material> lens =
        engine::Scenes::Find("ScopeLens")->Get<engine::Renderer>()->SharedMaterial();
    ASSERT_TRUE(lens->MainTexture().As<engine::RenderTexture>());
    EXPECT_FALSE(engine::Scenes::Find("ScopeCamera")) << "the camera that took it is gone";
    const engine::Vector2 ahead = lens->TextureOffset();
    camera->SetOverrideZoom(1.0f);
    camera->LookTo(Place("{}", {400, 0, 1000}));
    RunSeconds(2);
    EXPECT_GT(std::abs(lens->TextureOffset().x - ahead.x), 0.05f);
}

}  // namespace
}  // namespace quorrel
