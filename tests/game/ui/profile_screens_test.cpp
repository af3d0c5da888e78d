/*
 * Checks how the profile presents the player: the insignia badge, the card with its rifle, the
 * insignia list and ladder, the tabs, and the summary of a restored cloud save. InsigniaBadgeTest
 * and CloudProfileSummaryTest build just the component they need from JSON, while
 * ProfileScreenTest starts the whole game and opens the menus at the hub. Rank drives the insignia
 * tests: they set it on App::User() and then run frames or reopen the card so that the views catch
 * up. In the menu tests ToggleProfile both opens and closes the card, so the number of calls so
 * far decides which it does.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/core/app.h"
#include "game/persistence/cloud/cloud_save_metadata.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/profile/patent_views.h"
#include "game/ui/profile/player_profile.h"
#include "game/ui/profile/profile_player_info_view.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/weapon_store.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel {
namespace {

using engine::Ref;
using Player::Info::UI::PlayerInfoPatentViewItem;

/// The player's insignia badge with its bar, label and the next insignia, as the profile card has it.
class InsigniaBadgeTest : public MenusFixture {
protected:
    static std::string TextureOf(std::string_view path) {
        const Ref<engine::Texture> texture = Find<widgets::Picture>(path).Texture();
        // A picture without a texture reads as "none", which lets the table below state that the
        // highest insignia has no successor.
        return texture ? texture->Name() : "none";
    }

    InsigniaBadgeTest() {
        // The badge finds its parts by the names given here, so the children must carry exactly
        // the names that the component's fields refer to.
        StartWith(R"({"name": "Badge", "components": {"Picture": {"size": [112, 112]}, "ShowPlayerPatent": {
            "nextPatentUISprite": "Next", "uiProgressBar": "Fill", "progressLabel": "Value"}}, "children": [
            {"name": "Next", "components": {"Picture": {"size": [40, 40]}}},
            {"name": "Fill", "components": {"Sprite": {"size": [200, 10], "fill": "Right"}}},
            {"name": "Value", "components": {"Label": {"size": [300, 20]}}}]})");
    }
};

TEST_F(InsigniaBadgeTest, ShowsTheInsigniaOfTheRankWithTheProgressWithinIt) {
    struct Case {
        int rank;
        std::string picture, next, label;
        float fill;
        std::string metal;
    };
    // Progress is counted within the insignia held: SilverRaven runs from 500 to 1000, so rank 750
    // is 250 of 500, half the bar. The highest insignia has no span to fill and shows a full bar
    // with two equal numbers, whatever the rank beyond it.
    const std::vector<Case> cases = {
        {750, "SilverRaven", "GoldenRaven", "250 / 500", 0.5f, "silver"},
        {0, "CopperRaven", "SilverRaven", "0 / 500", 0.0f, "copper"},
        // Within SilverSkull the span is 16,384,000, which prints in the general format of seven digits.
        {20'000'000, "SilverSkull", "GoldenSkull", "3616000 / 1.6384E+07", 3'616'000.0f / 16'384'000.0f, "silver"},
        {40'000'000, "GoldenSkull", "none", "65536000 / 65536000", 1.0f, "golden"},
    };
    // The label takes its colour from the insignia's metal, not from its animal. A metal misspelt
    // in the cases throws from at() instead of passing quietly.
    const std::map<std::string, engine::Color> metals = {{"copper", {0.88f, 0.44f, 0.25f, 1}},
                                                         {"silver", {0.62f, 0.62f, 0.62f, 1}},
                                                         {"golden", {0.62f, 0.45f, 0.0f, 1}}};
    for (const Case& each : cases) {
        App::User()->SetRank(each.rank);
        // The badge picks up the new rank during a frame, so the checks would still see the
        // previous case without this.
        RunFrames();
        EXPECT_THAT(TextureOf("Badge"), testing::EndsWith(each.picture)) << each.rank;
        EXPECT_THAT(TextureOf("Next"), testing::EndsWith(each.next)) << each.rank;
        EXPECT_EQ(TextOf("Value"), each.label) << each.rank;
        EXPECT_FLOAT_EQ(Find<widgets::Sprite>("Fill").FillAmount(), each.fill) << each.rank;
        EXPECT_EQ(Find<widgets::Label>("Value").Color(), metals.at(each.metal)) << each.rank;
    }
}

TEST_F(InsigniaBadgeTest, ABadgeFitsItsLongerSideAndKeepsItsProportions) {
    // The badge object serves only to call ResizeBadge; the sprite that is resized is "Fill",
    // borrowed because its size can be set freely.
    ShowPlayerPatent& badge = Find<ShowPlayerPatent>("Badge");
    widgets::Sprite& wide = Find<widgets::Sprite>("Fill");
    wide.SetSize({256, 128});
    badge.ResizeBadge(wide);
    // The longer side becomes 64 and the other follows: 256 by 128 shrinks by a factor of 4 to 64
    // by 32.
    EXPECT_EQ(wide.Size(), engine::Vector2(64, 32));
    wide.SetSize({90, 300});
    badge.ResizeBadge(wide);
    // Here the height is the longer side: 90 * 64 / 300 = 19.2, which ends as a whole 19.
    EXPECT_EQ(wide.Size(), engine::Vector2(19, 64));
}

/// The menus, with a rifle to show, opened at the hub.
class ProfileScreenTest : public MenusFixture {
protected:
    ProfileScreenTest() {
        StartGame();
        // The weapon does two jobs: without one the menus would not open at the hub, and it is the
        // rifle that the card displays.
        support::GiveWeapon("Harrow");
        App::GotoMenus(MenusScreen::Hub);
        FinishSceneChange();
        FinishTransitions();
    }

    static Menu::Control& control() { return *Menu::Control::Find(); }
    static std::string Current() { return control().CurrentScreen() ? control().CurrentScreen()->Name() : "none"; }
    void ToggleProfile() {
        // The same call opens the card when it is closed and closes it when it is open. The wait
        // matters, since a second call in mid-transition would not start from a settled screen.
        Find<Player::Info::UI::ProfilePlayerInfo>("PlayerInfoWindow").ToggleProfile();
        FinishTransitions();
    }
    // Gives a list rather than the first match, so that a test can prove that exactly one insignia
    // is marked. Every child of "Items" must carry the item component, because it is used without
    // a null check.
    static std::vector<std::string> SelectedInsignia() {
        std::vector<std::string> names;
        for (const Ref<engine::SceneObject>& item : Named("PlayerInfoWindow/Items").Children()) {
            if (item->Get<PlayerInfoPatentViewItem>()->IsSelected()) {
                names.push_back(item->Name());
            }
        }
        return names;
    }
};

TEST_F(ProfileScreenTest, TheLevelButtonOpensTheCardAndClosesItBackToWhereThePlayerWas) {
    // Starts from the options and not from the hub, so that closing the card must return to the
    // screen left behind rather than to a fixed one.
    control().ShowScreenByName("Options");
    FinishTransitions();
    ToggleProfile();
    EXPECT_EQ(Current(), "Profile");
    EXPECT_TRUE(Shows("PlayerInfoWindow/Card"));
    EXPECT_FALSE(TextOf("PlayerInfoWindow/Card/Name").empty());
    // The profile itself is not renamed. The card shows the name that the event brings, unlike the
    // title of the menus, which reads the profile again.
    App::TriggerNameChanged("Deadeye");
    EXPECT_EQ(TextOf("PlayerInfoWindow/Card/Name"), "Deadeye");
    EXPECT_EQ(TextOf("PlayerInfoWindow/Card/Squad/Label"), widgets::Localization::Get("ProfileNoSquad"));
    EXPECT_EQ(TextOf("PlayerInfoWindow/Card/Level"),
              widgets::Localization::Format("ProfileLevel", App::User()->XPLevel()));
    // Squads are not in this game: only the player's own tab shows.
    EXPECT_TRUE(Shows("ProfileWindow/Tabs/PlayerInfoTab"));
    for (const char* tab : {"CreateSquadTab", "FindSquadTab", "SquadDetailsTab", "SquadChatTab"}) {
        EXPECT_FALSE(Shows(std::string("ProfileWindow/Tabs/") + tab)) << tab;
    }
    // The rifle's model is not expected at once; two seconds give it time to appear before the
    // instance is asked for.
    RunSeconds(2);
    const Ref<WeaponStore> model = Find<ProfilePlayerInfoView>("PlayerInfoWindow/Card").WeaponStoreInstance();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Data()->Name(), "Harrow");

    ToggleProfile();
    EXPECT_EQ(Current(), "Options");
    EXPECT_FALSE(Shows("PlayerInfoWindow"));
}

TEST_F(ProfileScreenTest, TheRifleHidesWhileAnyPopupIsOpenOverTheCard) {
    ToggleProfile();
    EXPECT_TRUE(Shows("PlayerInfoWindow/Card/Weapon/Stage/Eye"));
    // Two popups are open together, so that closing one cannot bring the rifle back while the
    // other still covers the card. A plain shown-or-hidden flag set by the last event would fail
    // at the second check.
    const std::array<Ref<Menu::PopupWindow>, 2> all = {&Find<Menu::PopupWindow>("Popups/Dialog"),
                                                       &Find<Menu::PopupWindow>("Popups/ButtonDialog")};
    all[0]->Show();
    all[1]->Show();
    FinishTransitions();
    EXPECT_FALSE(Shows("PlayerInfoWindow/Card/Weapon/Stage/Eye"));
    all[0]->Dismiss();
    FinishTransitions();
    EXPECT_FALSE(Shows("PlayerInfoWindow/Card/Weapon/Stage/Eye"));
    all[1]->Dismiss();
    FinishTransitions();
    EXPECT_TRUE(Shows("PlayerInfoWindow/Card/Weapon/Stage/Eye"));
}

// The card is opened, closed and opened again around each change of rank, because the list marks
// the insignia when it is shown. A mark left over from the previous opening would make the
// selection longer than one name.
TEST_F(ProfileScreenTest, TheInsigniaListMarksTheTierHeldAndNoOtherAfterARankUp) {
    App::User()->SetRank(750);
    ToggleProfile();
    RunFrames(3);
    EXPECT_THAT(SelectedInsignia(), testing::ElementsAre("SilverRaven"));
    // The panel counts from zero up to the next insignia, unlike the badge, which counts within
    // the current one: rank 750 reads 750 of 1000 here, and the bar stands at 0.75.
    EXPECT_EQ(TextOf("PlayerInfoWindow/InsigniaPanel/Progress/Value"),
              widgets::Localization::Format("ProfileRankFormat", 750, 1000));
    EXPECT_FLOAT_EQ(Find<widgets::ProgressBar>("PlayerInfoWindow/InsigniaPanel/Progress/Bar").Value(), 0.75f);
    // There is one marker, and it is moved under the item of the insignia held, so its parent
    // tells which one that is.
    EXPECT_EQ(Named("PlayerInfoWindow/InsigniaPanel/Marker").Parent()->Name(), "SilverRaven");

    ToggleProfile();
    App::User()->SetRank(1200);
    ToggleProfile();
    RunFrames(2);
    EXPECT_THAT(SelectedInsignia(), testing::ElementsAre("GoldenRaven"));

    App::User()->SetRank(40'000'000);
    // The card is open at this point, so the first call closes it and the second opens it with the
    // new rank.
    ToggleProfile();
    ToggleProfile();
    RunFrames(2);
    EXPECT_THAT(SelectedInsignia(), testing::ElementsAre("GoldenSkull"));
    // With nothing above GoldenSkull there is no goal to count towards, so the progress text is
    // hidden.
    EXPECT_FALSE(Shows("PlayerInfoWindow/InsigniaPanel/Progress/Value"));
    // The ladder opens at the player's insignia; the arena is off in this edition, so it says that more is to come.
    Find<Menu::PopupWindow>("Popups/InsigniaLadder").Show();
    FinishTransitions();
    EXPECT_TRUE(Shows("InsigniaLadder/ComingSoon"));
    EXPECT_TRUE(Shows("InsigniaLadder/GoldenSkull/Held"));
    EXPECT_FALSE(Shows("InsigniaLadder/SilverSkull/Held"));
    // The ladder is moved by 17 * 88 = 1496, seventeen rows of 88, to bring GoldenSkull into view.
    // Only the insignia held is marked, so SilverSkull, though passed, is not.
    EXPECT_FLOAT_EQ(Named("InsigniaLadder/Ladder").LocalPosition().y, 17 * 88.0f);
}

TEST_F(ProfileScreenTest, TheIndicatorFollowsTheSelectedTabWhenATabBeforeItIsHidden) {
    ToggleProfile();
    ProfileTabSelector& tabs = Find<ProfileTabSelector>("ProfileWindow/Tabs");
    UITab& player = Find<UITab>("ProfileWindow/Tabs/PlayerInfoTab");
    UITab& find = Find<UITab>("ProfileWindow/Tabs/FindSquadTab");
    // The squad tab is hidden by default and has to be shown before it can be selected and have a
    // place in the row.
    tabs.SetTabState(find, true);
    tabs.SetCurrentSelectedTab(&find);
    const auto indicatorX = [] { return Named("ProfileWindow/Indicator").Position().x; };
    EXPECT_FLOAT_EQ(indicatorX(), find.Owner().Position().x);
    const float before = indicatorX();
    // Hiding the first tab moves the remaining ones to the left. The indicator has to move along
    // although the selection has not changed, so the test checks both that it moved and that it
    // still stands at the tab.
    tabs.SetTabState(player, false);
    EXPECT_LT(indicatorX(), before);
    EXPECT_FLOAT_EQ(indicatorX(), find.Owner().Position().x);
    EXPECT_EQ(tabs.CurrentTab(), &find);
}

TEST_F(ProfileScreenTest, TheBackKeyLeavesTheProfileFromAnyTabWhateverTabsWereVisited) {
    ToggleProfile();
    ProfileTabSelector& tabs = Find<ProfileTabSelector>("ProfileWindow/Tabs");
    for (const char* tab : {"CreateSquadTab", "FindSquadTab"}) {
        // Both squad tabs start hidden, so they are shown first to let the loop below click them.
        tabs.SetTabState(Find<UITab>(std::string("ProfileWindow/Tabs/") + tab), true);
    }
    // Tabs are visited more than once and in changing order. If each visit were added to the way
    // back, the single press below would lead to an earlier tab instead of the hub.
    for (const auto& [tab, screen] : {std::pair{"FindSquadTab", "ClanSearch"},
                                      {"CreateSquadTab", "ClanCreate"},
                                      {"PlayerInfoTab", "Profile"},
                                      {"FindSquadTab", "ClanSearch"},
                                      {"CreateSquadTab", "ClanCreate"}}) {
        Click(std::string("ProfileWindow/Tabs/") + tab);
        FinishTransitions();
        EXPECT_EQ(Current(), screen);
    }
    // Pressed once, from the last tab visited. The hub is expected because that is where the
    // fixture stood before the profile was opened.
    Click("TopBar/Back");
    FinishTransitions();
    EXPECT_EQ(Current(), "Hub");
}

TEST_F(ProfileScreenTest, TheWeaponButtonOpensTheArsenalAtTheCardsRifle) {
    ToggleProfile();
    Click("PlayerInfoWindow/Card/Weapon/Details");
    FinishTransitions();
    EXPECT_EQ(Current(), "Arsenal");
    // The arsenal must open at the weapon the card shows; its own screen name alone would not
    // prove that.
    EXPECT_EQ(Find<Menu::Arsenal>("ArsenalWindow").SelectedWeapon()->Name(), "Harrow");
}

class CloudProfileSummaryTest : public MenusFixture {
protected:
    CloudProfileSummaryTest() {
        // The failure message stands beside the summary and not inside it, hence the path
        // "../Failed": the summary hides itself when nothing was restored, and a message below it
        // would vanish too.
        StartWith(R"({"name": "Holder", "children": [
            {"name": "Summary", "components": {"Widget": {"size": [300, 80]}, "UIProfileProgress": {
               "level": "Level", "appVersion": "Version", "restoreProfileFailedMessage": "../Failed"}}, "children": [
               {"name": "Level", "components": {"Label": {"size": [100, 30]}}},
               {"name": "Version", "components": {"Label": {"size": [100, 30]}}}]},
            {"name": "Failed", "active": false, "components": {"Label": {"text": "No", "size": [100, 30]}}}]})");
        // Records the flag that comes with each update, so that the number of updates and their
        // origin can be checked together.
        Find<UIProfileProgress>("Summary").OnProfileUIUpdated.Add([this](bool remote) { told.push_back(remote); });
    }

    std::vector<bool> told;
};

TEST_F(CloudProfileSummaryTest, ShowsTheRestoredLevelAndVersionOrThatNothingWasRestored) {
    UIProfileProgress& summary = Find<UIProfileProgress>("Summary");
    // Null metadata means that nothing was restored. The summary gives way to the message, and no
    // update is announced even though the second argument says the attempt was remote.
    summary.OnProfileRestored(nullptr, true);
    EXPECT_FALSE(Shows("Summary"));
    EXPECT_TRUE(Shows("Failed"));
    EXPECT_FALSE(summary.IsRestored());
    EXPECT_TRUE(told.empty());

    const CloudSaveProfileMetadata metadata{.level = 12, .appVersion = "3.10.2"};
    // Comes after the failure on purpose: a later success has to hide the message again and bring
    // the summary back.
    summary.OnProfileRestored(&metadata, true);
    RunFrames(2);
    EXPECT_TRUE(Shows("Summary"));
    EXPECT_FALSE(Shows("Failed"));
    EXPECT_EQ(TextOf("Summary/Level"), "12");
    EXPECT_EQ(TextOf("Summary/Version"), "3.10.2");
    EXPECT_TRUE(summary.RestoredFromRemoteMetadata());
    // One entry for two calls: only the successful restore was announced, with the remote flag
    // passed on unchanged.
    EXPECT_THAT(told, testing::ElementsAre(true));
}

}  // namespace
}  // namespace quorrel
