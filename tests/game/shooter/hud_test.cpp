/*
 * Checks the parts of the shooting HUD inside a real mission: sight marks, zoom labels, warnings,
 * messages, the kill bar, the enemy arrow, the radar and the damage flash. The fixture begins the
 * mission with one weapon, then keeps the HUD and the sight that came with it. Tests change the
 * level, the camera or the HUD, run frames or seconds so that the parts can react, and read the
 * result from child objects by path. Animated parts are awaited with RunUntil, so that the order
 * of the steps is checked and not their exact timing.
 */
#include "game/shooter/hud/hud.h"

#include "engine/render/screen.h"
#include "game/core/edition.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/hud/coins.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/shooter/hud/hud_warnings.h"
#include "game/shooter/hud/kill_bar.h"
#include "game/shooter/sight/sight_control.h"
#include "range_fixture.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;

class Hud : public support::RangeTest {
protected:
    void SetUp() override {
        RangeTest::SetUp();
        // The level and the shooter are filled in by Begin, so the HUD and the sight can be
        // fetched after it and not before.
        Begin("Harrow");
        hud = level->HUD();
        sight = shooter->SightControl();
    }

    Ref<SceneObject> Part(std::string_view path) const { return hud->Owner().FindChild(path); }
    bool Shows(std::string_view path) const { return Part(path)->IsActive(); }
    std::string Text(std::string_view path) const { return Part(path)->Get<widgets::Label>()->Text(); }

    Ref<GameScreen::HUD> hud;
    Ref<SightControl> sight;
};

TEST(Sight, MarkStepsAreDoubledPowersOfTen) {
    // The step is the smallest 1, 2, 4 or 8 times a power of ten that covers the range in the
    // given number of marks. 240 / 5 is 48, which lies between 40 and 80, so 80; 900 / 5 is 180,
    // so 200; 3 / 8 is 0.375, so 0.4. A zero range or count gives 0.
    EXPECT_FLOAT_EQ(SightControl::GetGradStepValue(240, 5), 80);
    EXPECT_FLOAT_EQ(SightControl::GetGradStepValue(900, 5), 200);
    EXPECT_FLOAT_EQ(SightControl::GetGradStepValue(3, 8), 0.4f);
    EXPECT_EQ(SightControl::GetGradStepValue(0, 5), 0);
    EXPECT_EQ(SightControl::GetGradStepValue(240, 0), 0);
    EXPECT_EQ(SightControl::DiscretizeTop(3.2f, 2), 4);
}

TEST_F(Hud, AShotLandsOnTheMarksOfTheWindAndTheRangeShown) {
    camera->SetOverrideZoom(6.0f);
    Wall({0, 0, 155});
    RunSeconds(1);
    EXPECT_EQ(sight->GetShootOffset(), engine::Vector2(0.0f));

    // Both begin at a steady zoom, when no marks have been built for them.
    level->SetWind(-3.8f);
    // The sight holds the wind as a whole number, so -3.8 becomes -4, and the shot has to land on
    // the mark for that rounded wind.
    EXPECT_EQ(sight->Wind(), -4);
    level->SetUseBallistics(true);
    RunFrames(2);
    const auto mark = [&](std::string_view name) {
        // Marks are placed in units of a screen 720 high, while the shoot offset is in pixels. On
        // a screen 1440 high a mark at 10 is compared as 20.
        return sight->Owner().FindDescendant(name)->LocalPosition() * engine::Screen::Size().y / 720.0f;
    };
    const engine::Vector2 offset = sight->GetShootOffset();
    EXPECT_NEAR(offset.x, mark("WindMark_-1").x, 0.01f);
    EXPECT_NEAR(offset.y, mark("RangeMark_4").y, 0.01f);

    // Half the zoom makes everything in the sight half as large, so the same wind and range must
    // give half the offset, 6 to 3.
    sight->SetZoomFactor(3);
    EXPECT_NEAR(engine::Distance(sight->GetShootOffset(), offset / 2.0f), 0, 0.01f);
}

TEST_F(Hud, TheZoomLabelsFollowTheZoom) {
    // The second 3 sets a zoom that is already in force and must leave the labels as they are; the
    // last 6 shows that they also follow the zoom back up.
    for (const float zoom : {6.0f, 3.0f, 3.0f, 6.0f}) {
        camera->SetOverrideZoom(zoom);
        RunFrames(2);
        for (const char* label : {"ZoomSlider/BG/Thumb/ZoomLevel", "ZoomButton/ZoomLevel"}) {
            EXPECT_EQ(Text(label), fmt::format("{}×", zoom)) << label;
        }
    }
}

TEST_F(Hud, AGustReachesTheSight) {
    Spawn(R"({"components": {"VariableWindController": {
        "minWind": -4, "maxWind": 4, "varianceTime": 1, "curve": [[0, 0], [1, 1]]}}})");
    // The curve runs from the lowest wind to the highest in one second. After three frames the
    // wind is still near -4 and pushes the shot left; after another 1.5 seconds the curve is done
    // and the wind is 4.
    RunFrames(3);
    EXPECT_LT(sight->GetShootOffset().x, 0);
    RunSeconds(1.5);
    EXPECT_EQ(sight->Wind(), 4);
}

TEST_F(Hud, BlockingInputTakesTheControlsAwayAndGivesThemBack) {
    // Blocking comes first and release second, so the loop ends with the controls back, as the
    // checks below need.
    for (const bool block : {true, false}) {
        hud->SetBlockInput(block);
        for (const char* control : {"AimArea", "ZoomSlider", "TouchControls/Fire"}) {
            EXPECT_EQ(Shows(control), !block) << control;
        }
    }
    Edition::Current().useZoomSlider = false;
    hud->SetShowZoomButton(true);
    EXPECT_TRUE(Shows("ZoomButton") && !Shows("ZoomSlider"));

    // With a full clip there is nothing to reload, so the button waits for the first shot.
    // Blocking must then hide it although a cartridge is still missing.
    EXPECT_FALSE(Shows("Reload"));
    Fire();
    EXPECT_TRUE(Shows("Reload"));
    hud->SetBlockReload(true);
    EXPECT_FALSE(Shows("Reload"));
}

TEST_F(Hud, ShowsLongClipsByNumberAndTimeInWholeSeconds) {
    hud->SetClipSize(60);
    // At most 50 cartridges are drawn. A clip of 60 therefore needs the number as well, while a
    // clip of 4 is drawn whole and hides it.
    EXPECT_EQ(Part("TouchControls/Clip/Cartridges")->ChildCount(), 50);
    EXPECT_TRUE(Shows("TouchControls/Clip/Count"));
    hud->SetClipSize(4);
    EXPECT_EQ(Part("TouchControls/Clip/Cartridges")->ChildCount(), 4);
    EXPECT_FALSE(Shows("TouchControls/Clip/Count"));

    hud->SetOnScreenValueTime(65.2f);
    // A part of a second counts as a whole one, so 65.2 reads as 66 seconds, 1:06. Hours are
    // dropped: 3605 seconds is one hour and 5 seconds, shown as 0:05.
    EXPECT_EQ(Text("Info1/Value"), "1:06");
    hud->SetOnScreenValueTime(3605);
    EXPECT_EQ(Text("Info1/Value"), "0:05");
}

TEST_F(Hud, TheNewestWarningShowsButBeingSpottedStays) {
    using enum HUDWarnings::WarningType;
    HUDWarnings& warnings = *hud->Warnings();
    warnings.AddWarning(CautionMissed, 1);
    warnings.AddWarning(CautionBody, 2);
    EXPECT_EQ(warnings.CurrentWarning(), CautionBody);
    // The number given with a warning is what removes it, and the older warning that is left comes
    // back.
    warnings.RemoveWarning(2);
    EXPECT_EQ(warnings.CurrentWarning(), CautionMissed);
    warnings.AddWarning(Spotted, 1);
    warnings.AddWarning(CautionKill, 2);
    // Takes away the number that Spotted was added under, yet Spotted stays on screen until number
    // 2, the last one left, goes too.
    warnings.RemoveWarning(1);
    EXPECT_TRUE(Shows("Warnings/Spotted"));
    warnings.RemoveWarning(2);
    EXPECT_FALSE(Shows("Warnings/Spotted"));
}

TEST_F(Hud, AMessageAboutTheScopeComesAndGoesWithIt) {
    hud->Messages()->ShowTargetTutorial();
    hud->Messages()->ShowWindTutorial();
    EXPECT_FALSE(Shows("Messages/TargetTutorial"));
    for (const float zoom : {1.0f, 4.0f}) {
        camera->SetOverrideZoom(zoom);
        RunSeconds(0.5);
        EXPECT_EQ(Shows("Messages/WindTutorial"), zoom > 1);
    }
}

TEST_F(Hud, TheKillBarFollowsItsCoinsAndNeverGoesBack) {
    GameScreen::KillBar& bar = *hud->KillBar();
    const auto caption = [&] { return Text("KillBar/Plate/Caption"); };
    bar.Setup(10);
    // Progress reported while the bar is still inactive must not be counted or played later, so
    // after three seconds the caption still reads 0/10.
    bar.UpdateProgress(9, 10, 0);
    bar.Owner().SetActive(true);
    RunSeconds(3);
    EXPECT_EQ(caption(), "0/10");

    bar.UpdateProgress(1, 10, 0);
    // The caption changes when the coin arrives, not when the progress is reported, so it must
    // still show the old count while the coin is in flight.
    ASSERT_TRUE(RunUntil([&] { return bool(bar.Owner().GetInChildren<SkullCoin>()); }));
    EXPECT_EQ(caption(), "0/10");
    ASSERT_TRUE(RunUntil([&] { return caption() == "1/10"; }));
    RunSeconds(1);
    const SceneObject& flash = *bar.Owner().FindDescendant("Origin")->FindDescendant("Flash");
    // The flash comes to rest at 1.3 times its size. Finding it below 1 during the next coin
    // proves that it started again from small and was not left at its end.
    EXPECT_FLOAT_EQ(flash.LocalScale().x, 1.3f);
    bar.UpdateProgress(2, 10, 0);
    ASSERT_TRUE(RunUntil([&] { return bool(bar.Owner().GetInChildren<SkullCoin>()); }));
    EXPECT_LT(flash.LocalScale().x, 1.0f) << "the flash plays again";
    ASSERT_TRUE(RunUntil([&] { return caption() == "2/10"; }));

    bar.UpdateProgress(3, 10, 0);
    bar.UpdateProgress(4, 10, 30);
    // Pausing with two updates outstanding must settle both: the caption goes to the latest count
    // and no coin is left under the bar.
    bar.OnGamePaused();
    RunSeconds(3);
    EXPECT_EQ(caption(), "4/10");
    EXPECT_FALSE(bar.Owner().GetInChildren<SkullCoin>());
}

TEST_F(Hud, AHeadshotCoinFliesToItsTargetAndIsGone) {
    const auto coin = Spawn(R"({"template": "hud/HeadshotCoin"})")->Get<HeadshotCoin>();
    const Ref<SceneObject> target = Place("{}", {100, 0, 0});
    coin->SetTarget(target);
    float nearest = engine::Infinity;
    ASSERT_TRUE(RunUntil([&] {
        // The coin destroys itself on arrival, so its position is read only while the reference
        // holds, and the last distance is kept for the check. The target is 100 away, so the coin
        // must have come within 10 of it.
        nearest = coin ? engine::Distance(coin->Owner().Position(), target->Position()) : nearest;
        return !coin;
    }));
    EXPECT_LT(nearest, engine::Magnitude(target->Position()) / 10);
}

TEST_F(Hud, TheArrowPointsToTheSideOfATargetOutOfView) {
    EnemyIndicator& indicator = *hud->Get<EnemyIndicator>();
    // Two places are ahead but far to the side, and two are almost straight behind, one unit off
    // the axis. A product above zero means the same sign, so both the arrow's position and its
    // direction must agree with the target's side.
    for (const engine::Vector3 place : {engine::Vector3(50, 0, 10), {-50, 0, 10}, {1, 0, -50}, {-1, 0, -50}}) {
        indicator.SetArrowTarget(Place("{}", place));
        RunFrames(2);
        EXPECT_TRUE(Shows("EnemyArrow"));
        EXPECT_GT(Part("EnemyArrow")->LocalPosition().x * place.x, 0);
        EXPECT_GT(Part("EnemyArrow")->Up().x * place.x, 0);
    }
    indicator.SetArrowTarget(Place("{}", {0, 0, 50}));
    RunFrames(2);
    EXPECT_FALSE(Shows("EnemyArrow"));
}

TEST_F(Hud, TheRadarNamesTheAngleAndDropsPingsWhileItRuns) {
    EnemyIndicator& indicator = *hud->Get<EnemyIndicator>();
    const auto ping = [&](float x) {
        indicator.PingDistanceIndicator(*Place("{}", {x, 0, 100}), camera->Owner(), 0.2f);
        return Text("Radar/Distance");
    };
    // 58 across at 100 ahead is about 30.1 degrees off the view, which counts as far. The ping at
    // 0 right after it is dropped, so the text stays; a second later the same ping gets through
    // and reads as close.
    EXPECT_EQ(ping(58), widgets::Localization::Get("DistanceFar"));
    EXPECT_EQ(ping(0), widgets::Localization::Get("DistanceFar"));
    RunSeconds(1);
    EXPECT_EQ(ping(0), widgets::Localization::Get("DistanceClose"));
}

TEST_F(Hud, ADamageFlashRisesAndFades) {
    const Ref<widgets::Widget> panel = Part("DamageFlash")->Get<widgets::Widget>();
    panel->Get<DamageIndicator>()->ShowDamageHit(engine::Colors::White);
    // The peak has to be seen first: the panel may well be at zero before the flash has begun, and
    // waiting for zero alone would then prove nothing.
    EXPECT_TRUE(RunUntil([&] { return panel->Alpha() == 1; }));
    EXPECT_TRUE(RunUntil([&] { return panel->Alpha() == 0; }));
}

}  // namespace
}  // namespace quorrel
