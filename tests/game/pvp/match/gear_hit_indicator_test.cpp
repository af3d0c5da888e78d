/*
 * Runs the gear notice of the match layer frame by frame and reads back what a player would see:
 * text, icon, colour and alpha. ShowHit fills the notice and brings it in, and the tweener on the
 * same object takes it out again. The widgets are looked up by path on each call, so every check
 * sees the current state.
 */
#include "game/pvp/match/hud/gear_hit_indicator.h"

#include "../../ui/menus_fixture.h"
#include "engine/render/texture.h"
#include "game/gear/gear/gear_data.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/tween/tweener.h"

namespace quorrel {
namespace {

using Game::Multiplayer::GearHitIndicator;
using Player::Gear::GearSlot;

/// The layer of a one-opponent match, with its gear notice, in English.
class GearHitIndicatorTest : public MenusFixture {
protected:
    void SetUp() override {
        StartWith(R"({"template": "pvp/MpInGameUI"})");
        widgets::Localization::SetLanguage("English");
    }

    static GearHitIndicator& Notice() { return Find<GearHitIndicator>("GearHit"); }
    static float Alpha() { return Find<widgets::Widget>("GearHit").Alpha(); }
    static const engine::Texture* Icon() { return Find<widgets::Picture>("GearHit/Icon").Texture().Pointer(); }
};

TEST_F(GearHitIndicatorTest, ADentAndABreakOfEitherSideSayWhoseAndShowTheirColourAndPicture) {
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The two numbers are the armour's whole amount and how much of it is gone, and the flag says
    // whether it is the enemy's: 0 of 3 gone gives the colour of a mere hit.
    Notice().ShowHit(GearSlot::HeadTop, 3, 0, true);
    RunFrames(2);
    EXPECT_TRUE(Shows("GearHit"));
    EXPECT_EQ(TextOf("GearHit/Text"), "Enemy armour hit");
    const engine::Color damaged = Notice().CurrentColor();
    EXPECT_EQ(Find<widgets::Label>("GearHit/Text").Color(), damaged);
    ASSERT_TRUE(Icon());
    EXPECT_NE(Icon()->Name().find("Helmet"), std::string::npos);

    // This hit comes while the first notice is still on show and replaces its text, colour and
    // picture.
    Notice().ShowHit(GearSlot::BodyArmor, 3, 3, false);
    RunFrames(2);
    EXPECT_EQ(TextOf("GearHit/Text"), "Your armour is destroyed");
    const engine::Color broken = Notice().CurrentColor();
    EXPECT_NE(broken, damaged);
    EXPECT_NE(Icon()->Name().find("Armor"), std::string::npos);

    // Half gone lies halfway between; any other piece has no picture.
    Notice().ShowHit(GearSlot::Torso, 2, 1, false);
    RunFrames(1);
    EXPECT_EQ(TextOf("GearHit/Text"), "Your armour took a hit");
    EXPECT_EQ(Icon(), nullptr);
    // 1 of 2 gone is a share of 0.5, so the green channel is the mean of the two end colours.
    EXPECT_NEAR(Notice().CurrentColor().g, (damaged.g + broken.g) / 2, 1e-4);

    widgets::Localization::SetLanguage("ChineseSoft");
    // 0 of 0 gives no share to work out; it counts as destroyed.
    Notice().ShowHit(GearSlot::HeadTop, 0, 0, true);
    RunFrames(1);
    EXPECT_EQ(TextOf("GearHit/Text"), "敌人的护甲已被打坏");
}

TEST_F(GearHitIndicatorTest, TheNoticeComesInHoldsForASecondAndAHalfAndGoesAndDismissingPutsItBack) {
    Notice().ShowHit(GearSlot::HeadTop, 3, 1, false);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 0.5 and 1.1 make 1.6 seconds since the hit, just past the hold, so the tweener is already
    // running back.
    RunSeconds(1.1);
    EXPECT_FALSE(Find<widgets::Tweener>("GearHit").IsForward());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    Notice().ShowHit(GearSlot::HeadTop, 3, 1, false);
    RunSeconds(0.5);
    Notice().Dismiss();
    // Long enough for the hold that was cut short to have ended, so nothing left over from it may
    // show the notice again.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

}  // namespace
}  // namespace quorrel
