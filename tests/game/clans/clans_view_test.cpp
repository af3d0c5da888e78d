/*
 * Drives the squads screen from the view down to its popups, with the game's requests answered by
 * a real services server on loopback. Other players act by posting to the service directly, so the
 * view learns of their doings only when it asks or is told. The tests follow three things that
 * have to stay in step: the view's cached squads, the loading popup shown while a request is open,
 * and the banners that put questions and notices to the player. Most requests go through Settle()
 * before their outcome is read, while a few checks come earlier on purpose, to show what happens
 * within the call.
 */
#include "game/clans/view/clans_view.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/enums.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/clans/view/clan_details_window.h"
#include "game/clans/view/clans_popup_manager.h"
#include "game/clans/view/player_profile_popup.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/ui/dialogs/loading_popup.h"
#include "game/ui/widgets/banner_conflict.h"
#include "services/server.h"
#include "squads_test.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Json;
using Game::Clans::ClanActionMessages;
using Game::Clans::ClanColor;
using Game::Clans::ClanInfo;
using Game::Clans::ClanInfoFull;
using Game::Clans::ClanPlayerData;
using Game::Clans::PlayerRoleChangeStatus;

/// The menus with squads on, the local player Ann registered with a real stand-in on loopback, and other players'
/// squads made there as their games would.
class ClansViewTest : public SquadsTest {
protected:
    // The game has to be started first, because the objects looked up here belong to its scenes.
    // The popups may be hidden at that point, so the searches include inactive objects. banner is
    // the general conflict banner, approved the separate one under "Approved".
    ClansViewTest() {
        StartWithSquads(true);
        view = engine::Scenes::Find<ClansView>(engine::Inactive::Include);
        popup = engine::Scenes::Find<Menu::ClansPopupManager>(engine::Inactive::Include);
        banner = popup->Owner().GetInChildren<BannerConflict>(engine::Inactive::Include);
        approved = popup->Owner().FindDescendant("Approved")->Get<BannerConflict>();
        loading = engine::Scenes::Find("UI Root")->FindDescendant("ClanLoadingPopup")->Get<Menu::LoadingPopup>();
    }
    std::string Post(const std::string& path, const Json& body) {
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        // The result is false only when no reply came at all; a reply with an error status still
        // gives its body.
        const auto answer = direct.Post(path, body.Dump(), "application/json");
        return answer ? answer->body : "";
    }
    /// Registers another player and gives his public id.
    std::string Player(const std::string& name) {
        // The user id is built from the name, so "Bo" becomes "Bo-user". The tests rely on this
        // when they pass an owner to Squad().
        return Json::Parse(Post(
            "/pvp/players",
            Json::Object{{"player", Json::Object{{"user_id", name + "-user"}, {"name", name}}}}))["player"]["public_id"]
            .AsString();
    }
    /// A squad of a player's, by his user id.
    std::string Squad(const std::string& owner, const std::string& name, bool autoJoin, bool allowApplication = true) {
        const Json body = Json::Object{
            {"name", name},
            {"ownerUserID", owner},
            {"autoJoin", autoJoin},
            {"allowApplication", allowApplication},
            {"metadata",
             Json::Object{{"emblem", "Emblem1"}, {"color", "Red"}, {"country", "CN"}, {"description", ""}}}};
        return Json::Parse(Post("/pvp/clans", body))["clan_id"].AsString();
    }
    const std::string& Me() const { return App::PvpManager()->Player().UserId(); }
    const std::string& MyPublicId() const { return App::PvpManager()->Player().PublicId(); }

    ClansView::FullRecord Full(const std::string& id) {
        ClansView::FullRecord record;
        // Besides returning the record, this leaves it in the view's cache. Tests therefore call
        // Full() before they look at FindClanInfoFullWithId().
        view->GetClanInfoFull(id, [&](const ClansView::FullRecord& answer) { record = answer; }, true);
        Settle();
        return record;
    }
    std::vector<std::string> Names(const ClansView::SearchResult& rows) {
        std::vector<std::string> names;
        // A failed search has no rows at all and comes out here as an empty list. A test that must
        // tell a failure from an empty result looks at the optional itself.
        for (const ClanInfo& row : rows.value_or(std::vector<ClanInfo>{})) {
            names.push_back(row.Name());
        }
        return names;
    }
    // A popup on its way out may still be active, so one that is being dismissed counts as gone.
    bool LoadingShows() const { return loading->Owner().IsActive() && !loading->IsDismissing(); }
    std::string BannerText() const {
        return banner->Owner().GetInChildren<widgets::Label>(engine::Inactive::Include)->Text();
    }

    engine::Ref<ClansView> view;
    engine::Ref<Menu::ClansPopupManager> popup;
    engine::Ref<BannerConflict> banner;
    engine::Ref<BannerConflict> approved;
    engine::Ref<Menu::LoadingPopup> loading;
};

TEST_F(ClansViewTest, SearchesListOtherSquadsOnlyAndFallBackWhenNoneTakesMembers) {
    Player("Bo");
    Player("Cy");
    Squad("Bo-user", "Bo's Closed", false, false);
    Squad("Cy-user", "Cy's Closed", false, false);
    std::optional<ClanActionMessages> made;
    view->CreateClan("Ann's Own", "CN", ClanEmblem::Emblem2, ClanColor::Red, "", false, false,
                     [&](ClanActionMessages message, const auto&) { made = message; });
    Settle();
    ASSERT_EQ(made, ClanActionMessages::Success);

    // None takes members, so the first page is asked for again without that filter. The player's own squad, which
    // the service lists, is left out.
    ClansView::SearchResult rows;
    view->GetClans(true, "", [&](const ClansView::SearchResult& answer) { rows = answer; });
    Settle();
    EXPECT_THAT(Names(rows), testing::ElementsAre("Bo's Closed", "Cy's Closed"));
    // No squad came from the filtered request. The service holds three, and leaving out Ann's own
    // gives the two rows above.
    EXPECT_EQ(view->TreResults(), 0);
    EXPECT_FALSE(LoadingShows());

    // Rows found by name join the cache, which filters on whether a squad takes anybody.
    Player("Di");
    // Made only after the first page was read, so the cache can know this squad only through the
    // search by name.
    Squad("Di-user", "Di's Open", true);
    view->SearchClansByName("Open", "", [&](const ClansView::SearchResult& answer) { rows = answer; });
    Settle();
    EXPECT_THAT(Names(rows), testing::ElementsAre("Di's Open"));
    // The filter is given as text: "TRUE" picks the squads that take members, and "no" gives the
    // others.
    EXPECT_THAT(Names(view->GetFetchedClansArray("TRUE")), testing::ElementsAre("Di's Open"));
    EXPECT_THAT(Names(view->GetFetchedClansArray("no")), testing::ElementsAre("Bo's Closed", "Cy's Closed"));

    // A failed first page keeps what was found before; a failed search by name gives nothing.
    server->Fail("clans.search", "500");
    view->GetClans(true, "", [&](const ClansView::SearchResult& answer) { rows = answer; });
    Settle();
    // The two closed squads of the first page and the one found by name. rows held a single entry
    // before this call, so the three cannot be left over.
    EXPECT_EQ(Names(rows).size(), 3u);
    view->SearchClansByName("Bo", "", [&](const ClansView::SearchResult& answer) { rows = answer; });
    Settle();
    EXPECT_FALSE(rows);
}

TEST_F(ClansViewTest, AFullRecordComesOnceAndAnAnswerAfterTheLoadingWasClosedIsDropped) {
    Player("Bo");
    const std::string id = Squad("Bo-user", "Bo's", false);
    ClansView::FullRecord record;
    int answers = 0;
    view->GetClanInfoFull(id, [&](const ClansView::FullRecord& answer) { record = answer, ++answers; }, false);
    // Looked at before Settle(): the loading must be up as soon as the request is made, and gone
    // once it is answered.
    EXPECT_TRUE(LoadingShows());
    Settle();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name(), "Bo's");
    EXPECT_FALSE(LoadingShows());

    // The second request for the same squad is answered from the cache. Its callback runs within
    // the call, so answers is already 2 without Settle(), and the server's log has not grown.
    const size_t sent = server->Requests().size();
    view->GetClanInfoFull(
        id,
        [&](const ClansView::FullRecord& answer) {
            EXPECT_EQ(answer, record);
            ++answers;
        },
        false);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(server->Requests().size(), sent);

    // The comma registers Cy first and then creates his squad, whose id is the value of the whole
    // expression.
    const std::string other = (Player("Cy"), Squad("Cy-user", "Cy's", false));
    view->GetClanInfoFull(other, [&](const ClansView::FullRecord&) { ++answers; }, false);
    // Closing the loading before the answer arrives gives the request up. The late answer neither
    // reaches the callback, so the count stays at 2, nor enters the cache.
    loading->Dismiss(true);
    Settle();
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(view->FindClanInfoFullWithId(other));
}

TEST_F(ClansViewTest, ARequestBegunByAnAnswerKeepsTheLoadingUntilItIsAnsweredToo) {
    Player("Bo");
    const std::string id = Squad("Bo-user", "Bo's", false);
    ClansView::FullRecord record;
    // As the create form does: the answer opens the new squad's details, whose record is not cached yet.
    view->InvitePlayerToClan("nobody", [&](ClanActionMessages) {
        view->GetClanInfoFull(id, [&](const ClansView::FullRecord& answer) { record = answer; }, false);
    });
    Settle();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ClanId(), id);
    EXPECT_FALSE(LoadingShows());
}

TEST_F(ClansViewTest, JoiningAnOpenSquadCountsThePlayerOnceInTheCachedRecords) {
    Player("Bo");
    const std::string id = Squad("Bo-user", "Bo's", true);
    // The view keeps squads in two places. This call fills the list and Full() below fills the
    // full records, so that the member count can be checked in both.
    view->GetClans(true, "", nullptr);
    Settle();
    ASSERT_TRUE(Full(id));

    std::optional<ClanActionMessages> result;
    // An id the view has not cached must not leave the loading on screen with nothing to wait for.
    view->ApplyLocalPlayerForMembership("unknown", "none", [&](ClanActionMessages message) { result = message; });
    EXPECT_FALSE(LoadingShows());
    view->ApplyLocalPlayerForMembership(id, "none", [&](ClanActionMessages message) { result = message; });
    Settle();
    EXPECT_EQ(result, ClanActionMessages::MembershipApproved);
    ASSERT_TRUE(view->FindClanInfoFullWithId(id)->IsMember(MyPublicId()));
    EXPECT_EQ(view->FindClanInfoFullWithId(id)->GetMember(MyPublicId())->Role(), ClanRoles::Member);

    // The notice that the squad took the player counts him again when it is closed, which changes nothing.
    ASSERT_TRUE(popup->Owner().IsActive());
    approved->OnPressedRight();
    Settle();
    // Bo and Ann make 2. Counting her both at the approval and again at the closing of the notice
    // would give 3.
    EXPECT_EQ(view->FindClanInfoFullWithId(id)->MembersNum(), 2);
    EXPECT_EQ(view->FindClanWithId(id)->MembersNum(), 2);
}

TEST_F(ClansViewTest, AnEditRefusedInAnyWayFailsWhereAFoundingThatIsRefusedAsAlreadyOwnedDoesNot) {
    int failures = 0;
    // Counts over the whole test: still 0 after the founding refused as already owned, 1 after the
    // edit that the service fails, and no more after the one it accepts.
    view->OnClanRequestFailed.Add([&] { ++failures; });
    std::optional<ClanActionMessages> result;
    std::optional<ClanInfo> made;
    const auto answered = [&](ClanActionMessages message, const std::optional<ClanInfo>& clan) {
        result = message;
        made = clan;
    };
    view->CreateClan("Owls", "CN", ClanEmblem::Emblem3, ClanColor::Red, "", false, true, answered);
    Settle();
    ASSERT_TRUE(made);
    const std::string id = made->ClanId();
    ASSERT_TRUE(Full(id));
    view->CreateClan("Again", "CN", ClanEmblem::Emblem3, ClanColor::Red, "", false, true, answered);
    Settle();
    EXPECT_EQ(result, ClanActionMessages::AlreadyOwnClan);
    EXPECT_EQ(failures, 0);

    server->Fail("clans.update", "500");
    view->UpdateClan(id, "Hawks", "CN", ClanEmblem::Emblem4, ClanColor::Blue, "", true, false, answered);
    Settle();
    EXPECT_EQ(failures, 1);
    // The cached record has to keep the old name until the service has taken the new one.
    EXPECT_EQ(view->FindClanInfoFullWithId(id)->Name(), "Owls");

    server->Fail("clans.update", "");
    view->UpdateClan(id, "Hawks", "CN", ClanEmblem::Emblem4, ClanColor::Blue, "Quiet", true, false, answered);
    Settle();
    EXPECT_EQ(result, ClanActionMessages::Success);
    const ClanInfoFull& cached = *view->FindClanInfoFullWithId(id);
    EXPECT_EQ(cached.Name(), "Hawks");
    EXPECT_EQ(cached.Description(), "Quiet");
    EXPECT_TRUE(cached.AutoJoin());
    EXPECT_TRUE(cached.AllowApplication());
    EXPECT_EQ(failures, 1);
}

TEST_F(ClansViewTest, TheOwnerPromotesAndRemovesAMemberOnceHeHasSaidYes) {
    std::optional<ClanInfo> made;
    view->CreateClan("Owls", "CN", ClanEmblem::Emblem3, ClanColor::Red, "", true, true,
                     [&](ClanActionMessages, const std::optional<ClanInfo>& clan) { made = clan; });
    Settle();
    ASSERT_TRUE(made);
    const std::string id = made->ClanId();
    const std::string bo = Player("Bo");
    // The squad was made with autoJoin on, so this application makes Bo a member at once. It is
    // posted from outside the game, which is why the squad is read anew before his membership is
    // checked.
    Post("/pvp/clans/" + id + "/memberships/application", Json::Object{{"userID", "Bo-user"}, {"message", ""}});
    const ClansView::FullRecord joined = Full(id);
    ASSERT_TRUE(joined && joined->IsMember(bo));

    std::vector<bool> answers;
    // The squad's chat, connected meanwhile, asks the services too: count the role changes alone.
    const auto roleRequests = [this] {
        return std::ranges::count(server->Requests(), std::string("clans.role"), &services::LoggedRequest::route);
    };
    // PromoteUser first puts a question that names the player. The left button says no and answers
    // the callback right away, the right one says yes and sends the request.
    view->PromoteUser("Bo", bo, ClanRoles::Member, [&](bool success) { answers.push_back(success); });
    EXPECT_THAT(BannerText(), testing::HasSubstr("Bo"));
    banner->OnPressedLeft();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Closed without an answer, the question is answered no as well.
    view->PromoteUser("Bo", bo, ClanRoles::Member, [&](bool success) { answers.push_back(success); });
    popup->Close();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // Lets a request sent by mistake reach the server before the log is counted.
    Settle();
    EXPECT_EQ(roleRequests(), 0);

    std::vector<ClanRoles> announced;
    // Added only after the two refusals, so that the list holds what the accepted promotion
    // announces and nothing else.
    view->OnClanMemberRoleChanged.Add(
        [&](const std::string&, const std::string&, ClanRoles role) { announced.push_back(role); });
    view->PromoteUser("Bo", bo, ClanRoles::Member, [&](bool success) { answers.push_back(success); });
    banner->OnPressedRight();
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(announced, std::vector<ClanRoles>{ClanRoles::Official});
    // The squad's chat may drop the cached squad on hearing of the change: read it again.
    const ClansView::FullRecord promoted = Full(id);
    ASSERT_TRUE(promoted && promoted->GetMember(bo));
    EXPECT_EQ(promoted->GetMember(bo)->Role(), ClanRoles::Official);

    std::vector<std::string> left;
    view->OnMembershipChanged.Add(
        [&](const std::string& player, const std::string&, const std::string&) { left.push_back(player); });
    view->RevogeOtherPlayerMembership("Bo", bo, [&](bool success) { answers.push_back(success); });
    banner->OnPressedRight();
    Settle();
    // The answers of the promotions are in the same list, so only the last one belongs to the
    // removal.
    EXPECT_EQ(answers.back(), true);
    // The squad's chat may tell of it too.
    EXPECT_THAT(left, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(bo)));
    const ClansView::FullRecord removed = Full(id);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->IsMember(bo));
}

TEST_F(ClansViewTest, ARemovedPlayerLearnsWhichSquadHeWasInAndNoticesComeOneAtATime) {
    const std::string bo = Player("Bo");
    const std::string id = Squad("Bo-user", "Night Owls", true);
    view->GetClans(true, "", nullptr);
    Settle();
    ASSERT_TRUE(Full(id));
    view->ApplyLocalPlayerForMembership(id, "none", nullptr);
    Settle();
    ASSERT_EQ(view->ClanPlayer().Clan().Id(), id);
    // Closes the approval notice. Notices are shown one at a time, so the next one would otherwise
    // wait behind it.
    approved->OnPressedRight();

    bool kicked = false;
    view->OnLocalPlayerLeftClan.Add([&](bool byOthers) { kicked = byOthers; });
    // Both events are raised by hand, one straight after the other, so that two notices compete.
    // The removal came first and is shown first; the promotion has to wait.
    view->OnLocalPlayerKickedFromClan();
    view->OnPlayerRoleChanged("", ClanRoles::Official, PlayerRoleChangeStatus::Promoted);
    RunFrames(2);
    EXPECT_TRUE(kicked);
    EXPECT_FALSE(view->ClanPlayer().HasMembershipInClan());
    EXPECT_FALSE(view->FindClanInfoFullWithId(id)->IsMember(MyPublicId()));
    EXPECT_TRUE(popup->Owner().IsActive());
    // By now the player's record has lost its squad, yet the notice still names it: the name has
    // to be taken before the membership is cleared.
    EXPECT_THAT(BannerText(), testing::HasSubstr("Night Owls"));
    const engine::Ref<engine::SceneObject> roleNotice = popup->Owner().FindDescendant("RoleChange");
    EXPECT_FALSE(roleNotice->IsActive());

    // The shortcut to the search closes the notice first; the role notice waits for that.
    banner->OnPressedRight();
    RunFrames(2);
    EXPECT_TRUE(roleNotice->IsActive());
}

TEST_F(ClansViewTest, TheMemberCardOffersOnlyWhatThePlayersRoleAllowsOverALowerMemberOfHisOwnSquad) {
    Game::Clans::ClanPlayerDataFull& me = view->ClanPlayer();
    // Set in memory only, so that the card can be tested against roles and squads the service
    // knows nothing of.
    me.SetClan(Game::Clans::ClanInfoBrief("Owls", "c9"));
    const engine::Ref<ClanProfilePlayerInfoView> card =
        engine::Scenes::Find<ClanProfilePlayerInfoView>(engine::Inactive::Include);
    const engine::SceneObject& owner = card->Owner();
    struct Case {
        ClanRoles mine;
        ClanRoles theirs;
        std::string who;
        std::string clan;
        bool manage, promote, demote;
    };
    // Manage appears only for the same squad, and only when the player ranks above Member and
    // above the one shown. Promote and Demote follow the shown member's role alone, one being the
    // opposite of the other: Promote below Official, Demote from Official up. They may thus be set
    // even where Manage is off, as for an Official looking at another Official.
    const Case cases[] = {
        {ClanRoles::Owner, ClanRoles::Member, "bo", "c9", true, true, false},
        {ClanRoles::Owner, ClanRoles::Official, "bo", "c9", true, false, true},
        {ClanRoles::Official, ClanRoles::Member, "bo", "c9", true, true, false},
        {ClanRoles::Official, ClanRoles::Official, "bo", "c9", false, false, true},
        {ClanRoles::Member, ClanRoles::None, "bo", "c9", false, true, false},
        {ClanRoles::Owner, ClanRoles::Member, "bo", "c5", false, true, false},
        {ClanRoles::Owner, ClanRoles::Owner, me.PublicId(), "c9", false, false, true},
    };
    for (const Case& each : cases) {
        me.SetRole(each.mine);
        card->SetInfo("Bo", each.who, "Owls", each.clan, each.theirs, nullptr);
        SCOPED_TRACE(engine::EnumName(each.mine) + " on " + engine::EnumName(each.theirs) + " of " + each.clan);
        EXPECT_EQ(owner.FindDescendant("Manage")->ActiveSelf(), each.manage);
        EXPECT_EQ(owner.FindDescendant("Promote")->ActiveSelf(), each.promote);
        EXPECT_EQ(owner.FindDescendant("Demote")->ActiveSelf(), each.demote);
        EXPECT_EQ(owner.FindDescendant("Member")->ActiveSelf(), each.clan == "c9");
        // Kicking is judged by the player's own role and squad, not by the other's role: an
        // Official passes even with another Official on the card. The comparison relies on the
        // order of the roles, in which Official and Owner stand above Member.
        EXPECT_EQ(card->ValidateKickAction(), each.clan == "c9" && each.mine > ClanRoles::Member);
    }
    // One case shows a member of "c5" while the player is in "c9". The error is expected there,
    // and TakeErrors() fetches it for the check.
    EXPECT_THAT(TakeErrors(), testing::Contains("Local player and cached player aren't on the same clan"));
}

TEST_F(ClansViewTest, DetailsRankMembersByScoreThenTheOwnerThenThePlayerThenInsignia) {
    const auto member = [](const std::string& id, ClanRoles role, int pvp, int patent) {
        const Json record =
            Json::Object{{"public_id", id},  {"name", id},          {"role", std::string(engine::EnumName(role))},
                         {"pvp_score", pvp}, {"worldops_score", 0}, {"current_patent", patent}};
        return ClanPlayerData(&record);
    };
    // The members are listed out of order on purpose, so that the result cannot simply repeat the
    // input. The owner is passed apart from the six others and must still be ranked among them,
    // which makes seven rows.
    const ClanInfoFull clan("c1", "Owls", "CN", ClanEmblem::Emblem1, ClanColor::Red, "",
                            member("owner", ClanRoles::Owner, 50, 0),
                            {member("low", ClanRoles::Member, 10, 0), member("me", ClanRoles::Member, 50, 0),
                             member("member", ClanRoles::Member, 20, 1), member("officer", ClanRoles::Official, 20, 1),
                             member("best", ClanRoles::Member, 20, 3), member("top", ClanRoles::Member, 90, 0)},
                            false, true);
    std::vector<std::string> order;
    for (const ClanPlayerData& each : Menu::ClanDetailsWindow::RankMembers(clan, "me")) {
        order.push_back(each.PublicId());
    }
    // 90 points put "top" first. At 50 the owner goes before the player. At 20 the insignia
    // decides, so "best" with 3 leads although he is only a Member; "officer" and "member" both
    // have 1, and there the higher role goes first. "low" closes the list with 10.
    EXPECT_EQ(order, (std::vector<std::string>{"top", "owner", "me", "best", "officer", "member", "low"}));
}

}  // namespace
}  // namespace quorrel
