/*
 * Checks the count-up, the bar and the next reward's box on the tournament end screen, and the
 * reward popup that can open over it. The fixture loads both templates into one scene and binds
 * the screen's `rewardView` to the popup by path. Tests fill them with `Setup` and `Show`, let
 * time run, and read back labels, fill amounts and visibility. The two depend on each other, as
 * the count stands still while the popup is open.
 */
#include "game/tournament/tournament_end_screen.h"

#include "../ui/menus_fixture.h"
#include "game/tournament/tournament_reward_view.h"
#include "game/weapons/view/weapon_view.h"
#include "game_support/weapons.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

using GameScreen::TournamentEndScreen;

/// The end screen of a tournament level beside the popup of the score rewards it reached, as in a level, in English.
class TournamentEndScreenTest : public MenusFixture {
protected:
    void SetUp() override {
        // The path in `rewardView` must match where the second object puts the popup, under
        // `Popups`; the wait for the popup is tested through this link.
        StartWith(R"({"template": "tournament/TournamentEndScreen", "active": true,
                      "components": {"GameScreen.TournamentEndScreen": {"rewardView": "/UI Root/Popups/TournamentRewardPopup"}}},
                     {"name": "Popups", "components": {"Widget": {"anchor": "fill"}, "Menu.WindowManager": {}},
                      "children": [{"template": "tournament/TournamentRewardPopup"}]})");
        widgets::Localization::SetLanguage("English");
    }

    static TournamentEndScreen& Screen() { return Find<TournamentEndScreen>("TournamentEndScreen"); }
    static std::string Count() { return TextOf("TournamentEndScreen/Progress/Count"); }
    static float Fill() { return Find<widgets::Sprite>("TournamentEndScreen/Progress/Bar/Fill").FillAmount(); }
    /// The count-up takes two seconds of real time from `Setup`.
    void CountUp() { RunSeconds(2.5); }
};

TEST_F(TournamentEndScreenTest, TheBarAndTheCountGoFromWhereTheLevelFoundThePlayerToHisScore) {
    struct Case {
        const char* what;
        // `past` and `next` are the scores of the rewards on either side of the player and
        // `earned` is what the level added, so the count starts from `score - earned`.
        int past, score, next, earned;
        const char* countFrom;
        const char* countTo;
        float fillFrom, fillTo;
    };
    // The fill is the share of the way from `past` to `next`. In the first case the count starts
    // at 2000 - 500 = 1500, so the bar goes from 500/2000 = 0.25 to 1000/2000 = 0.5. In the second
    // 816 - 816 = 0 lies below `past`, so the start is raised to 500 and the end is 316/1000. With
    // `next` at 0 the score itself is the goal and the bar stays full.
    const Case cases[] = {
        {"between two rewards", 1000, 2000, 3000, 500, "1,500 / 3,000", "2,000 / 3,000", 0.25f, 0.5f},
        // The bar starts empty at the reward just reached, and so does the count, not at the 0 from before the level.
        {"past a reward", 500, 816, 1500, 816, "500 / 1,500", "816 / 1,500", 0.0f, 0.316f},
        {"with no points", 500, 816, 1500, 0, "816 / 1,500", "816 / 1,500", 0.316f, 0.316f},
        {"past the last reward", 16000, 17000, 0, 1000, "16,000 / 17,000", "17,000 / 17,000", 1.0f, 1.0f},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        // All cases share one screen, so each `Setup` must also restart the count. The starting
        // values are read before any frame runs.
        Screen().Setup(3, 600, 5, example.past, example.score, example.next, example.earned, true);
        EXPECT_EQ(Count(), example.countFrom);
        EXPECT_NEAR(Fill(), example.fillFrom, 0.001f);
        CountUp();
        EXPECT_EQ(Count(), example.countTo);
        EXPECT_NEAR(Fill(), example.fillTo, 0.001f);
    }
}

TEST_F(TournamentEndScreenTest, TheCountWaitsForTheRewardPopupOpenedJustAfterItAndThenEndsAtOnce) {
    Screen().Setup(1, 600, 5, 500, 816, 1500, 816, true);
    // No frame runs between `Setup` and `Show`, so the popup is open before the count can move.
    Find<Menu::TournamentRewardView>("TournamentRewardPopup").Show(0, 300, -1, 1, nullptr, [] {}, false);
    RunSeconds(1);
    EXPECT_EQ(Count(), "500 / 1,500");
    EXPECT_NEAR(Fill(), 0.0f, 0.001f);
    // Three seconds have now passed, more than the whole count takes, so an unchanged text shows
    // that it is held back and not merely slow.
    RunSeconds(2);
    EXPECT_EQ(Count(), "500 / 1,500");

    Click("TournamentRewardPopup/Buttons/Collect");
    FinishTransitions();
    EXPECT_FALSE(Shows("TournamentRewardPopup"));
    // Open for longer than the count takes: the count and the bar take their final values at once.
    RunFrames(2);
    EXPECT_EQ(Count(), "816 / 1,500");
    EXPECT_NEAR(Fill(), 0.316f, 0.001f);
}

TEST_F(TournamentEndScreenTest, TheNextRewardsBoxShowsDiamondsOnlyForARewardThatGivesThem) {
    Screen().Setup(12, 300, 0, 0, 420, 500, 420, false);
    EXPECT_EQ(TextOf("TournamentEndScreen/Progress/Next/Coins/Value"), "300");
    EXPECT_FALSE(Shows("TournamentEndScreen/Progress/Next/Gems"));

    // The same screen is filled again, so this also shows that the gems hidden by the first
    // `Setup` come back.
    Screen().Setup(12, 7000, 60, 10000, 12000, 16000, 420, true);
    EXPECT_EQ(TextOf("TournamentEndScreen/Progress/Next/Coins/Value"), "7,000");
    EXPECT_TRUE(Shows("TournamentEndScreen/Progress/Next/Gems"));
    EXPECT_EQ(TextOf("TournamentEndScreen/Progress/Next/Gems/Value"), "60");
}

TEST_F(TournamentEndScreenTest, ARewardWithoutDiamondsShowsOnlyItsCoinsInTheMiddle) {
    auto& popup = Find<Menu::TournamentRewardView>("TournamentRewardPopup");
    // The offset of the coins' centre in pixels: 0 is the middle, and a negative value lies left
    // of it, where the coins make room for the diamonds.
    const auto middleOfCoins = [] {
        return Find<widgets::Widget>("TournamentRewardPopup/Content/Coins").GetAnchor(widgets::Edge::CenterX)->pixels;
    };
    popup.Show(0, 300, -1, 1, nullptr, [] {}, false);
    FinishTransitions();
    EXPECT_FALSE(Shows("TournamentRewardPopup/Content/Diamonds"));
    EXPECT_EQ(middleOfCoins(), 0);
    // The popup is collected and closed before it is shown again, so the second reward starts from
    // a closed popup.
    Click("TournamentRewardPopup/Buttons/Collect");
    FinishTransitions();

    popup.Show(5, 600, -1, 1, nullptr, [] {}, false);
    FinishTransitions();
    EXPECT_TRUE(Shows("TournamentRewardPopup/Content/Diamonds"));
    EXPECT_LT(middleOfCoins(), 0);
}

TEST_F(TournamentEndScreenTest, APrizeRifleShowsInThreeDOrByItsThumbnailWhichBringsTheEffects) {
    auto& popup = Find<Menu::TournamentRewardView>("TournamentRewardPopup");
    WeaponData& rifle = support::Weapon("Harrow");
    const auto shown = [](std::string_view part) {
        return Shows("TournamentRewardPopup/Content/Prize/" + std::string(part));
    };
    const auto collect = [this] {
        Click("TournamentRewardPopup/Buttons/Collect");
        FinishTransitions();
    };

    // The last argument chooses how the rifle shows: false gives the 3D view, true the thumbnail.
    popup.Show(20, 5000, 1, 0, &rifle, [] {}, false);
    FinishTransitions();
    EXPECT_EQ(TextOf("TournamentRewardPopup/Content/Weapon"), rifle.Title());
    EXPECT_TRUE(shown("View"));
    EXPECT_EQ(Find<WeaponView>("TournamentRewardPopup/Content/Prize/View").Weapon(), &rifle);
    EXPECT_FALSE(shown("Thumbnail"));
    EXPECT_FALSE(shown("Effects"));
    collect();

    popup.Show(20, 5000, 1, 0, &rifle, [] {}, true);
    EXPECT_FALSE(shown("View"));
    EXPECT_TRUE(shown("Thumbnail"));
    // The effects may come some frames after the thumbnail's frame, so the test waits for them,
    // and by then the picture must have its texture.
    ASSERT_TRUE(RunUntil([&] { return shown("Effects"); }, 600));
    EXPECT_NE(Find<widgets::Picture>("TournamentRewardPopup/Content/Prize/Thumbnail/Picture").Texture(), nullptr);
    collect();

    // Without a rifle the last argument changes nothing, and no part of the earlier prize may be
    // left over.
    popup.Show(0, 300, -1, 1, nullptr, [] {}, true);
    for (const std::string_view part : {"View", "Thumbnail", "Effects"}) {
        EXPECT_FALSE(shown(part)) << part;
    }
}

}  // namespace
}  // namespace quorrel
