/*
 * Runs the clans client, then the interactor above it, against a services server living in the
 * same process, so that requests and answers really travel over loopback HTTP. A test starts a
 * call, lets Settle() carry it to its answer, and then reads what the callback left in a local
 * variable. server->Fail scripts the answer of a named route, either as a status or as a body
 * after "body:", which gives the tests failures and malformed replies. The second fixture builds
 * on the first: it turns clans on and records the role events, so its tests can compare the
 * interactor's own state with what the service holds. Clans made through the bare client reach the
 * interactor by a later Sync() or retrieval.
 */
#include "game/clans/clans_client.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "game/campaign/region_list.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/clock.h"
#include "services/server.h"

namespace quorrel::Game::Clans {
namespace {

using engine::Json;
using Ovix::Core::SaveObject;

/// The game on its application root, its clans client pointed at a real stand-in on loopback, with the local player
/// registered in the arena's service and a second player, Bo, registered as another game would.
class ClansClientTest : public support::ServicesTest {
protected:
    // The order matters. The content is written before the server is created over that folder, the
    // server must exist before its address can go into the "environments" service, and the address
    // is set before Reboot() and StartApp() so that the started game finds it. Ann can be
    // registered only once the app runs.
    ClansClientTest() {
        support::WriteServicesContent(content.Path());
        for (const auto& [file, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"offers/banners.json", R"({"bundleId": "b", "banners": []})"},
                 {"tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})"},
                 {"pvp/tiers.json", R"({"tiers": [{"first": 1}]})"}}) {
            // The files lie in subfolders, so the parent is made first. create_directories is
            // content with a folder that is already there.
            std::filesystem::create_directories((content.Path() / file).parent_path());
            engine::WriteFileAtomically(content.Path() / file, text);
        }
        server.emplace(services::ServerOptions{
            .dataFolder = data.Path(), .contentFolder = content.Path(), .picturesFolder = data.Path()});
        // The server's address ends in a slash, so "pvp/" is appended without one. The httplib
        // client below wants only scheme, host and port, and therefore gets the address with its
        // last character cut off.
        SetService("environments", Json::Object{{"pvp", Json::Object{{"staging", server->Url() + "pvp/"}}}});
        Reboot();
        StartApp();
        App::PvpManager()->RegisterPlayer("Ann", [](auto) {});
        Settle();
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        const auto registered =
            direct.Post("/pvp/players", R"({"player": {"user_id": "bo-user", "name": "Bo"}})", "application/json");
        // The clan calls name the player who acts by user id and the player acted upon by public
        // id. Bo's user id, "bo-user", is chosen here, but his public id is made by the service
        // and has to be read from its reply.
        bo = Json::Parse(registered->body)["player"]["public_id"].AsString();
    }

    ClansClient& Client() { return *App::ClansClient(); }
    const std::string& Me() const { return App::PvpManager()->Player().UserId(); }
    const std::string& MyPublicId() const { return App::PvpManager()->Player().PublicId(); }

    /// Runs a call whose callback takes a success flag first, and gives that flag.
    template <class Call>
    bool Succeeds(Call call) {
        // The optional tells "answered false" from "not answered", and the second is reported as a
        // test failure even where the caller expects false. The callback ignores whatever follows
        // the flag, so it fits calls that hand over a bool alone as well as those that add data.
        // It writes to this local by reference, which is why the answer has to arrive within
        // Settle().
        std::optional<bool> answer;
        call([&](bool success, auto&&...) { answer = success; });
        Settle();
        EXPECT_TRUE(answer) << "no answer";
        return answer.value_or(false);
    }

    // Creates the clan as Ann and goes by the id alone, ignoring the success flag. This talks to
    // the client and not to the interactor, so the interactor tests call Sync() afterwards to
    // bring the new clan into the player's record.
    std::string Create(const std::string& name, bool autoJoin) {
        std::optional<std::string> id;
        Client().CreateClan(
            Me(),
            ClanInfo(std::nullopt, name, "CN", ClanEmblem::Emblem12, ClanColor::Blue, "Quiet shooters", autoJoin, true),
            [&](bool, const std::optional<std::string>& clanId) { id = clanId; });
        Settle();
        return id.value_or("");
    }

    // Asks through the client each time, so a test can call it before and after a change and
    // compare: in the first test the count goes from 2 to 1 once Bo is removed. The result is
    // empty if the answer held no clan, so check it before use where that may happen.
    std::optional<ClanInfoFull> Clan(const std::string& id) {
        std::optional<ClanInfoFull> clan;
        Client().GetClanInfo(id, [&](bool, const std::optional<ClanInfoFull>& answer) { clan = answer; });
        Settle();
        return clan;
    }

    // Both folders are declared before the server and so are destroyed after it: the server does
    // not outlive the folders it was given.
    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
    std::string bo;
};

// Takes one membership from application to removal, each step building on the one before. The clan
// is made with autoJoin false, so Bo's application has to wait in his record until the owner
// approves it.
TEST_F(ClansClientTest, CreateApplyApprovePromoteAndRemoveAMember) {
    const std::string id = Create("Night Owls", false);
    ASSERT_FALSE(id.empty());

    std::optional<ClanPlayerDataFull> record;
    Client().GetPlayerInfo(MyPublicId(), [&](bool, const auto& answer) { record = answer; });
    Settle();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Role(), ClanRoles::Owner);
    EXPECT_EQ(record->Clan().Id(), id);
    EXPECT_EQ(record->OwnedClan().Name(), "Night Owls");

    std::string text;
    Client().ApplyForMembership(id, "bo-user", "let me in", [&](bool, const std::string& answer) { text = answer; });
    Settle();
    Client().GetPlayerInfo(bo, [&](bool, const auto& answer) { record = answer; });
    Settle();
    ASSERT_EQ(record->PendingApplications().size(), 1u);
    EXPECT_EQ(record->PendingApplications()[0].Id(), id);

    // Bo may not answer his own application nor promote himself; the owner may.
    EXPECT_FALSE(Succeeds([&](auto done) {
        Client().ResolveMembershipApplication(id, "bo-user", bo, ClanMemberShipActions::Approve, done);
    }));
    EXPECT_TRUE(Succeeds(
        [&](auto done) { Client().ResolveMembershipApplication(id, Me(), bo, ClanMemberShipActions::Approve, done); }));
    // This comes after the approval on purpose. Bo is a member by now, so the refusal is about who
    // asks and cannot be put down to a missing membership.
    EXPECT_FALSE(
        Succeeds([&](auto done) { Client().ChangeUserRole(id, "bo-user", bo, ClanMemberShipActions::Promote, done); }));
    EXPECT_TRUE(
        Succeeds([&](auto done) { Client().ChangeUserRole(id, Me(), bo, ClanMemberShipActions::Promote, done); }));

    std::optional<ClanInfoFull> clan = Clan(id);
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->Name(), "Night Owls");
    EXPECT_EQ(clan->CountryCode(), "CN");
    EXPECT_EQ(clan->Emblem(), ClanEmblem::Emblem12);
    EXPECT_EQ(clan->Color(), ClanColor::Blue);
    // The owner counts as a member: Ann and Bo make 2.
    EXPECT_EQ(clan->MembersNum(), 2);
    ASSERT_TRUE(clan->Owner());
    EXPECT_EQ(clan->Owner()->PublicId(), MyPublicId());
    ASSERT_TRUE(clan->GetMember(bo));
    // One promotion lifts a Member by one step, to Official. Members are looked up by public id.
    EXPECT_EQ(clan->GetMember(bo)->Role(), ClanRoles::Official);

    // Removing Bo twice: the second answer, 404 "membership was not found", still counts as done.
    EXPECT_TRUE(Succeeds([&](auto done) { Client().DeleteMembership(id, Me(), bo, done); }));
    EXPECT_TRUE(Succeeds([&](auto done) { Client().DeleteMembership(id, Me(), bo, done); }));
    // Back to the owner alone, 2 - 1 = 1. The repeated removal reported success but took nobody
    // else out.
    EXPECT_EQ(Clan(id)->MembersNum(), 1);
}

// Bo applies twice to the same clan. With autoJoin on, the first application makes him a member
// without an approval; the second is refused because he is in a clan already, and the callback's
// text carries the service's reason.
TEST_F(ClansClientTest, AnAutoJoinClanTakesTheApplicantAndRefusesOneInAnotherClan) {
    const std::string id = Create("Open Range", true);
    bool success = false;
    Client().ApplyForMembership(id, "bo-user", "", [&](bool ok, const std::string&) { success = ok; });
    Settle();
    EXPECT_TRUE(success);
    EXPECT_TRUE(Clan(id)->IsMember(bo));

    std::string text;
    // success is still true from the first application, so the false expected below can only come
    // from this answer.
    Client().ApplyForMembership(id, "bo-user", "", [&](bool ok, const std::string& answer) {
        success = ok;
        text = answer;
    });
    Settle();
    EXPECT_FALSE(success);
    EXPECT_THAT(text, testing::HasSubstr("reached max clans"));
}

TEST_F(ClansClientTest, SearchRankAndRefuseWhatIsNeverSent) {
    const std::string id = Create("Night Owls", false);
    std::optional<std::vector<ClanInfo>> found;
    // "owl" does match Night Owls, as the next search shows with a limit of 10, so the empty list
    // here is the work of the limit. Checking that found is set keeps an empty answer apart from
    // no answer.
    Client().SearchClans(MyPublicId(), "owl", std::nullopt, std::nullopt, -5, -1, false, false,
                         [&](bool, const auto& clans) { found = clans; });
    Settle();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());  // a limit of -1 is sent as 0
    Client().SearchClans(MyPublicId(), "owl", "CN", std::nullopt, 0, 10, false, false,
                         [&](bool, const auto& clans) { found = clans; });
    Settle();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ((*found)[0].ClanId(), id);
    EXPECT_EQ((*found)[0].MembersNum(), 1);
    // The search must be the last request logged, so nothing else may be sent between it and this
    // line. One substring covers six parameters, which makes their order part of the check, as
    // well as the capital in "False".
    const std::string query = server->Requests().back().target;
    EXPECT_THAT(query, testing::HasSubstr("from=0&limit=10&fallback=False&tre=False&name=owl&country=CN"));

    std::vector<ClanRankInfo> rows;
    int rank = 0;
    // The callback gets two things: the rows of the ranking, and the rank of the clan that was
    // asked about. With a single clan in the service both say 1.
    Client().GetTop(id, ClansClient::GetArenaType(), [&](bool, const auto& answer, int clanRank) {
        rows = answer;
        rank = clanRank;
    });
    Settle();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Rank(), 1);
    EXPECT_EQ(rows[0].Name(), "Night Owls");
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(ClansClient::GetArenaType(), "clan-global");

    // The four calls below are turned down by the client itself. Approve, for one, answers an
    // application and is no change of role. Each must still call back with false, and the request
    // count taken here shows that none of them reached the server.
    const size_t sent = server->Requests().size();
    EXPECT_FALSE(
        Succeeds([&](auto done) { Client().ResolveInvitation(id, Me(), ClanMemberShipActions::Approve, done); }));
    EXPECT_FALSE(
        Succeeds([&](auto done) { Client().ChangeUserRole(id, Me(), bo, ClanMemberShipActions::Approve, done); }));
    EXPECT_FALSE(Succeeds([&](auto done) { Client().GetRewards("", id, ClansClient::GetArenaType(), done); }));
    EXPECT_FALSE(Succeeds([&](auto done) { Client().CreateClan("", ClanInfo(), done); }));
    EXPECT_EQ(server->Requests().size(), sent);
}

// Fixes what the client makes of incomplete or malformed replies: it still calls back, with a
// fallback in place of the value it could not read.
TEST_F(ClansClientTest, ReadAnswersThatLackKeysOrHoldTheWrongKinds) {
    const std::string id = Create("Night Owls", false);
    // A reply without the clan's id is still a success at this level. It is the interactor that
    // turns a creation naming no clan into a failure, as its own test further down shows.
    server->Fail("clans.create", "body:{}");
    std::optional<std::string> created;
    bool success = false;
    Client().CreateClan(Me(), ClanInfo(std::nullopt, "Other"), [&](bool ok, const auto& answer) {
        success = ok;
        created = answer;
    });
    Settle();
    EXPECT_TRUE(success);
    EXPECT_EQ(created, "");

    // A rank may come as text: "7" is read as 7, while "seven" is no number and gives -1. The
    // neighbour 5 is not an object, yet it still yields a row, whose rank is -1 as well.
    server->Fail("clans.top", R"(body:{"top": [], "clan": {"rank": "7"}})");
    server->Fail("clans.rank", R"(body:{"neighbors": [5], "clan": {"rank": "seven"}})");
    // Starts at 0, which neither answer gives, so both 7 and -1 must have come through the
    // callback.
    int rank = 0;
    std::vector<ClanRankInfo> rows;
    const auto ranked = [&](bool, const auto& answer, int clanRank) {
        rows = answer;
        rank = clanRank;
    };
    Client().GetTop(id, "clan-global", ranked);
    Settle();
    EXPECT_EQ(rank, 7);
    EXPECT_TRUE(rows.empty());
    Client().GetRank(id, "clan-global", ranked);
    Settle();
    EXPECT_EQ(rank, -1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Rank(), -1);

    server->Fail("clans.prize", R"(body:{"worker": "processing"})");
    bool processing = false;
    // Starts as a number so that the null expected below can only have been set by the callback.
    // While the worker is processing, the call succeeds, says so in its second flag and has no
    // prize to give.
    Json prize = 1;
    Client().GetRewards("p1", id, "clan-global", [&](bool ok, bool working, const Json& answer) {
        success = ok;
        processing = working;
        prize = answer;
    });
    Settle();
    EXPECT_TRUE(success);
    EXPECT_TRUE(processing);
    EXPECT_TRUE(prize.IsNull());
}

TEST_F(ClansClientTest, ReadClanRecordsLeniently) {
    // Each field departs from the plain form in its own way: the score is text with a fraction and
    // is cut to 12, the emblem and colour are in lower case and still recognised, and the null
    // country becomes "WM". One of the three players is the bare number 4, which is counted all
    // the same.
    const Json object = Json::Parse(
        R"({"name": "Owls", "clan_id": "c1", "pvp_score": "12.9", "emblem": "emblem7", "color": "blue",
            "membership_count": 9, "country": null, "owner": {"public_id": "a", "pvp_score": 100},
            "players": [{"public_id": "b", "pvp_score": 30, "worldops_score": 20}, 4, {"public_id": "c"}]})");
    ClanInfoFull clan(&object);
    EXPECT_EQ(clan.PvpScore(), 12);
    EXPECT_EQ(clan.Emblem(), ClanEmblem::Emblem7);
    EXPECT_EQ(clan.Color(), ClanColor::Blue);
    EXPECT_EQ(clan.CountryCode(), "WM");
    EXPECT_EQ(clan.MembersNum(), 4);  // three listed and the owner, whatever the count says

    // Removing a member takes his scores off the clan's, so known totals are set first. Member "b"
    // has 30 and 20, which leaves 100 - 30 = 70 and 50 - 20 = 30.
    clan.SetPvpScore(100);
    clan.SetWorldOpsScore(50);
    // The owner is in the clan already, so adding him changes neither the count nor the totals.
    // Had his score of 100 been added, the removal below would leave 170 and not 70.
    clan.AddMember(*clan.Owner());
    EXPECT_EQ(clan.MembersNum(), 4);
    clan.RemoveMember("b");
    EXPECT_EQ(clan.PvpScore(), 70);
    EXPECT_EQ(clan.WorldOpsScore(), 30);
    EXPECT_FALSE(clan.IsMember("b"));
    EXPECT_TRUE(clan.IsMember("a"));

    // An emblem name that is not known gives None, and a colour that is missing gives Red.
    const Json odd = Json::Parse(R"({"emblem": "Emblem45", "country": 5})");
    const ClanInfo other(&odd);
    EXPECT_EQ(other.Emblem(), ClanEmblem::None);
    EXPECT_EQ(other.Color(), ClanColor::Red);
    EXPECT_EQ(other.CountryCode(), "");

    // A clan first shown with the default flag gets its own once its country is known.
    ClanInfo named(std::string("c2"), std::string("Hawks"));
    named.SetCountryCode("WM");
    // Called only for its effect: the flag is looked up while the code is still "WM". A flag kept
    // from this call and not renewed would fail the check on "US" below.
    static_cast<void>(named.CountryFlag());
    named.SetCountryCode("US");
    ASSERT_TRUE(named.CountryFlag());
    EXPECT_EQ(named.CountryFlag()->Code(), "US");
}

TEST_F(ClansClientTest, SaveThePlayersRecordAndKeepTheRulesOfItsClan) {
    // The record holds an owned clan and also a membership with the role "Member"; the owned clan
    // wins, so the role is Owner. The number among the pending applications is skipped, unlike the
    // number among a clan's players in the test above, which is counted.
    const Json object = Json::Parse(
        R"({"public_id": "pub9", "name": "Ann", "clans": {"owned": [{"name": "Owls", "publicID": "c1"}],
            "pendingApplications": [{"name": "Hawks", "publicID": "c2"}, 3]}, "membership": {"role": "Member"}})");
    ClanPlayerDataFull record(&object);
    EXPECT_EQ(record.Role(), ClanRoles::Owner);
    EXPECT_EQ(record.Clan().Id(), "c1");
    ASSERT_EQ(record.PendingApplications().size(), 1u);

    ClanInfoBrief brief("Owls", "c1");
    brief.SetName("Renamed");
    record.SetClan(brief);
    const SaveObject saved = record.Save();
    // Loaded into a fresh record, so that the values checked next can only come from the save.
    ClanPlayerDataFull loaded;
    loaded.Load(saved);
    EXPECT_EQ(loaded.Clan().Name(), "Owls");  // the stored name is the one given at construction
    EXPECT_EQ(loaded.Role(), ClanRoles::Owner);
    EXPECT_EQ(loaded.PendingApplications()[0].Id(), "c2");

    // A save with nothing but the user id shows the defaults. The stored score is -1, which marks
    // it as absent, while PvpScore() gives 0 for the same state, and the time of the last viewed
    // message is the earliest one in UTC.
    SaveObject bare;
    bare.Set(ClanPlayerDataFull::SaveTag::UserId, "u");
    loaded.Load(bare);
    EXPECT_EQ(loaded.StoredPvpScore(), -1);
    EXPECT_EQ(loaded.PvpScore(), 0);
    EXPECT_EQ(loaded.LastViewedMessageTime(), engine::DateTime::MinValue().ToUniversalTime());

    // A brief that names no clan takes the player out: the role becomes None along with it,
    // without a separate SetRole.
    loaded.SetClan(ClanInfoBrief());
    EXPECT_EQ(loaded.Role(), ClanRoles::None);
    EXPECT_FALSE(loaded.HasMembershipInClan());
}

/// What the interactor's role event was given.
struct RoleChange {
    std::string clan;
    ClanRoles role;
    PlayerRoleChangeStatus status;
};

class ClansInteractorTest : public ClansClientTest {
protected:
    // The base constructor has run by now, so the app and its user exist. The edition is one
    // object shared by the whole process: the destructor puts a default one back, or later tests
    // would find clans switched on.
    ClansInteractorTest() {
        Edition::Current().clans = true;
        User::RegionList& regions = App::User()->Regions();
        regions.UnlockNextRegion(*regions.Top());
        Interactor().OnPlayerRoleChanged.Add(
            [this](const std::string& clan, ClanRoles role, PlayerRoleChangeStatus status) {
                changes.push_back({clan, role, status});
            });
    }
    ~ClansInteractorTest() override { Edition::Current() = Edition(); }

    ClansInteractor& Interactor() { return *App::ClansInteractor(); }

    std::vector<bool> Sync() {
        // The answers are collected in a list and not in a single flag, so that comparing with
        // {true} also proves that the callback ran exactly once.
        std::vector<bool> answers;
        Interactor().Sync([&](bool success) { answers.push_back(success); });
        Settle();
        return answers;
    }

    // Role events in the order they came. A test that counts them clears the list first, since the
    // steps that set up its scene raise events too.
    std::vector<RoleChange> changes;
};

TEST_F(ClansInteractorTest, SyncNothingWhileClansAreOff) {
    Edition::Current().clans = false;
    const size_t sent = server->Requests().size();
    std::vector<bool> answers;
    Interactor().Sync([&](bool success) { answers.push_back(success); });
    // Checked before Settle(): with clans off the refusal comes from within the call itself.
    // Settle() then gives a stray request the chance to show up in the count.
    EXPECT_EQ(answers, std::vector<bool>{false});
    Settle();
    EXPECT_EQ(server->Requests().size(), sent);
    EXPECT_FALSE(ClansInteractor::ClansEnabled());
}

TEST_F(ClansInteractorTest, SyncTheRecordAndTheClanOfItsOwner) {
    EXPECT_TRUE(ClansInteractor::ClansEnabled());
    // The first sync finds a registered player without a clan, so it fills in his record and
    // leaves the clan empty. The second, after the creation, brings both the record and the clan
    // he owns.
    EXPECT_EQ(Sync(), std::vector<bool>{true});
    EXPECT_EQ(Interactor().ClanPlayer().PublicId(), MyPublicId());
    EXPECT_FALSE(Interactor().ClanPlayer().HasMembershipInClan());
    EXPECT_FALSE(Interactor().PlayerClanInfo());

    const std::string id = Create("Night Owls", false);
    EXPECT_EQ(Sync(), std::vector<bool>{true});
    EXPECT_EQ(Interactor().LocalPlayerRole(), ClanRoles::Owner);
    EXPECT_EQ(Interactor().ClanPlayer().OwnedClan().Id(), id);
    ASSERT_TRUE(Interactor().PlayerClanInfo());
    EXPECT_EQ(Interactor().PlayerClanInfo()->Name(), "Night Owls");

    // Both records come back from the save.
    const SaveValue saved = Interactor().Save(App::CreateGameSaveDocument());
    // Clears the clan in memory before loading. Without this step the checks below would pass even
    // if Load() restored nothing.
    Interactor().OnLocalPlayerLeftClan();
    Interactor().Load(saved, App::CreateGameSaveDocument());
    EXPECT_EQ(Interactor().ClanPlayer().Clan().Id(), id);
    EXPECT_EQ(Interactor().LocalPlayerRole(), ClanRoles::Owner);
}

TEST_F(ClansInteractorTest, AMemberFoundRemovedLeavesTheClanEverywhere) {
    const std::string id = Create("Night Owls", true);
    // Bo's game: he joins, and later learns at a retrieval that the owner removed him.
    Interactor().ClanPlayer().SetPublicId(bo);
    Interactor().ClanPlayer().SetUserId("bo-user");
    // Entered by hand, because the application that follows goes through the client and the
    // interactor does not hear of it. The retrieval then finds Bo in the clan he had applied to,
    // reports the request as approved and drops the application.
    Interactor().ClanPlayer().AddPendingApplication(ClanInfoBrief("Night Owls", id));
    Client().ApplyForMembership(id, "bo-user", "", [](bool, const std::string&) {});
    Settle();
    bool approved = false;
    Interactor().OnPlayerMembershipRequestResolved.Add(
        [&](bool yes, const std::string&, const std::string&) { approved = yes; });
    Interactor().RetrievePlayer({}, true);
    Settle();
    EXPECT_TRUE(approved);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().status, PlayerRoleChangeStatus::EnteredClan);
    EXPECT_EQ(Interactor().LocalPlayerRole(), ClanRoles::Member);
    EXPECT_TRUE(Interactor().ClanPlayer().PendingApplications().empty());

    // Set by hand as well, so that the last check shows the removal reaching the arena's player
    // and not only the clan record.
    App::PvpManager()->Player().SetClanId(id);
    Client().DeleteMembership(id, Me(), bo, [](bool) {});
    Settle();
    // Drops the events from joining, so that exactly two remain to be counted: first Kicked, which
    // tells why, then LeftClan.
    changes.clear();
    Interactor().RetrievePlayer({}, true);
    Settle();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].status, PlayerRoleChangeStatus::Kicked);
    EXPECT_EQ(changes[1].status, PlayerRoleChangeStatus::LeftClan);
    EXPECT_FALSE(Interactor().ClanPlayer().HasMembershipInClan());
    EXPECT_EQ(App::PvpManager()->Player().ClanId(), "");
}

TEST_F(ClansInteractorTest, CreateEditAndLeaveAClanTakingOnlyWhatTheServiceAccepted) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    std::optional<ClanActionMessages> result;
    std::optional<ClanInfo> made;
    const auto answered = [&](ClanActionMessages message, const std::optional<ClanInfo>& clan) {
        result = message;
        made = clan;
    };

    // A success that names no clan is a failure, and leaves the player without one.
    server->Fail("clans.create", "body:{}");
    Interactor().CreateClan("Owls", "CN", ClanEmblem::Emblem3, ClanColor::Red, "", false, true, answered);
    Settle();
    EXPECT_EQ(result, ClanActionMessages::Failed);
    EXPECT_FALSE(Interactor().ClanPlayer().HasMembershipInClan());

    server->Fail("clans.create", "");
    Interactor().CreateClan("Owls", "CN", ClanEmblem::Emblem3, ClanColor::Red, "", false, true, answered);
    Settle();
    ASSERT_EQ(result, ClanActionMessages::Success);
    ASSERT_TRUE(made);
    const std::string id = made->ClanId();
    EXPECT_EQ(Interactor().LocalPlayerRole(), ClanRoles::Owner);
    ASSERT_TRUE(Interactor().PlayerClanInfo());
    EXPECT_EQ(changes.back().status, PlayerRoleChangeStatus::CreatedClan);
    // Refused on the spot, since the player owns a clan already; the result is therefore read
    // without Settle().
    Interactor().CreateClan("Again", "CN", ClanEmblem::None, ClanColor::Red, "", false, true, answered);
    EXPECT_EQ(result, ClanActionMessages::AlreadyOwnClan);

    // A refused edit changes nothing here.
    server->Fail("clans.update", "500");
    Interactor().UpdateClan(id, "Hawks", "US", ClanEmblem::Emblem4, ClanColor::Blue, "", true, true, answered);
    Settle();
    EXPECT_EQ(result, ClanActionMessages::Failed);
    // The name is held in two places, in the brief of the player's record and in the full clan,
    // and neither may change before the service has accepted the edit.
    EXPECT_EQ(Interactor().ClanPlayer().Clan().Name(), "Owls");
    EXPECT_EQ(Interactor().PlayerClanInfo()->Name(), "Owls");
    server->Fail("clans.update", "");
    Interactor().UpdateClan(id, "Hawks", "US", ClanEmblem::Emblem4, ClanColor::Blue, "", true, true, answered);
    Settle();
    EXPECT_EQ(result, ClanActionMessages::Success);
    EXPECT_EQ(Interactor().PlayerClanInfo()->Name(), "Hawks");
    EXPECT_EQ(Clan(id)->Name(), "Hawks");

    std::optional<bool> left;
    Interactor().LeaveClan([&](bool success) { left = success; });
    Settle();
    EXPECT_EQ(left, true);
    EXPECT_FALSE(Interactor().ClanPlayer().HasMembershipInClan());
    EXPECT_EQ(changes.back().status, PlayerRoleChangeStatus::LeftClan);
    // left is still true from the first call, so the false must come from this one. It is given at
    // once, as there is no clan to leave any more.
    Interactor().LeaveClan([&](bool success) { left = success; });
    EXPECT_EQ(left, false);
}

TEST_F(ClansInteractorTest, JoinAnAutoJoinClanAtOnceAndWaitForAnother) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    // Bo owns both clans here; the local player applies.
    httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
    // Posts to the service directly, so the game has no part in the creation and the local player
    // stays free to apply. The looks of the clan travel inside "metadata", apart from the rules
    // for joining.
    const auto make = [&](const std::string& name, bool autoJoin) {
        const Json body = Json::Object{
            {"name", name},
            {"ownerUserID", "bo-user"},
            {"autoJoin", autoJoin},
            {"allowApplication", true},
            {"metadata",
             Json::Object{{"emblem", "Emblem1"}, {"color", "Red"}, {"country", "CN"}, {"description", ""}}}};
        return Json::Parse(direct.Post("/pvp/clans", body.Dump(), "application/json")->body)["clan_id"].AsString();
    };
    const std::string open = make("Open", true);
    std::optional<ClanActionMessages> result;
    Interactor().ApplyForMembership(*Clan(open), "", true, [&](ClanActionMessages message) { result = message; });
    Settle();
    EXPECT_EQ(result, ClanActionMessages::MembershipApproved);
    EXPECT_EQ(Interactor().ClanPlayer().Clan().Id(), open);
    EXPECT_EQ(Interactor().LocalPlayerRole(), ClanRoles::Member);

    // The record already names a clan, so the answer comes within the call, without Settle().
    Interactor().ApplyForMembership(*Clan(open), "", true, [&](ClanActionMessages message) { result = message; });
    EXPECT_EQ(result, ClanActionMessages::AlreadyInClan);
}

TEST_F(ClansInteractorTest, CollectAClanArenaPrizeOnce) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    Create("Night Owls", false);
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    // Scripting both routes gives a prize without waiting for a week to end. Its numbers arrive as
    // text: the rank "5" becomes position 5.
    server->Fail("clans.prize", R"(body:{"worker": "done", "prize": {"id": "w1", "index": "1", "rank": "5"}})");
    server->Fail("clans.collect", "body:{}");
    std::optional<int> position;
    Interactor().SyncCurrentArenaPrize([&](bool, bool, int rank) { position = rank; });
    Settle();
    EXPECT_EQ(position, 5);
    ASSERT_TRUE(Interactor().CurrentRewardPvp());
    EXPECT_EQ(Interactor().CurrentRewardPvp()->Position(), 5);

    // Read after the prize is known and before it is collected. The first collection uses up the
    // pending prize, so the second has nothing to take and answers false.
    const int64_t soft = App::User()->SoftCurrency();
    std::vector<bool> collected;
    Interactor().CollectCurrentArenaPrize([&](bool success) { collected.push_back(success); });
    Settle();
    Interactor().CollectCurrentArenaPrize([&](bool success) { collected.push_back(success); });
    Settle();
    EXPECT_EQ(collected, (std::vector<bool>{true, false}));
    EXPECT_GT(App::User()->SoftCurrency(), soft);
    EXPECT_FALSE(Interactor().PendingPvpPrize());
}

// The same way to a prize as above, but with nothing scripted: the service itself must close the
// week, rank the clan and remember that the prize was taken.
TEST_F(ClansInteractorTest, AClanEarnsItsArenaPrizeAtTheWeeksEndAndEachMemberCollectsItOnce) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    const std::string clan = Create("Night Owls", false);
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    ASSERT_TRUE(Succeeds([&](auto done) { Client().SetClanScore(clan, 700, done); }));
    // Before the week is over there is nothing to collect.
    std::optional<int> position;
    Interactor().SyncCurrentArenaPrize([&](bool, bool, int rank) { position = rank; });
    Settle();
    EXPECT_EQ(position, -1);

    // Moves the server's clock and not the game's, since the service decides when the week is
    // over. The score sync then reaches the service in the new week, before the prize is asked for
    // again.
    server->Clock().Advance(engine::TimeSpan::FromDays(7));
    App::PvpManager()->SyncPlayerScore([](auto) {});
    Settle();
    Interactor().SyncCurrentArenaPrize([&](bool, bool, int rank) { position = rank; });
    Settle();
    EXPECT_EQ(position, 1);
    ASSERT_TRUE(Interactor().CurrentRewardPvp());
    // Positions count from 1 and the repository from 0, so the first place is looked up as 1 - 1 =
    // 0. The tournament test below does the same with position 3 and index 2.
    EXPECT_EQ(Interactor().CurrentRewardPvp(), App::PvpManager()->RewardRepository()->RewardForClanPosition(0));

    const int64_t diamonds = App::User()->HardCurrency();
    // Read before collecting, while the reward is still the current one. The balance at the end
    // must have grown by this amount once, although two collections were tried.
    const int paid = Interactor().CurrentRewardPvp()->Diamonds();
    std::vector<bool> collected;
    Interactor().CollectCurrentArenaPrize([&](bool success) { collected.push_back(success); });
    Settle();
    // Asks the service again after the collection. It answers -1, so the prize is gone there too
    // and not merely in the interactor's memory.
    Interactor().SyncCurrentArenaPrize([&](bool, bool, int rank) { position = rank; });
    Settle();
    Interactor().CollectCurrentArenaPrize([&](bool success) { collected.push_back(success); });
    Settle();
    EXPECT_EQ(collected, (std::vector<bool>{true, false}));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + paid);
}

TEST_F(ClansInteractorTest, ATournamentClanPrizePaysTheTournamentsClanTierAndKeepsAFailedCollect) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    Create("Night Owls", false);
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    // The index and the rank differ on purpose: the position must come out as 3, which is the
    // rank, and not as 2.
    server->Fail("clans.prize", R"(body:{"worker": "done", "prize": {"id": "t1", "index": "2", "rank": "3"}})");
    std::optional<int> position;
    Interactor().SyncCurrentTournamentPrize([&](bool, bool, int rank) { position = rank; });
    Settle();
    EXPECT_EQ(position, 3);
    EXPECT_EQ(server->Requests().back().target.find("/clan-tournament/prize") != std::string::npos, true);
    const auto& tier = App::TournamentManager()->RewardRepository().RewardForClanPosition(2);
    // Compares addresses: the current reward has to be the tournament repository's own tier, not
    // one that merely looks like it.
    ASSERT_EQ(Interactor().CurrentRewardTournament().Pointer(), &tier);
    EXPECT_EQ(tier.Position(), 3);
    EXPECT_FALSE(Interactor().PendingPvpPrize());

    // A collection that the service fails must leave the prize pending, or the player would lose
    // it. That is why the three tries give false, then true once the route answers, then false
    // because nothing is left.
    server->Fail("clans.collect", "500");
    std::vector<bool> collected;
    Interactor().CollectCurrentTournamentPrize([&](bool success) { collected.push_back(success); });
    Settle();
    EXPECT_TRUE(Interactor().PendingTournamentPrize());
    server->Fail("clans.collect", "body:{}");
    const int64_t soft = App::User()->SoftCurrency();
    Interactor().CollectCurrentTournamentPrize([&](bool success) { collected.push_back(success); });
    Settle();
    Interactor().CollectCurrentTournamentPrize([&](bool success) { collected.push_back(success); });
    Settle();
    EXPECT_EQ(collected, (std::vector<bool>{false, true, false}));
    EXPECT_GT(App::User()->SoftCurrency(), soft);
    EXPECT_FALSE(Interactor().PendingTournamentPrize());
}

TEST_F(ClansInteractorTest, TheClanRankingKeepsTheTopAndPutsAGapBeforeFarNeighbours) {
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    Create("Night Owls", false);
    ASSERT_EQ(Sync(), std::vector<bool>{true});
    // The arena's controller, whose clan ranking the service knows.
    const auto controller = engine::SceneObject::Create("Ranking")->Add<Multiplayer::MultiplayerRankController>();
    EXPECT_EQ(controller->RankingType(), "arena");
    // Must come before the fetch: giving the controller an interactor is what switches its ranking
    // type from "arena" to the clans' one.
    controller->SetClansInteractor(&Interactor());
    EXPECT_EQ(controller->RankingType(), ClansClient::GetArenaType());
    // Builds ranking rows for both ends inclusive, so (55, 59) gives five of them.
    const auto rows = [](int first, int last) {
        Json list = Json::Array{};
        for (int rank = first; rank <= last; ++rank) {
            list.Add(Json::Object{{"clan_id", "c" + std::to_string(rank)},
                                  {"name", "Clan " + std::to_string(rank)},
                                  {"rank", rank},
                                  {"reward", 0}});
        }
        return list;
    };
    struct Case {
        int rank;
        std::pair<int, int> top, neighbours;
        bool rankFails;
        std::vector<int> expected;  // 0 is the gap
    };
    // With the clan at 57, the top ten shrinks to its first three, and a gap separates them from
    // rows 55 to 59. With the clan at 4, inside the top, all ten stay. Rows 4 to 6 follow straight
    // on a top of three, so no gap is needed. When the request for neighbours fails, only the
    // first three remain.
    for (const Case& c : std::vector<Case>{
             {57, {1, 10}, {55, 59}, false, {1, 2, 3, 0, 55, 56, 57, 58, 59}},
             // Neighbours stored again under their ranks keep the top's places; the gap goes last.
             {4, {1, 10}, {2, 6}, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
             {20, {1, 3}, {4, 6}, false, {1, 2, 3, 4, 5, 6}},
             {57, {1, 10}, {55, 59}, true, {1, 2, 3}},
         }) {
        const Json clan = Json::Object{{"rank", std::to_string(c.rank)}};
        // Both replies carry the clan's rank. In the last case the second request fails, and the
        // rank of 57 checked below can then only come from this one.
        server->Fail("clans.top",
                     "body:" + Json(Json::Object{{"top", rows(c.top.first, c.top.second)}, {"clan", clan}}).Dump());
        server->Fail("clans.rank",
                     c.rankFails
                         ? std::string("503")
                         : "body:" + Json(Json::Object{{"neighbors", rows(c.neighbours.first, c.neighbours.second)},
                                                       {"clan", clan}})
                                         .Dump());
        int reported = -1;
        controller->OnClanRankListFetchFinished.Add(
            [&](const ClanRankController::ClanRows& listed) { reported = static_cast<int>(listed.size()); });
        const engine::RoutineHandle fetch = controller->FetchClanRanking();
        // The fetch is a routine that runs over several steps, so the test waits for its handle to
        // stop before reading the rows.
        ASSERT_TRUE(WaitUntil([&] { return !fetch.IsRunning(); }));
        std::vector<int> shown;
        for (const auto& [key, row] : controller->ClanListRank()) {
            // The gap is an entry without a row, written here as 0. It counts towards the reported
            // size: the first case gives 3 + 1 + 5 = 9.
            shown.push_back(row ? row->Rank() : 0);
        }
        EXPECT_EQ(shown, c.expected) << "ranked " << c.rank;
        EXPECT_EQ(reported, static_cast<int>(c.expected.size()));
        EXPECT_EQ(controller->ClanRank(), c.rank);
        // The handler refers to a local of this round of the loop. Left in place, it would be
        // called by the next round's fetch and write to a variable that no longer exists.
        controller->OnClanRankListFetchFinished.Clear();
    }
}

}  // namespace
}  // namespace quorrel::Game::Clans
