/*
 * Drives the squad search window through its field, button, toggles and scroll view, and checks
 * both the rows it lists and the number of searches that reach the server. The constructor fills
 * the server before a test opens the window, and opening it already sends a first search. Tests
 * therefore note the count after that and compare against it. Requests are answered
 * asynchronously, so the helpers settle before rows or counts are read.
 */
#include "game/clans/search/clan_search_window.h"

#include <httplib.h>

#include "clans_menus_fixture.h"
#include "engine/input/input.h"
#include "game/clans/clans_client.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/text_input.h"
#include "widgets/controls/toggle.h"
#include "widgets/layout/table.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using Game::Clans::ClanColor;
using Game::Clans::ClanInfo;

/// The squad search of the menus, against a real `services` on loopback that holds twelve squads of other players:
/// the even ones open to all, the odd ones by application.
class ClanSearchWindowTest : public ClansMenusFixture {
protected:
    ClanSearchWindowTest() {
        // The paths posted below begin with their own slash, so the last character of the server's
        // address is cut off.
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        for (int index = 0; index < 12; ++index) {
            const std::string user = "user" + std::to_string(index);
            // The player is registered directly over HTTP first, because the squad created next is
            // founded in that user's name.
            direct.Post("/pvp/players", R"({"player": {"user_id": ")" + user + R"(", "name": "P"}})",
                        "application/json");
            App::ClansClient()->CreateClan(user,
                                           ClanInfo(std::nullopt, "Squad " + std::to_string(index), "DE",
                                                    ClanEmblem::Emblem5, ClanColor::Red, "x", index % 2 == 0, true),
                                           [](bool, const auto&) {});
        }
        Settle();
    }

    static ClanSearchWindow& Window() { return Find<ClanSearchWindow>("ClanSearchWindow"); }

    void Open() { ClansMenusFixture::Open("ClanSearch"); }

    // Counts from the server's own log, so a search that the window holds back does not show up
    // here.
    size_t Searches() const {
        size_t count = 0;
        for (const services::LoggedRequest& request : server->Requests()) {
            count += request.route == "clans.search";
        }
        return count;
    }

    // Settles first, so a caller may change the search and read the names straight away, without
    // waiting itself.
    std::vector<std::string> Rows() {
        Settle();
        std::vector<std::string> names;
        for (const std::any& value : Window().SearchedValues()) {
            names.push_back(std::any_cast<ClanInfo>(value).Name());
        }
        return names;
    }

    void Search(const std::string& text) {
        Find<widgets::TextInput>("ClanSearchWindow/Content/Input").SetValue(text);
        Click("ClanSearchWindow/Content/Search");
        Settle();
    }
};

TEST_F(ClanSearchWindowTest, TheSameSearchIsNotSentTwiceAndANameFindsItsSquads) {
    Open();
    EXPECT_EQ(Rows().size(), 10u);
    const size_t first = Searches();
    // An empty name with untouched toggles repeats the search made on opening, so the count must
    // not move.
    Search("");
    EXPECT_EQ(Searches(), first);
    EXPECT_TRUE(Find<widgets::Button>("ClanSearchWindow/Content/Search").Enabled());

    Search("Squad 1");
    // Sorted because the order of the answer is not part of the check. The name matches as a part:
    // of Squad 0 to Squad 11, it finds 1, 10 and 11.
    std::vector<std::string> named = Rows();
    std::ranges::sort(named);
    EXPECT_EQ(named, (std::vector<std::string>{"Squad 1", "Squad 10", "Squad 11"}));
    Search("Squad 1");
    EXPECT_EQ(Searches(), first + 1);
    // A squad just created has its founder as the only member.
    EXPECT_EQ(TextOf("ClanSearchWindow/Results/Items/Row(Clone)/Members"), "1/50");
    EXPECT_TRUE(Find<widgets::Picture>("ClanSearchWindow/Results/Items/Row(Clone)/Flag").Texture());
}

TEST_F(ClanSearchWindowTest, ANameThatFindsNoSquadSaysSoUntilASearchFindsOne) {
    Open();
    engine::SceneObject& sign = Named("ClanSearchWindow/Content/NothingFound");
    EXPECT_FALSE(sign.ActiveSelf());
    Search("Nobody");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(sign.ActiveSelf());
    EXPECT_TRUE(Find<widgets::Button>("ClanSearchWindow/Content/Search").Enabled());
    // A search that finds something has to take the sign away again, not only fill the rows.
    Search("Squad 2");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Squad 2"});
    EXPECT_FALSE(sign.ActiveSelf());
}

TEST_F(ClanSearchWindowTest, EnterInTheFieldSearchesAsTheButtonDoes) {
    Open();
    const size_t first = Searches();
    auto& field = Find<widgets::TextInput>("ClanSearchWindow/Content/Input");
    auto& input = engine::System::Get<engine::InputQueue>();
    // The field must be selected before the typing, since the keys go to whatever holds the
    // keyboard.
    field.SetSelected(true);
    input.Type("Squad 2");
    input.KeyDown(engine::Key::Enter);
    input.KeyUp(engine::Key::Enter);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Squad 2"});
    EXPECT_EQ(Searches(), first + 1);
    EXPECT_TRUE(field.IsSelected());
}

TEST_F(ClanSearchWindowTest, BothTogglesOrNeitherListAllAndEitherAloneFilters) {
    Open();
    widgets::Toggle& open = Find<widgets::Toggle>("ClanSearchWindow/Content/OpenOnly");
    widgets::Toggle& closed = Find<widgets::Toggle>("ClanSearchWindow/Content/ClosedOnly");
    // No button is clicked in this test: changing a toggle has to bring the new rows by itself.
    open.SetValue(true);
    EXPECT_EQ(Window().GetAutoJoinOption(), "true");
    for (const std::string& name : Rows()) {
        // The number starts after the six characters of "Squad ", so "Squad 10" gives 10, which is
        // even and thus open to all.
        EXPECT_EQ(std::stoi(name.substr(6)) % 2, 0) << name;
    }
    closed.SetValue(true);
    EXPECT_EQ(Window().GetAutoJoinOption(), "");
    // With both toggles on, the filter is empty and the list is back to ten rows, more than the
    // six open squads alone could fill.
    EXPECT_EQ(Rows().size(), 10u);
    open.SetValue(false);
    EXPECT_EQ(Window().GetAutoJoinOption(), "false");
    for (const std::string& name : Rows()) {
        EXPECT_EQ(std::stoi(name.substr(6)) % 2, 1) << name;
    }
}

TEST_F(ClanSearchWindowTest, OnlyTheUnnamedListPulledMoreThanNinetyPastItsEndFetchesAPage) {
    Open();
    widgets::ScrollView& view = Find<widgets::ScrollView>("ClanSearchWindow/Results/View");
    const auto pull = [&](float units) {
        // Each pull starts from the same scroll position, so the units alone decide how far past
        // the end it goes. The list is moved by code and not by a real drag, so the end of the
        // drag has to be reported by hand. Afterwards the list is brought back within its bounds
        // for the next pull.
        view.SetScrollFraction({0.0f, 1.0f});
        view.MoveRelative({0.0f, units});
        Window().OnDragFinished();
        Settle();
        view.RestrictWithinBounds(true);
    };
    const size_t first = Searches();
    // 85 and 95 lie on either side of the limit of 90, so the first sends nothing and the second
    // sends one search.
    pull(85.0f);
    EXPECT_EQ(Searches(), first);
    pull(95.0f);
    EXPECT_EQ(Searches(), first + 1);
    EXPECT_EQ(Rows().size(), 10u);

    // The name fits all twelve squads and the pull is far past the limit, so what holds the fetch
    // back is that the list is a named one.
    Search("Squad");
    const size_t searches = Searches();
    pull(200.0f);
    EXPECT_EQ(Searches(), searches);
}

TEST_F(ClanSearchWindowTest, AFailedSearchKeepsTheRowsAndSaysSo) {
    Open();
    server->Fail("clans.search", "500");
    Search("Squad 1");
    // These are still the ten rows from opening; an answered search for this name would have left
    // three.
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_TRUE(Shows("ClanWindowMessages/Strip"));
    EXPECT_TRUE(Find<widgets::Button>("ClanSearchWindow/Content/Search").Enabled());
}

}  // namespace
}  // namespace quorrel
