/*
 * Drives the arena part of the game against a real service on loopback: registration, score sync,
 * ranking lists, renames, prizes and the merged rank list. Calls go through the manager or its
 * client, `Settle` lets the answer arrive, and helpers turn callbacks into return values. The
 * service has its own clock, which starts at `Afternoon` and is advanced to end a week.
 * `server->Fail` replaces a route's answer with a status, a broken connection or a prepared body.
 * The later fixtures build on the first, adding a won week or a scene with the rank controller.
 */
#include "game/pvp/meta/multiplayer_client.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/services/time/trusted_clock.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/clock.h"
#include "services/server.h"

namespace quorrel {
namespace {

using Game::Multiplayer::AbstractMultiplayerClient;
using Game::Multiplayer::MultiplayerManager;
using Game::Multiplayer::MultiplayerPlayerData;
using Result = AbstractMultiplayerClient::ServerResponseMsg;
using engine::Json;

/// A Thursday afternoon, the first day of an arena week, past the working out of the last week's prizes.
const engine::DateTime Afternoon(2026, 1, 8, 15, 0, 0, engine::DateTimeKind::Utc);

/// What a ranking list's callback was given.
struct Listed {
    // The default prize of 0 differs from the -1 of a failed list, so a record that was not filled
    // in cannot pass for a failure.
    bool success = false;
    Json rows;
    int rank = 0;
    int prize = 0;
    int next = 0;
};

/// The game on its application root, its arena client pointed at a real stand-in on loopback.
class MultiplayerClientTest : public support::ServicesTest {
protected:
    // The order matters: content is written before the server gets its folder, and the server must
    // exist before its address can be set as the staging environment. Only then is the game
    // rebooted and started, so that it starts with that address in place.
    MultiplayerClientTest() {
        support::WriteServicesContent(content.Path());
        // The arena has three prize tiers: rank 1, ranks 2 to 3, and rank 4 onwards with no end.
        // Written after the shared content, these texts win where a file of the same name is
        // already there.
        for (const auto& [file, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"offers/banners.json", R"({"bundleId": "b", "banners": []})"},
                 {"tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})"},
                 {"pvp/tiers.json",
                  R"({"tiers": [{"first": 1, "last": 1}, {"first": 2, "last": 3}, {"first": 4}]})"}}) {
            std::filesystem::create_directories((content.Path() / file).parent_path());
            engine::WriteFileAtomically(content.Path() / file, text);
        }
        server.emplace(services::ServerOptions{.dataFolder = data.Path(),
                                               .contentFolder = content.Path(),
                                               .picturesFolder = data.Path(),
                                               .now = Afternoon});
        SetService("environments", Json::Object{{"pvp", Json::Object{{"staging", server->Url() + "pvp/"}}}});
        Reboot();
        StartApp();
    }

    MultiplayerManager& Manager() { return *App::PvpManager(); }
    AbstractMultiplayerClient& Client() { return *Manager().Client(); }

    // The callback writes to a local by reference, so `Settle` must bring the answer before the
    // helper returns. A missing answer fails the test through the expectation, even in a case that
    // expects `GENERIC_ERROR`; the fallback only spares reading an empty optional.
    Result Register(const std::string& name = "Ann") {
        std::optional<Result> answer;
        Manager().RegisterPlayer(name, [&](Result result) { answer = result; });
        Settle();
        EXPECT_TRUE(answer);
        return answer.value_or(Result::GENERIC_ERROR);
    }

    Result Sync() {
        std::optional<Result> answer;
        Manager().SyncPlayerScore([&](Result result) { answer = result; });
        Settle();
        EXPECT_TRUE(answer);
        return answer.value_or(Result::GENERIC_ERROR);
    }

    // Both calls take the same callback, so one helper serves the top list and the neighbourhood.
    // `answered` is kept apart from `success`, because a failed list must call back too.
    Listed List(bool top) {
        Listed listed;
        bool answered = false;
        const auto callback = [&](bool success, const Json& rows, int rank, int prize, int next) {
            listed = {success, rows, rank, prize, next};
            answered = true;
        };
        top ? Client().GetTop(Manager().Player().Id(), callback) : Client().GetRank(Manager().Player().Id(), callback);
        Settle();
        EXPECT_TRUE(answered);
        return listed;
    }

    // Sets the points on the service under the player's id, so the player must be registered
    // first. The call's own result is ignored; tests see the effect through `Sync`, a list or a
    // prize.
    void SetScore(int points) {
        Client().DebugSetPlayerScore(Manager().Player().Id(), points, [](bool) {});
        Settle();
    }

    // Counts over the server's log, not since the last call, so a test that compares numbers must
    // allow for its own earlier requests.
    int Requests(std::string_view route) const {
        int count = 0;
        for (const services::LoggedRequest& request : server->Requests()) {
            count += request.route == route;
        }
        return count;
    }

    // Both folders are declared before `server`: members are destroyed in reverse order, so the
    // server goes first, while its folders are still there.
    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    // Optional because the server can be built only once the constructor has written the content.
    std::optional<services::Server> server;
};

TEST_F(MultiplayerClientTest, RegisterOnceADayAndKeepWhatTheServiceNamed) {
    int registered = 0;
    Manager().OnPlayerRegistered.Add([&](MultiplayerPlayerData&) { ++registered; });
    EXPECT_EQ(Register(), Result::SUCCESS);
    const MultiplayerPlayerData& player = Manager().Player();
    EXPECT_TRUE(player.Registered());
    EXPECT_EQ(player.UserId(), App::UserId());
    EXPECT_FALSE(player.PublicId().empty());
    EXPECT_EQ(player.ScoreIndex(), 0);
    // The player is already registered, so this succeeds without asking the service: the log still
    // holds one request, although the event is raised a second time.
    EXPECT_EQ(Register("Other"), Result::SUCCESS);
    EXPECT_EQ(Requests("pvp.register"), 1);
    EXPECT_EQ(registered, 2);

    // A new day asks again; the service knows the player and answers 409 with the same record.
    const std::string id = player.Id();
    MultiplayerPlayerData::ResetRegistration();
    EXPECT_EQ(Register("Other"), Result::SUCCESS);
    EXPECT_EQ(player.Id(), id);
    // "Other" was sent, but the name in the service's record wins.
    EXPECT_EQ(player.Name(), "Ann");
}

TEST_F(MultiplayerClientTest, MapEachFailedRegistrationToItsCodeAndLeaveTheRecordUnregistered) {
    const struct {
        std::string failure;
        Result expected;
    } cases[] = {
        {"500", Result::INTERNAL_SERVER_ERROR},
        {"404", Result::NOT_FOUND},
        {"400", Result::GENERIC_ERROR},
        {"409", Result::GENERIC_ERROR},  // a bare conflict holds no player, so no id
        {"close", Result::GENERIC_ERROR},
        {R"(body:{"player": {"name": "Ann"}})", Result::GENERIC_ERROR},
    };
    // No case may leave the player registered: after a success, the next call would be answered
    // without a request and would not meet its prepared failure.
    for (const auto& [failure, expected] : cases) {
        server->Fail("pvp.register", failure);
        EXPECT_EQ(Register(), expected) << failure;
        EXPECT_FALSE(Manager().Player().Registered()) << failure;
    }
}

TEST_F(MultiplayerClientTest, SyncTheRankAndPointsAndNeverGoBelowZero) {
    ASSERT_EQ(Register(), Result::SUCCESS);
    SetScore(40);
    // Ann is the only player on the service, so 40 points put her at rank 1.
    EXPECT_EQ(Sync(), Result::SUCCESS);
    EXPECT_EQ(Manager().Player().PvpScore(), 40);
    EXPECT_EQ(Manager().PlayerRank, 1);

    // The first body lacks the score, and the second has one that is not a whole number. After
    // each failure the 40 points of the last good sync must still stand.
    const struct {
        std::string failure;
        Result expected;
    } cases[] = {
        {R"(body:{"rank": 1})", Result::GENERIC_ERROR},
        {R"(body:{"rank": "2", "score": 12.5})", Result::GENERIC_ERROR},
        {"404", Result::NOT_FOUND},
        {"500", Result::INTERNAL_SERVER_ERROR},
        {"stall:11", Result::GENERIC_ERROR},
    };
    for (const auto& [failure, expected] : cases) {
        server->Fail("pvp.member", failure);
        EXPECT_EQ(Sync(), expected) << failure;
        EXPECT_EQ(Manager().Player().PvpScore(), 40) << failure;
    }
    // Numbers sent as text are accepted: "3" becomes rank 3, while a score of "-5" is lifted to 0.
    server->Fail("pvp.member", R"(body:{"rank": "3", "score": "-5"})");
    int changes = 0;
    Manager().Player().OnPvpScoreChanged.Add([&] { ++changes; });
    EXPECT_EQ(Sync(), Result::SUCCESS);
    EXPECT_EQ(Manager().Player().PvpScore(), 0);
    EXPECT_EQ(Manager().PlayerRank, 3);
    // This single sync raises the event twice, so a listener has to cope with repeated calls.
    EXPECT_EQ(changes, 2);
}

TEST_F(MultiplayerClientTest, ListTheTopAndNeighboursAndReportAFailedListAsAFailure) {
    ASSERT_EQ(Register(), Result::SUCCESS);
    SetScore(25);
    const Listed top = List(true);
    EXPECT_TRUE(top.success);
    ASSERT_EQ(top.rows.AsArray().size(), 1u);
    EXPECT_EQ(top.rows.AsArray()[0]["name"].AsString(), "Ann");
    EXPECT_EQ(top.rank, 1);
    // Prizes count from zero, so rank 1 has prize 0. From the best rank there is no higher prize
    // to reach, and `next` is -1.
    EXPECT_EQ(top.prize, 0);
    EXPECT_EQ(top.next, -1);
    EXPECT_EQ(List(false).rows.AsArray().size(), 1u);

    for (const bool isTop : {true, false}) {
        const std::string route = isTop ? "pvp.top" : "pvp.rank";
        // A 404 is taken as a good answer with nobody in it: success, an empty array and rank -1.
        server->Fail(route, "404");
        const Listed empty = List(isTop);
        EXPECT_TRUE(empty.success) << route;
        EXPECT_TRUE(empty.rows.AsArray().empty()) << route;
        EXPECT_EQ(empty.rank, -1) << route;
        for (const char* failure : {"503", "close"}) {
            server->Fail(route, failure);
            const Listed failed = List(isTop);
            EXPECT_FALSE(failed.success) << route << " " << failure;
            // Null rows, not an empty array, mark the failed list.
            EXPECT_TRUE(failed.rows.IsNull()) << route << " " << failure;
            EXPECT_EQ(failed.prize, -1) << route << " " << failure;
        }
        // One body fits both routes: `top` is a number and `neighbors` an object, so neither holds
        // an array of rows. The answer still counts as a success, with null rows, and the
        // unreadable rank and prize become -1. A caller must therefore check the rows as well as
        // `success`.
        server->Fail(route, R"(body:{"top": 5, "neighbors": {}, "player": {"rank": "x", "prize": 2.5}})");
        const Listed odd = List(isTop);
        EXPECT_TRUE(odd.success) << route;
        EXPECT_TRUE(odd.rows.IsNull()) << route;
        EXPECT_EQ(odd.rank, -1) << route;
        EXPECT_EQ(odd.prize, -1) << route;
        server->Fail(route, "");
    }
}

TEST_F(MultiplayerClientTest, RenameOnceAMinuteAndTellWhenTheNextIsAllowed) {
    ASSERT_EQ(Register(), Result::SUCCESS);
    const auto rename = [&](const std::string& name) {
        std::optional<std::pair<bool, engine::DateTime>> answer;
        Manager().ChangePlayerName(name, [&](bool success, engine::DateTime next) { answer.emplace(success, next); });
        Settle();
        EXPECT_TRUE(answer);
        return answer.value_or(std::pair{false, engine::DateTime()});
    };
    const auto [renamed, next] = rename("Bea");
    EXPECT_TRUE(renamed);
    EXPECT_EQ(Manager().PlayerName(), "Bea");
    EXPECT_GT(next, App::DateTime().UtcNow());

    const auto [refused, allowed] = rename("Cid");
    EXPECT_FALSE(refused);
    EXPECT_EQ(Manager().PlayerName(), "Bea");
    // Reckoned on the service's clock: the first rename was made at 15:00:00, so the next is
    // allowed from 15:01:00.
    EXPECT_EQ(allowed, Afternoon.AddSeconds(60));

    // The minute has not passed on the service, but the prepared body stands in for its refusal,
    // and the client takes it as a success.
    server->Fail("pvp.rename", R"(body:{"lastUpdated": 86400})");
    EXPECT_TRUE(rename("Dot").first);
    server->Fail("pvp.rename", "403");
    const auto [forbidden, now] = rename("Eve");
    EXPECT_FALSE(forbidden);
    // A bare 403 names no time, and the one reported then does not lie in the future.
    EXPECT_LE(now, App::DateTime().UtcNow());
}

TEST_F(MultiplayerClientTest, NamingThePlayerRegistersTheNameOnTheArenaAndRenamesItLater) {
    std::vector<std::pair<Result, std::string>> registrations;
    PlayerNameInteractor::OnPvpNameRegistered.Add(
        [&](Result result, const std::string& name) { registrations.emplace_back(result, name); });
    // No player is registered yet, so setting the user's name registers one. Once that is done,
    // the same call leads to a rename.
    App::User()->SetPlayerName("Ann");
    Settle();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0], std::pair(Result::SUCCESS, std::string("Ann")));
    EXPECT_EQ(App::User()->PlayerName(), "Ann");
    EXPECT_FALSE(Manager().HasNameToBeChanged());

    std::vector<bool> renames;
    PlayerNameInteractor::OnPvpNameChanged.Add(
        [&](bool success, const std::string&, engine::DateTime) { renames.push_back(success); });
    App::User()->SetPlayerName("Bea");
    Settle();
    // This comes within the minute after "Bea", so the service refuses it. The user keeps the name
    // "Bea", and the manager still reports a name to be changed.
    App::User()->SetPlayerName("Cid");
    Settle();
    EXPECT_THAT(renames, testing::ElementsAre(true, false));
    EXPECT_TRUE(Manager().HasNameToBeChanged());
    EXPECT_EQ(App::User()->PlayerName(), "Bea");
}

TEST_F(MultiplayerClientTest, WriteTheRegistrationDateMonthFirstAndReadItSoWhateverTheLanguage) {
    ASSERT_EQ(Register(), Result::SUCCESS);
    const std::string stored = engine::Settings().GetString(MultiplayerPlayerData::NextRegistrationDateKey);
    // The date lies one day ahead and is stored to the minute; until then, a further registration
    // is answered without a request.
    EXPECT_EQ(stored, engine::ToText(App::DateTime().UtcNow().AddDays(1), "MM/dd/yyyy HH:mm"));
    // A day that cannot be a month: read day first it would be refused and the player registered again.
    engine::Settings().SetString(MultiplayerPlayerData::NextRegistrationDateKey, "01/25/2999 10:00");
    EXPECT_EQ(MultiplayerPlayerData::NextRegistrationDate(), engine::DateTime(2999, 1, 25, 10, 0, 0));
    engine::Settings().SetString(MultiplayerPlayerData::NextRegistrationDateKey, "no date");
    // A text that is no date reads as the earliest date instead of throwing, so the player simply
    // counts as unregistered.
    EXPECT_EQ(MultiplayerPlayerData::NextRegistrationDate(), engine::DateTime::MinValue());
    EXPECT_FALSE(Manager().Player().Registered());
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

// Takes a player through winning a week, syncing the prize and collecting it. A sync reports two
// things: whether it succeeded, and whether the service is still working the prizes out.
class PvpPrizeTest : public MultiplayerClientTest {
protected:
    std::pair<bool, bool> SyncPrize() {
        std::optional<std::pair<bool, bool>> answer;
        Manager().SyncCurrentPrize([&](bool success, bool processing) { answer.emplace(success, processing); });
        Settle();
        EXPECT_TRUE(answer);
        return answer.value_or(std::pair{false, false});
    }

    bool Collect() {
        std::optional<bool> answer;
        Manager().CollectCurrentPrize([&](bool success) { answer = success; });
        Settle();
        EXPECT_TRUE(answer);
        return answer.value_or(false);
    }

    /// First place in a week that has just ended.
    void WinTheWeek() {
        // Being alone on the service, the player takes first place with 40 points. The clock then
        // moves 6 * 24 + 9 = 153 hours: six days lead from Thursday 15:00 to Wednesday 15:00, and
        // nine hours more to midnight.
        ASSERT_EQ(Register(), Result::SUCCESS);
        SetScore(40);
        // To the next Thursday, 00:00: the turn of the week.
        server->Clock().Advance(engine::TimeSpan::FromHours(6 * 24 + 9));
    }
};

TEST_F(PvpPrizeTest, APrizeWaitsForTheServiceAndIsPaidOnceAlsoWhenTheCollectAnswerIsLostAcrossARestart) {
    WinTheWeek();
    // Right after the turn of the week the sync succeeds but says "processing", and nothing is
    // pending. Ten minutes later on the service's clock the prize is there.
    EXPECT_EQ(SyncPrize(), std::pair(true, true));
    EXPECT_FALSE(Manager().PendingReward());
    server->Clock().Advance(engine::TimeSpan::FromSeconds(600));
    EXPECT_EQ(SyncPrize(), std::pair(true, false));
    ASSERT_TRUE(Manager().PendingReward());
    // The index counts from zero and the position from one, so first place is index 0 and position
    // 1.
    EXPECT_EQ(Manager().PendingReward()->Index, 0);
    EXPECT_EQ(Manager().CurrentReward(), Manager().RewardRepository()->RewardForPosition(0));
    EXPECT_EQ(Manager().LastPosition(), 1);

    const int hard = App::User()->HardCurrency();
    server->Fail("pvp.collect", "500");
    // Currency is paid only once the service has let the prize go. After a failed collect the
    // balance is unchanged and the prize stays pending for another try.
    EXPECT_FALSE(Collect());
    EXPECT_EQ(App::User()->HardCurrency(), hard);
    server->Fail("pvp.collect", "");

    // The service let the prize go, but the game never heard: after a restart it asks again, hears that it is
    // collected, and pays it then, once.
    const std::string prize = Manager().PendingReward()->Id;
    // `Url()` ends in a slash, which is cut off because the `httplib` client takes scheme, host
    // and port without a path.
    httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
    // Sent past the game, this collects the prize on the service while the game still holds it as
    // pending, which is the state that a lost answer leaves behind.
    ASSERT_EQ(direct.Delete("/pvp/players/" + Manager().Player().Id() + "/prize/" + prize)->status, 200);
    Relaunch();
    ASSERT_TRUE(Manager().PendingReward());
    EXPECT_EQ(Manager().PendingReward()->Id, prize);
    EXPECT_EQ(Manager().CurrentReward()->Position(), 1);
    EXPECT_TRUE(Collect());
    const int paid = App::User()->HardCurrency();
    EXPECT_EQ(paid, hard + Manager().RewardRepository()->RewardForPosition(0)->Diamonds());
    EXPECT_EQ(Manager().LastPosition(), -1);

    // With nothing pending, a second collect fails and pays nothing. The relaunch below shows that
    // both the payment and the cleared prize were saved.
    EXPECT_FALSE(Collect());
    EXPECT_EQ(SyncPrize(), std::pair(true, false));
    EXPECT_FALSE(Manager().PendingReward());
    Relaunch();
    EXPECT_FALSE(Manager().PendingReward());
    EXPECT_EQ(App::User()->HardCurrency(), paid);
}

TEST_F(PvpPrizeTest, AMalformedOrFailedPrizeAnswerLeavesNothingPending) {
    WinTheWeek();
    server->Clock().Advance(engine::TimeSpan::FromSeconds(600));
    // The bodies hold an index that is not whole, a prize without an id, and a text where the
    // prize object belongs. Each must be dropped entirely, not kept as a half-filled reward.
    for (const char* failure : {"500", "close", R"(body:{"prize": {"id": "p", "index": 2.5, "rank": 1}})",
                                R"(body:{"prize": {"index": 1, "rank": 1}})", R"(body:{"prize": "p1"})"}) {
        server->Fail("pvp.prize", failure);
        SyncPrize();
        EXPECT_FALSE(Manager().PendingReward()) << failure;
    }
    server->Fail("pvp.prize", R"(body:{"prize": {"id": "p1", "index": 9, "rank": "7", "tournament": "2900"}})");
    EXPECT_EQ(SyncPrize(), std::pair(true, false));
    ASSERT_TRUE(Manager().PendingReward());
    const auto& rewards = Manager().RewardRepository()->Rewards();
    // Index 9 lies past the three tiers, so the last reward is given. The rank sent as text does
    // not spoil the answer.
    EXPECT_EQ(Manager().CurrentReward(), rewards.back());
    EXPECT_EQ(Manager().PendingReward()->TournamentId, "2900");
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

using Game::Multiplayer::MultiplayerRankController;

// Builds the JSON rows for ranks `first` to `last`, both included; a `first` above `last` gives
// "[]". Points fall as the rank number grows: rank 1 has 999 and rank 57 has 943.
std::string Rows(int first, int last, int reward = 2) {
    std::string rows;
    for (int rank = first; rank <= last; ++rank) {
        rows += (rows.empty() ? "" : ",") +
                engine::Format(R"({{"rank": {0}, "name": "P{0}", "score": {1}, "reward": {2}}})", rank, 1000 - rank,
                               reward);
    }
    return "[" + rows + "]";
}

class RankControllerTest : public MultiplayerClientTest {
protected:
    // The base constructor has already started the game, so a scene can be loaded here. The check
    // is an `EXPECT`, as GoogleTest's fatal assertions cannot be used in a constructor.
    RankControllerTest() {
        LoadScene(R"([{"name": "Ranks", "components": {"Game.Multiplayer.MultiplayerRankController": {}}}])");
        EXPECT_EQ(Register(), Result::SUCCESS);
    }

    static MultiplayerRankController& Controller() { return *engine::Scenes::Find<MultiplayerRankController>(); }

    /// The keys of the merged list, "" standing for the gap.
    std::vector<std::string> Fetch(int rank, const std::string& top, const std::string& neighbours) {
        // Both answers are prepared before the fetch starts. Only the neighbourhood carries the
        // prize and the points to the next one, and neither `player` object holds a score.
        server->Fail("pvp.top", engine::Format(R"(body:{{"top": {0}, "player": {{"rank": {1}}}}})", top, rank));
        server->Fail(
            "pvp.rank",
            engine::Format(R"(body:{{"neighbors": {0}, "player": {{"rank": {1}, "prize": 2, "nextPrizeScore": 40}}}})",
                           neighbours, rank));
        MultiplayerRankController& controller = Controller();
        const engine::RoutineHandle fetch = controller.FetchPlayersRank();
        // Settled twice to let both answers in; the check on the handle then makes sure that the
        // list is not read while the fetch is still merging it.
        Settle();
        Settle();
        EXPECT_FALSE(fetch.IsRunning());
        std::vector<std::string> keys;
        // An entry without a row is the gap, whatever its key.
        for (const auto& [key, row] : controller.ListRank().Entries()) {
            keys.push_back(row ? key : "");
        }
        return keys;
    }
};

TEST_F(RankControllerTest, MergeTheTopWithTheNeighbourhoodAroundAGap) {
    using V = std::vector<std::string>;
    // Rank 57 lies outside the top ten, so only the first three top rows are kept, followed by the
    // gap and the five neighbours.
    EXPECT_EQ(Fetch(57, Rows(1, 10), Rows(55, 59)), (V{"1", "2", "3", "", "55", "56", "57", "58", "59"}));
    // The top as it stood when the neighbourhood came.
    EXPECT_TRUE(Logged("RankData:{1=P1 999,2=P2 998,3=P3 997}"));
    EXPECT_EQ(Manager().PlayerRank, 57);
    // The points come from the row of rank 57 in the neighbourhood, as no `player` object names
    // them.
    EXPECT_EQ(Manager().Player().PvpScore(), 1000 - 57);
    EXPECT_EQ(Controller().PointsForNextReward(), 40);
    // A neighbour that repeats a top row replaces it in place, and the gap lands at the end.
    EXPECT_EQ(Fetch(5, Rows(1, 10), Rows(3, 7)), (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""}));
    // Rank 4 follows directly on the three top rows kept, so there is no gap.
    EXPECT_EQ(Fetch(11, Rows(1, 10), Rows(4, 6)), (V{"1", "2", "3", "4", "5", "6"}));
    // A player without a rank, here -1, has no neighbours and sees the top three alone.
    EXPECT_EQ(Fetch(-1, Rows(1, 10), "[]"), (V{"1", "2", "3"}));
    // Rows that lack a rank, a name or points are passed over.
    EXPECT_EQ(Fetch(1, R"([{"rank": 1, "name": "A"}, {"rank": "x", "name": "B", "score": 1}, {"rank": 2, "score": 5}])",
                    Rows(1, 1)),
              (V{"1"}));
}

TEST_F(RankControllerTest, AFailedNeighbourhoodKeepsTheTiersAndAddsNoRows) {
    // This good fetch leaves tier 2 and 40 points to the next prize, which the failed fetch below
    // must not wipe.
    Fetch(57, Rows(1, 10), Rows(55, 59));
    server->Fail("pvp.rank", "503");
    server->Fail("pvp.top", engine::Format(R"(body:{{"top": {0}, "player": {{"rank": 57}}}})", Rows(1, 10)));
    MultiplayerRankController& controller = Controller();
    const engine::RoutineHandle fetch = controller.FetchPlayersRank();
    Settle();
    Settle();
    ASSERT_FALSE(fetch.IsRunning());
    // The three top rows only: without neighbours, no gap is added either.
    EXPECT_EQ(controller.ListRank().Count(), 3);
    EXPECT_EQ(controller.CurrentRewardTier(), 2);
    EXPECT_EQ(controller.PointsForNextReward(), 40);
    // The top answer still says 57, but the failed neighbourhood leaves the rank at -1.
    EXPECT_EQ(Manager().PlayerRank, -1);
}

}  // namespace
}  // namespace quorrel
