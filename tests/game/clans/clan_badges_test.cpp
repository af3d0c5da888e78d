/*
 * Checks the emblem pictures behind clan badges, the holder that seats one badge, and the popup in
 * which an emblem is picked. The tests start the app, build widgets from JSON templates where they
 * need them, and find them again by name. Frames are run between a change and the checks of size,
 * position or visibility that depend on it.
 */
#include "../ui/menus_fixture.h"
#include "engine/render/texture.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/badges/clan_edit_badge_popup.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

class ClanBadgesTest : public MenusFixture {};

TEST_F(ClanBadgesTest, EveryEmblemHasAPictureAndNothingElseDoes) {
    StartApp();
    for (int number = 1; number <= 44; ++number) {
        EXPECT_TRUE(ClanBadgeFactory::GetClanTexture("Emblem" + std::to_string(number))) << number;
    }
    // Emblem0 and Emblem45 lie just outside the range 1 to 44, and a name holding a path must not
    // reach a picture elsewhere.
    for (const char* name : {"None", "", "Emblem0", "Emblem45", "../flags/CN"}) {
        EXPECT_FALSE(ClanBadgeFactory::GetClanTexture(name)) << name;
    }
}

TEST_F(ClanBadgesTest, ABadgeKeepsItsPictureWhenGivenNoneAndAHolderTakesOneBadge) {
    StartWith(R"({"name": "Cell", "template": "clans/badges/ClanBadgeHolder"},
                 {"name": "First", "template": "clans/badges/ClanBadge"},
                 {"name": "Second", "template": "clans/badges/ClanBadge"})");
    ClanBadge& first = Find<ClanBadge>("First");
    first.SetBadge("Emblem7");
    const Ref<engine::Texture> seventh = first.Texture();
    ASSERT_TRUE(seventh);
    // Neither a name without a picture nor a null texture may clear the badge, so Emblem7 has to
    // survive both calls.
    first.SetBadge("None");
    first.SetTexture(nullptr);
    EXPECT_EQ(first.Texture(), seventh);

    ClanBadgeHolder& holder = Find<ClanBadgeHolder>("Cell");
    holder.SetChild(first);
    // The holder is already taken, so this call must leave both the first badge and the second
    // one's parent as they were.
    holder.SetChild(Find<ClanBadge>("Second"));
    EXPECT_EQ(holder.Child(), first.Widget());
    EXPECT_EQ(first.Owner().Parent(), &holder.Owner());
    EXPECT_NE(Find<ClanBadge>("Second").Owner().Parent(), &holder.Owner());
    RunFrames();
    // Inset by 8 on each side of the 96 cell.
    EXPECT_EQ(first.Widget()->Width(), 80);
    EXPECT_EQ(first.Widget()->Height(), 80);

    // With false the badge lives on without parent or left anchor, and the holder is free at once.
    holder.RemoveChild(false);
    EXPECT_TRUE(holder.Available());
    EXPECT_EQ(first.Owner().Parent(), nullptr);
    EXPECT_FALSE(first.Widget()->GetAnchor(widgets::Edge::Left));
    holder.SetChild(Find<ClanBadge>("Second"));
    EXPECT_FALSE(holder.Available());
    holder.RemoveChild(true);
    RunFrames();
    EXPECT_TRUE(holder.Available());
}

TEST_F(ClanBadgesTest, ThePickerListsTheEmblemsInOrderAndNamesTheOneTapped) {
    StartWith(R"({"name": "Picker", "template": "clans/badges/ClanEditBadgePopup"})");
    ClanEditBadgePopup& picker = Find<ClanEditBadgePopup>("Picker");
    std::vector<std::string> chosen;
    picker.onBadgeClicked = [&chosen](const std::string& name) { chosen.push_back(name); };
    picker.Show();
    RunFrames(3);
    const auto& buttons = picker.BadgeButtons();
    ASSERT_EQ(buttons.size(), 44u);
    // Buttons count from 0 and emblems from 1, so buttons[9] below stands for Emblem10.
    EXPECT_EQ(buttons[0]->Texture(), ClanBadgeFactory::GetClanTexture("Emblem1"));
    EXPECT_EQ(buttons[43]->Texture(), ClanBadgeFactory::GetClanTexture("Emblem44"));
    // Eight cells of 104 fit the 832 wide content.
    EXPECT_EQ(buttons[8]->Owner().Parent()->LocalPosition().y, buttons[9]->Owner().Parent()->LocalPosition().y);
    // Indexes 0 to 7 fill the first row, so 8 starts the second.
    EXPECT_NE(buttons[7]->Owner().Parent()->LocalPosition().y, buttons[8]->Owner().Parent()->LocalPosition().y);

    buttons[9]->Button()->Click();
    EXPECT_EQ(chosen, std::vector<std::string>{"Emblem10"});
    // The tap closes the popup by itself, but it counts as hidden only after its transition.
    FinishTransitions();
    EXPECT_FALSE(Shows("Picker"));

    // Shown again, it keeps its buttons and their pictures.
    picker.Show();
    RunFrames(2);
    EXPECT_EQ(picker.BadgeButtons().size(), 44u);
    EXPECT_EQ(picker.BadgeButtons()[9]->Texture(), ClanBadgeFactory::GetClanTexture("Emblem10"));
}

}  // namespace
}  // namespace quorrel::Menu
