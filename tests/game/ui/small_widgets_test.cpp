/*
 * Runs small menu components in scenes written as JSON and checks what they do to scale, text,
 * alpha, position, parent and visibility. A test builds its scene, usually with StartWith, lets
 * frames or transitions pass, then looks its objects up by the names given in the JSON, so a name
 * must change in both places together. RunFrames and RunSeconds can stop partway through an
 * animation, while FinishTransitions waits for the end; several checks depend on which of them
 * came before.
 */
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/states.h"
#include "game/ui/windows/backdrop.h"
#include "game/ui/windows/window.h"
#include "menus_fixture.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using engine::Vector2;
using widgets::Widget;

class SmallWidgetsTest : public MenusFixture {
protected:
    // With nullptr in place of a reference widget, rects of different widgets come out in one
    // common space and can be compared directly.
    static engine::Rect RectOf(std::string_view name) { return Find<Widget>(name).RectIn(nullptr); }
    static engine::Vector3 ScaleOf(std::string_view name) { return Named(name).LocalScale(); }
};

TEST_F(SmallWidgetsTest, AFractionCountsAtAnEvenPaceAndAShadowFollowsItsText) {
    StartWith(R"({"name": "Zoom", "components": {"Label": {"text": "x"}, "AnimatedFractionalNumericalText": {}}},
        {"name": "Shadow", "components": {"ShadowText": {"targetLabel": "Zoom", "sizeMultiplier": 2, "maxSize": 5}}})");
    EXPECT_EQ(ScaleOf("Shadow").x, 2);
    Find<AnimatedFractionalNumericalText>("Zoom").SetValue(2.5f, 0.4f);
    RunFrames(5);
    // Five frames give a quarter of 2.5, so they amount to a quarter of the 0.4 s, or 0.1 s, and
    // the count is linear.
    EXPECT_NEAR(std::stof(TextOf("Zoom")), 0.625f, 0.01f);
    FinishTransitions();
    EXPECT_EQ(TextOf("Zoom"), "2.5");
    // "2.5" has three characters, and 3 times the multiplier 2 is 6, which maxSize cuts to 5. The
    // single "x" gave 1 * 2 = 2 before.
    EXPECT_EQ(ScaleOf("Shadow").x, 5);
}

TEST_F(SmallWidgetsTest, ALongTextTakesTheRoomierLayout) {
    // Both layouts hold the same localized text, and the scene starts with the wrong one active,
    // so the selector has to switch Big on and Small off by itself.
    StartWith(R"({"name": "Hint", "components": {"Menu.TextSizeSelector":
        {"groupBig": "Big", "groupSmall": "Small", "sizeForBig": 2}}, "children": [
        {"name": "Big", "active": false, "components": {"Label": {}, "Localizer": {"key": "SplashMotto"}}},
        {"name": "Small", "components": {"Label": {}, "Localizer": {"key": "SplashMotto"}}}]})");
    EXPECT_TRUE(Shows("Big"));
    EXPECT_FALSE(Shows("Small"));
    EXPECT_NE(TextOf("Big"), "");
}

TEST_F(SmallWidgetsTest, ScalersFollowTheScreenAndTheCamera) {
    const float dpi = engine::Screen::Dpi();
    engine::Screen::SetDpi(180);
    StartWith(R"({"name": "Flat", "components": {"Camera": {"orthographic": true, "orthographicSize": 9}}},
        {"name": "Quad", "active": false, "components": {"AspectRatioResizer": {"camera": "Flat"}}},
        {"name": "Wide", "components": {"FixedHorizontalScale": {"referenceCamera": "Flat", "size": 9}}},
        {"name": "Capped", "components": {"FixedHorizontalScale": {"referenceCamera": "Flat", "maximumAspect": 1.5}}},
        {"name": "Real", "components": {"UIFixedRealSize": {}}})");
    // The density is put back before the first check. "Real" must therefore have taken its scale
    // while the scene started at 180, and later tests see the old value.
    engine::Screen::SetDpi(dpi);
    Named("Quad").SetActive(true);
    // An orthographic size of 9 is half the view's height, so the quad is 18 high, and 18 * 16 / 9
    // = 32 wide on a 16:9 screen.
    EXPECT_NEAR(ScaleOf("Quad").x, 32, 0.01);
    EXPECT_NEAR(ScaleOf("Quad").y, 18, 0.01);
    // Here the size of 9 is multiplied by the aspect: 9 * 16 / 9 = 16. For "Capped" the aspect of
    // about 1.78 is held at 1.5.
    EXPECT_NEAR(ScaleOf("Wide").x, 16, 0.01);
    EXPECT_EQ(ScaleOf("Capped").x, 1.5f);
    EXPECT_EQ(ScaleOf("Real").x, 0.5f);
}

TEST_F(SmallWidgetsTest, AMarkerGrowsWithItsDistanceAndTheFieldOfView) {
    StartApp();
    const auto eye = Spawn(R"({"components": {"Camera": {"fieldOfView": 20}}})");
    const auto marker = Spawn(R"({"position": [0, 0, 50], "components":
        {"MeshRenderer": {"mesh": "cube", "materials": ["plain"]}, "FixedScreenSize": {"size": 0.002}}})");
    // Calls the draw hook directly with the chosen camera. The scale is distance * field of view *
    // size, here 50 * 20 * 0.002 = 2.
    marker->Get<engine::Renderer>()->BeforeDraw(*eye->Get<engine::Camera>());
    EXPECT_NEAR(marker->LocalScale().x, 2, 0.001);
}

TEST_F(SmallWidgetsTest, EvenCellsAreAlikeAndAFrameFitsAroundThem) {
    StartWith(
        R"({"name": "Row", "components": {"Widget": {"size": [300, 100]}, "UIDistributeEven": {"padding": [20, 0]},
        "ChangeAllAnchorsTo": {}}, "children": [{"name": "A", "components": {"Sprite": {}}},
        {"name": "B", "components": {"Sprite": {}}}, {"name": "C", "components": {"Sprite": {}}}]},
        {"name": "Box", "position": [40, 0, 0], "components": {"Sprite": {"size": [100, 60]}}},
        {"name": "Frame", "components": {"Sprite": {}, "AutoResize": {"targetRoot": "Box", "padLeft": -8, "padTop": 4}}})");
    RunFrames(2);
    // Each cell gets a third of the 300, less the horizontal padding: 100 - 20 = 80.
    for (const char* cell : {"A", "B", "C"}) {
        EXPECT_NEAR(RectOf(cell).Max().x - RectOf(cell).Min().x, 80, 1) << cell;
    }
    // The pads are signed offsets added to the edges: -8 moves the left edge outwards and 4 raises
    // the top, while the right and bottom edges stay on the box.
    EXPECT_EQ(RectOf("Frame").Min(), RectOf("Box").Min() - Vector2(8, 0));
    EXPECT_EQ(RectOf("Frame").Max(), RectOf("Box").Max() + Vector2(0, 4));
    // The call is made on the row but checked on a child, since it is the widgets below that must
    // take the new mode.
    Find<ChangeAllAnchorsTo>("Row").ChangeAllAnchors();
    EXPECT_EQ(Find<Widget>("B").AnchorUpdateMode(), widgets::AnchorUpdate::OnEnable);
}

TEST_F(SmallWidgetsTest, SelectorsShowOneFormAtATime) {
    StartWith(R"({"name": "On"}, {"name": "Off"}, {"name": "Main"}, {"name": "Middle"}, {"name": "Busy"},
        {"name": "Group", "components": {"UIElementGroupStateManager": {"enabledWhenOn": ["On"], "enabledWhenOff": ["Off"]},
         "CenteredSelector": {"mainObject": "Main", "centeredObject": "Middle"}}},
        {"name": "Send", "template": "ui/Button", "components": {"ButtonProcess": {"label": "Label", "loading": "Busy"}}},
        {"name": "Regional", "components": {"ChinaGameobjectEnabler": {}}})");
    EXPECT_FALSE(Shows("Regional"));
    EXPECT_FALSE(Shows("On") || Shows("Busy"));
    // Going to true and then back to false proves that each selector also undoes its change. The
    // loop ends on false, which leaves "Off" showing for the last check.
    for (const bool state : {true, false}) {
        Find<UIElementGroupStateManager>("Group").SetState(state);
        Find<CenteredSelector>("Group").SetCenter(state);
        Find<ButtonProcess>("Send").SetProcessing(state);
        for (const char* name : {"On", "Middle", "Busy"}) {
            EXPECT_EQ(Shows(name), state) << name;
        }
        EXPECT_NE(Shows("Off"), state);
        EXPECT_NE(Shows("Main"), state);
        EXPECT_NE(Find<widgets::Button>("Send").Enabled(), state);
    }
    Named("Group").SetActive(false);
    EXPECT_FALSE(Shows("Off"));
}

TEST_F(SmallWidgetsTest, AFaderGoesBothWaysAndATweenRestartsWithItsObject) {
    StartWith(R"({"name": "Fader", "active": false, "components": {"Sprite": {},
         "AlphaTweener": {"enabled": false, "from": 0, "to": 1}, "Menu.ScreenFader": {"spriteFade": ".", "screenTween": "."}}},
        {"name": "Flash", "components": {"Sprite": {}, "AlphaTweener": {"from": 0, "to": 1}, "UITweenerControl": {}}})");
    // The object starts inactive with its tweener disabled, so FadeIn has to wake both before the
    // alpha can reach 1.
    Find<Menu::ScreenFader>("Fader").FadeIn();
    FinishTransitions();
    EXPECT_EQ(Find<Widget>("Fader").Alpha(), 1);
    Find<Menu::ScreenFader>("Fader").FadeOut();
    FinishTransitions();
    EXPECT_EQ(Find<Widget>("Fader").Alpha(), 0);

    // The transitions awaited above also ran this tween to its end. Only a restart from 0 on
    // activation can bring the alpha below 0.5 again.
    EXPECT_EQ(Find<Widget>("Flash").Alpha(), 1);
    Named("Flash").SetActive(false);
    Named("Flash").SetActive(true);
    RunFrames();
    EXPECT_LT(Find<Widget>("Flash").Alpha(), 0.5f);
}

TEST_F(SmallWidgetsTest, AListScrollsOnlyOnceItsWindowHasArrived) {
    StartWith(R"({"name": "Window", "template": "windows/Window", "children": [{"name": "List", "template": "ui/List",
        "components": {"Menu.ScrollViewDelayer": {"scroll": "View", "window": ".."}}}]})");
    Find<Menu::Window>("Window").Show();
    RunFrames();
    // The window is still coming in after these frames, and the view has to stay disabled until it
    // has arrived.
    EXPECT_FALSE(Find<widgets::ScrollView>("View").Enabled());
    FinishTransitions();
    EXPECT_TRUE(Find<widgets::ScrollView>("View").Enabled());
}

TEST_F(SmallWidgetsTest, TexturesArriveAsTheirObjectsStart) {
    StartWith(
        R"({"name": "Splash", "components": {"Picture": {}, "SplashTextureSetter": {"splashAndroid": "packs/Gems2"},
        "SoftLinkTexture": {"softLinks": [{"material": "plain", "shaderParam": "extra", "textureName": "packs/Gems2"}]}}})");
    const auto texture = engine::Assets::Load<engine::Texture>("packs/Gems2");
    EXPECT_EQ(Find<widgets::Picture>("Splash").Texture(), texture);
    // The material is loaded again by name, so the texture must have been set on the shared asset
    // and not on a private copy.
    EXPECT_EQ(engine::Assets::Load<engine::Material>("plain")->GetTexture("extra"), texture);
}

TEST_F(SmallWidgetsTest, ARotatorTurnsFromItsPhaseAndAClipFollowsItsSlots) {
    StartWith(
        R"({"name": "Fan", "position": [0, 0, 2], "components": {"Rotator": {"rotationSpeed": 30, "rotationPhase": 10}}},
        {"name": "Ground", "position": [1, 2, 3]}, {"name": "Slot", "position": [4, 5, 6]},
        {"name": "Clip", "children": [{"name": "Round"}],
         "components": {"ClipgroundBulletConstrain": {"clipGround": "Ground", "bulletSlots": ["Slot"]}}})");
    RunSeconds(1);
    // One second at 30 degrees, plus the phase of 10 times the object's z of 2, makes 50; the
    // tolerance covers a few frames.
    EXPECT_NEAR(Named("Fan").LocalEulerAngles().y, 50, 2);
    EXPECT_EQ(Named("Clip").LocalPosition(), engine::Vector3(1, 2, 3));
    // The child gets the slot's numbers as its local position, although its parent has itself
    // moved to (1, 2, 3).
    EXPECT_EQ(Named("Round").LocalPosition(), engine::Vector3(4, 5, 6));
}

TEST_F(SmallWidgetsTest, AButtonMovesAnObjectToAnotherParentWithEitherPose) {
    StartWith(R"({"name": "Left", "position": [-50, 0, 0]}, {"name": "Right", "position": [50, 0, 0]},
        {"name": "Badge", "position": [5, 0, 0], "components": {"Reparent": {}}},
        {"name": "Jump", "template": "ui/Button",
         "components": {"Button": {"onClick": {"call": "Badge:ChangeParent", "with": "Left"}}}},
        {"name": "Stay", "template": "ui/Button",
         "components": {"Button": {"onClick": {"call": "Badge:ReParent", "with": "Right"}}}})");
    Click("Jump");
    // ChangeParent keeps the local position: x stays 5 under a parent at -50, which puts the badge
    // at -45 in the world.
    EXPECT_NEAR(Named("Left/Badge").LocalPosition().x, 5, 0.01);
    Click("Stay");
    // ReParent keeps the world position instead: -45 seen from a parent at 50 is -45 - 50 = -95.
    EXPECT_NEAR(Named("Right/Badge").LocalPosition().x, -95, 0.01);
}

}  // namespace
}  // namespace quorrel
