/*
 * Drives the tournament manager against a real service: syncing points, registering, changing
 * weeks, paying prizes, saving, scoring in a level and building the ranking. Many tests put
 * pending points straight on the player, call `Sync`, and then compare the pending points, the
 * score the game holds as synced and the score the service tells. `Fail` orders the answer of one
 * route, and tests reset it before they expect the real one. The game and the server have separate
 * clocks, so a test that ends a week has to move both.
 */
#include "game/tournament/tournament_manager.h"

#include <algorithm>

#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_in_game_controller.h"
#include "game/tournament/tournament_rank_controller.h"
#include "game/tournament/tournament_rewards.h"
#include "game/world/people/person.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/clock.h"
#include "services/server.h"

namespace quorrel {
namespace {

using engine::Json;

/// The game on its root, its tournament pointed at a real tournament service on loopback, whose clock follows the
/// game's at the start.
class TournamentTest : public support::ServicesTest {
protected:
    TournamentTest() {
        // The server has to exist before its address can be set, and the address has to be set
        // before the game starts. The name comes last, since the manager is reached through the
        // running app.
        server.emplace(
            services::ServerOptions{.dataFolder = data.Path(),
                                    .contentFolder = engine::Folders::InstalledContent().front() / "services",
                                    .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
                                    .now = clock.UtcNow()});
        SetService("environments", Json::Object{{"tournament", Json::Object{{"staging", Url()}}}});
        Reboot();
        StartApp();
        Manager().SetPlayerName("Ann");
    }

    // The server's address ends in a slash, so the route is added without one; the rank prize test
    // cuts that slash off for its own HTTP client.
    std::string Url() const { return server->Url() + "tournament/"; }
    TournamentManager& Manager() { return *App::TournamentManager(); }
    TournamentPlayer& Player() { return Manager().Player(); }

    // Returns success and server error, in that order. If the callback never comes the result is
    // two falses, the same as for a refusal, but the failed wait has already failed the test.
    std::pair<bool, bool> Sync() {
        std::optional<std::pair<bool, bool>> result;
        Manager().SyncPlayer([&](bool success, bool serverError) { result.emplace(success, serverError); });
        EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{false, false});
    }

    /// The week's score at the service, as its ranking tells it.
    int64_t ServiceScore() { return support::TournamentServiceScore(*server, Player().Id.value()); }

    // Counts the logged requests of one route; tests use it to show that a sync sent nothing, or
    // sent at least so many deltas.
    int Requests(std::string_view route) const {
        int count = 0;
        for (const services::LoggedRequest& request : server->Requests()) {
            count += request.route == route;
        }
        return count;
    }

    // Destroyed after the server, which keeps its data here.
    engine::TemporaryFolder data;
    // Belongs to the fixture and not to the game, so what the service has taken is still there
    // after `Relaunch`.
    std::optional<services::Server> server;
};

TEST_F(TournamentTest, SendsEarnedPointsOnceUnderTheServicesIdAndKeepsThemWhenItFails) {
    Player().UnsyncedEarnedPoints = 150;
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_TRUE(Player().Registered);
    EXPECT_EQ(Player().SyncedScore(), 150);
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 0);
    EXPECT_EQ(ServiceScore(), 150);

    // Nothing pending: nothing goes out.
    EXPECT_EQ(Sync(), std::pair(true, false));
    // The second sync succeeds without a request, so the count is still that of the first.
    EXPECT_EQ(Requests("tournament.score"), 1);

    // Only "500" is an answer from the server; a closed connection and a stall end without one,
    // and so are not reported as server errors.
    for (const char* failure : {"500", "close", "stall:11"}) {
        server->Fail("tournament.score", failure);
        // Added to what is there, because the points of the failed rounds are still pending: 100,
        // then 200, then 300.
        Player().UnsyncedEarnedPoints += 100;
        const auto [success, serverError] = Sync();
        EXPECT_FALSE(success) << failure;
        EXPECT_EQ(serverError, std::string(failure) == "500") << failure;
        server->Fail("tournament.score", "");
    }
    // The points of every failed delta stay pending. The first delta went out again each time under its own index,
    // and the service took it once, late, after the game had given up waiting: it counts once, then the rest goes.
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 300);
    // The service already holds the first 100, so sending them again adds nothing: 150 + 100 + the
    // other 200 = 450. Counting the repeated delta twice would give 550.
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 0);
    EXPECT_EQ(Player().SyncedScore(), 450);
    EXPECT_EQ(ServiceScore(), 450);
}

TEST_F(TournamentTest, ADeltaWhoseAnswerWasLostIsCountedOnceAfterARestart) {
    // A first sync registers the player and gives the service 200 points, so the delta in doubt
    // can be told from them: 200 + 120 = 320.
    Player().UnsyncedEarnedPoints = 200;
    ASSERT_TRUE(Sync().first);
    Player().UnsyncedEarnedPoints = 120;
    // The game sends and is ended before the answer: the service took the delta, the save still holds it pending.
    server->Fail("tournament.score", "stall:1");
    // The result is ignored on purpose: a few frames let the request go out, and the game is saved
    // while its answer is still held back.
    Manager().SyncPlayer([](bool, bool) {});
    RunFrames(3);
    App::SaveGame();
    Relaunch();
    StartApp();
    server->Fail("tournament.score", "");
    // The service takes the stalled delta by itself, before the new run of the game syncs; the
    // loaded save still counts the 120 as pending.
    ASSERT_TRUE(WaitUntil([&] { return ServiceScore() == 320; }));
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 120);

    // The delta goes out again under its saved index, so the service answers without adding it:
    // the score stays 320 and does not become 440.
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 0);
    EXPECT_EQ(Player().SyncedScore(), 320);
    EXPECT_EQ(ServiceScore(), 320);
}

/// A save whose pending points, all of them in doubt, are the parameter, and whose indexes stand at the end of 32 bits.
class TournamentDamagedSaveTest : public TournamentTest, public testing::WithParamInterface<int> {};

TEST_P(TournamentDamagedSaveTest, ItsPointsReachTheServiceAndTheWeeksLaterPointsFollow) {
    // Registers the player with 10 points, so that the damaged values meet a service that already
    // has a score and an index for him.
    Player().UnsyncedEarnedPoints = 10;
    ASSERT_TRUE(Sync().first);
    // Sent points equal to the pending ones put the whole amount in doubt, and with both indexes
    // at the largest `int` the next one cannot be had by adding one.
    Player().UnsyncedEarnedPoints = GetParam();
    Player().ScoreIndex = std::numeric_limits<int>::max();
    Player().SentEarnedPoints = GetParam();
    Player().SentScoreIndex = std::numeric_limits<int>::max();
    App::SaveGame();
    Relaunch();
    StartApp();
    // As many as a week could earn, sent in as many deltas as they need.
    const int64_t taken = std::min<int64_t>(GetParam(), Manager().MostPointsOfAWeek());
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(ServiceScore(), 10 + taken);
    // The 1 is the sync of the first 10 points. The division rounds down and a partial delta or a
    // repeat adds requests, hence a lower bound and not an exact count.
    EXPECT_GE(Requests("tournament.score"), 1 + taken / AbstractTournamentClient::MostDeltaPoints);

    // Later points must still be counted as new, which shows that the indexes left the end of
    // their range in a way the service accepts.
    Player().UnsyncedEarnedPoints = 75;
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(ServiceScore(), 10 + taken + 75);
    EXPECT_EQ(Player().SyncedScore(), 10 + taken + 75);
}

INSTANTIATE_TEST_SUITE_P(BeyondOneDeltaAndBeyondAWeek, TournamentDamagedSaveTest,
                         testing::Values(2'000'000, std::numeric_limits<int>::max()));

TEST_F(TournamentTest, ADeltaTheServiceRefusesHoldsNoneOfTheLaterOnes) {
    // Unlike a 500, a 400 is final: the delta is dropped with its 60 points. If it stayed pending,
    // it would be sent again at each sync and keep the later points waiting behind it.
    server->Fail("tournament.score", "400");
    Player().UnsyncedEarnedPoints = 60;
    EXPECT_EQ(Sync(), std::pair(false, false));
    EXPECT_FALSE(Player().HasDeltaInDoubt());
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 0);

    server->Fail("tournament.score", "");
    Player().UnsyncedEarnedPoints = 40;
    EXPECT_EQ(Sync(), std::pair(true, false));
    // 40 and not 100: the refused points are never sent again.
    EXPECT_EQ(ServiceScore(), 40);
}

TEST_F(TournamentTest, ARegistrationWithoutAnIdFailsAndKeepsThePoints) {
    // The answer arrives and parses but carries no id. Without one there is nobody to send points
    // for, so the player stays unregistered and no score request goes out.
    server->Fail("tournament.register", R"(body:{"player": {"name": "Ann", "score": 0}})");
    Player().UnsyncedEarnedPoints = 90;
    EXPECT_EQ(Sync(), std::pair(false, false));
    EXPECT_FALSE(Player().Registered);
    EXPECT_FALSE(Player().Id);
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 90);
    EXPECT_EQ(Requests("tournament.score"), 0);

    server->Fail("tournament.register", "");
    // One sync does both steps: it registers the player and then sends the 90 points kept from the
    // failed try.
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(ServiceScore(), 90);
}

TEST_F(TournamentTest, APlayerTheServiceForgotRegistersAgainWithHisPendingPoints) {
    Player().UnsyncedEarnedPoints = 40;
    ASSERT_TRUE(Sync().first);
    const std::string first = Player().Id.value();
    // A 404 on the score route means that the service does not know the player. The game drops the
    // registration but keeps the name and the points, which the next sync needs.
    server->Fail("tournament.score", "404");
    Player().UnsyncedEarnedPoints = 70;
    EXPECT_FALSE(Sync().first);
    EXPECT_FALSE(Player().Registered);
    EXPECT_EQ(Player().Name(), "Ann");
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 70);

    server->Fail("tournament.score", "");
    // The service had not really lost him, so registering again gives back the same id and the new
    // points join the old ones: 40 + 70 = 110.
    EXPECT_TRUE(Sync().first);
    EXPECT_EQ(Player().Id.value(), first);
    EXPECT_EQ(ServiceScore(), 110);
}

TEST_F(TournamentTest, AFinishedWeeksRankPrizeIsPaidOnce) {
    Player().UnsyncedEarnedPoints = 500;
    ASSERT_TRUE(Sync().first);
    const int64_t coins = App::User()->SoftCurrency();
    // The service's rivals may rank above him.
    httplib::Client client(server->Url().substr(0, server->Url().size() - 1));
    // Asked of the service directly, past the manager, so that `LastPosition` is checked against
    // an independent value. It has to be read before the week ends.
    const int64_t rank =
        Json::Parse(client.Get("/tournament/players/" + Player().Id.value() + "/rank")->body)["player"]["rank"]
            .AsInteger();
    // A week's first ten minutes are a cooldown, so eleven minutes past the start lies beyond it.
    const engine::TimeSpan toNextWeek =
        Manager().NextWeekStartTime() - clock.UtcNow() + engine::TimeSpan::FromMinutes(11);
    // Both clocks move by the same span: the server must see the week as finished to give out its
    // prize, and the game must see that a new one has begun.
    server->Clock().Advance(toNextWeek);
    clock.Skip(toNextWeek.TotalSeconds());
    Manager().CheckTournamentStatus();

    std::optional<bool> synced;
    Manager().SyncCurrentPrize([&](bool success, bool, bool) { synced = success; });
    ASSERT_TRUE(WaitUntil([&] { return synced.has_value(); }));
    ASSERT_TRUE(Manager().CurrentReward());
    EXPECT_EQ(Manager().LastPosition(), rank);
    // Read before collecting, because the manager holds no current reward afterwards.
    const int64_t prize = Manager().CurrentReward()->Coins();

    std::optional<bool> collected;
    Manager().CollectCurrentPrize([&](bool success) { collected = success; });
    ASSERT_TRUE(WaitUntil([&] { return collected.has_value(); }));
    EXPECT_TRUE(*collected);
    EXPECT_EQ(App::User()->SoftCurrency(), coins + prize);
    EXPECT_FALSE(Manager().CurrentReward());

    // Without the reset the wait below would end at once on the first sync's result.
    synced.reset();
    Manager().SyncCurrentPrize([&](bool success, bool, bool) { synced = success; });
    ASSERT_TRUE(WaitUntil([&] { return synced.has_value(); }));
    // The service offers the collected prize no more, so a second sync finds no reward and the
    // coins stay as they were.
    EXPECT_FALSE(Manager().CurrentReward());
    EXPECT_EQ(App::User()->SoftCurrency(), coins + prize);
    // The new week starts from nothing.
    EXPECT_EQ(Manager().PlayerScore(), 0);
    EXPECT_EQ(Manager().LastGivenPrizeIndex(), -1);
}

TEST_F(TournamentTest, AScoreTiersEnergyFillsTheCampaignsAndTheTournaments) {
    // Indexes start at 0, so this is the third tier; the check that it gives energy matters, as a
    // tier with none would pass the comparisons below without proving anything.
    const TournamentScoreReward tier = Manager().RewardRepository().ScoreRewards().at(2);
    ASSERT_GT(tier.Energy(), 0);
    // Both stores start empty, so what each holds afterwards is what the tier gave.
    Manager().SetEnergy(0);
    App::User()->SetEnergy(0);
    tier.Apply();
    EXPECT_EQ(Manager().Energy(), tier.Energy());
    EXPECT_EQ(App::User()->Energy(), tier.Energy());
}

TEST_F(TournamentTest, SavesAndLoadsItsWeekPlayerAndPrize) {
    Player().UnsyncedEarnedPoints = 30;
    // Saved as 5, the index is 6 after the restart, while points, name and play counts come back
    // unchanged.
    Player().ScoreIndex = 5;
    // Raises the week's play count and the total alike; both are expected to be 1 after loading.
    Manager().IncrementPlayCount();
    Manager().SetHasNameToBeChanged(true);
    App::SaveGame();
    Relaunch();
    StartApp();
    EXPECT_EQ(Player().Name(), "Ann");
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 30);
    EXPECT_EQ(Player().ScoreIndex, 6);
    EXPECT_EQ(Manager().PlayCount(), 1);
    EXPECT_EQ(Manager().TotalPlayCount(), 1);
    EXPECT_TRUE(Manager().HasNameToBeChanged());
    EXPECT_EQ(Manager().TournamentId(), Manager().IdForTime(clock.UtcNow()));
}

TEST_F(TournamentTest, ALevelsPointsJoinThoseAnEarlierSyncLeftPending) {
    // Leaves 100 points pending before the level starts; the route is reset only after the level
    // has ended.
    server->Fail("tournament.score", "500");
    Player().UnsyncedEarnedPoints = 100;
    EXPECT_EQ(Sync(), std::pair(false, true));
    App::SkipTutorial();
    FinishSceneChange();
    const int energy = Manager().Energy();

    App::PlayLevel(Manager().Levels().front());
    // The level loads over several frames, and until then there may be no controller at all, so
    // the null check comes first.
    ASSERT_TRUE(WaitUntil([] {
        const engine::Ref<LevelController> level = LevelController::Instance();
        return level && level->IsLoaded();
    }));
    FinishSceneChange();
    EXPECT_EQ(Manager().Energy(), energy - Manager().Levels().front()->EnergyCost());
    // The energy is already spent by the load, but the level itself begins only when the briefing
    // is left.
    engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
    RunFrames(2);
    const engine::Ref<TournamentInGameController> controller = TournamentInGameController::Instance();
    ASSERT_TRUE(controller);
    controller->DebugAddScore(150);
    controller->Finish("");
    Settle();
    // The level adds to the pending points and does not replace them, 100 + 150 = 250, while
    // `LastEarnedPoints` holds this level's 150 alone.
    EXPECT_EQ(Player().UnsyncedEarnedPoints, 250);
    EXPECT_EQ(Manager().LastEarnedPoints, 150);

    server->Fail("tournament.score", "");
    EXPECT_EQ(Sync(), std::pair(true, false));
    EXPECT_EQ(ServiceScore(), 250);
}

TEST_F(TournamentTest, ATargetKilledByTheLevelsScriptScoresNothingWhereTheSameDeathByThePlayerScores) {
    App::SkipTutorial();
    FinishSceneChange();
    App::PlayLevel(Manager().Levels().front());
    ASSERT_TRUE(WaitUntil([] {
        const engine::Ref<LevelController> level = LevelController::Instance();
        return level && level->IsLoaded();
    }));
    FinishSceneChange();
    engine::Scenes::Find<GameScreen::Briefing>()->StartMission();
    const engine::Ref<LevelController> level = LevelController::Instance();
    // Two targets are needed, one for the script to kill and one for the player.
    ASSERT_TRUE(RunUntil([&] { return level->TargetList().size() >= 2; }, 60));
    const engine::Ref<TournamentInGameController> controller = TournamentInGameController::Instance();
    const int before = controller->Points();
    // The test's own list, taken before either death, so both checks look at the same targets. A
    // reference may have become null since, which is why each one is tested before use.
    const LevelController::List<engine::SceneObject> targets = level->TargetList();
    const auto dead = [&] {
        return std::ranges::count_if(targets, [](const engine::Ref<engine::SceneObject>& target) {
            return target && !target->Get<Person::Person>()->IsAlive();
        });
    };

    // With no start delay and an interval far longer than the test, the script kills exactly once;
    // a second kill could take the target kept for the player.
    Spawn(R"({"name": "Partner", "components": {"KillerOfPerson": {},
        "KillRandomTarget": {"startDelay": [0, 0], "interval": [1000, 1000]}}})");
    RunFrames(3);
    ASSERT_EQ(dead(), 1);
    // A second for any score to arrive. The player's kill below gets the same time, so the two
    // outcomes differ by the killer alone.
    RunSeconds(1);
    EXPECT_EQ(controller->Points(), before);

    const auto living = std::ranges::find_if(targets, [](const engine::Ref<engine::SceneObject>& target) {
        return target && target->Get<Person::Person>()->IsAlive();
    });
    // Checked before the iterator is used, since `end()` must not be dereferenced.
    ASSERT_NE(living, targets.end());
    (*living)->Get<Person::Person>()->Kill(false);
    RunSeconds(1);
    EXPECT_GT(controller->Points(), before);
}

TEST_F(TournamentTest, NumbersWeeksFromMonday2016AndCoolsDownTheirFirstTenMinutes) {
    const engine::DateTime first = Manager().FirstTournamentDate();
    // 604800 seconds are seven days. The boundary belongs to the new week: that very moment is in
    // week 1, and one tick earlier is still in week 0.
    const engine::DateTime second = first + engine::TimeSpan::FromSeconds(604800);
    EXPECT_EQ(Manager().IdForTime(second), 1);
    EXPECT_EQ(Manager().IdForTime(second - engine::TimeSpan::FromTicks(1)), 0);
    EXPECT_EQ(Manager().NextWeekStartTime().DayOfWeek(), engine::DayOfWeek::Monday);

    const engine::TimeSpan toNextWeek = Manager().NextWeekStartTime() - clock.UtcNow();
    // 599 seconds into the week is the last whole second of the cooldown. One more makes 600,
    // where it is over, and that shows without another status check.
    clock.Skip(toNextWeek.TotalSeconds() + 599);
    Manager().CheckTournamentStatus();
    EXPECT_TRUE(Manager().IsInCooldown());
    clock.Skip(1);
    EXPECT_FALSE(Manager().IsInCooldown());
}

}  // namespace
TEST_F(TournamentTest, TheRankingKeepsTheFirstRowOfARankAndPutsAGapBeforeFarNeighbours) {
    // Set by hand, with no registration at the service; the rankings that follow are all ordered
    // answers.
    Player().Id = "abc";
    Player().Registered = true;
    const auto controller = engine::SceneObject::Create("Ranking")->Add<Game::Tournament::TournamentRankController>();
    // The fetch runs as a routine over several frames, so the rows can be read only once its
    // handle has stopped.
    const auto fetch = [&] {
        const engine::RoutineHandle handle = controller->FetchPlayerRank();
        EXPECT_TRUE(WaitUntil([&] { return !handle.IsRunning(); }));
    };
    // Writes each entry as key and name. An entry without a row is the gap, and the test reads it
    // as such.
    const auto ranks = [&] {
        std::vector<std::string> keys;
        for (const auto& [key, row] : controller->RankData()) {
            keys.push_back(row ? key + ":" + row->Name() : key + ":gap");
        }
        return keys;
    };
    server->Fail("tournament.top", R"(body:{"top": [{"rank": 1, "name": "Ann", "score": 900, "reward": 0},
        {"rank": 1, "name": "Twin", "score": 900}, {"rank": 2, "name": "Bo", "score": 800, "reward": 1},
        {"rank": 3, "name": "Cy", "score": 700, "reward": 1}, {"rank": 4, "name": "Di", "score": 600, "reward": 2}],
        "player": {"rank": 11, "prize": 3, "nextPrizeScore": 40}})");
    server->Fail("tournament.rank", R"(body:{"neighbours": [{"rank": 10, "name": "Jo", "score": 120, "reward": 2},
        {"rank": 11, "name": "Me", "score": 100, "reward": 3}], "player": {"rank": 11, "prize": 3, "nextPrizeScore": 40}})");
    // Ranked 11th, the player sees the first three rows of the top, among them the second row of rank 1, dropped.
    fetch();
    // The three rows seen are Ann, Twin and Bo. Twin shares rank 1 with Ann and is dropped, and Cy
    // is past the cut. The neighbours begin at 10, far from 2, so a gap stands between them, here
    // under key 3.
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1:Ann", "2:Bo", "3:gap", "10:Jo", "11:Me"}));
    EXPECT_EQ(controller->CurrentRewardTier(), 3);
    EXPECT_EQ(controller->PointsForNextReward(), 40);
    EXPECT_EQ(Player().Rank, 11);
    // The manager's cache holds the gap as well: four rows and one gap make five.
    EXPECT_EQ(Manager().CachedRankDatas.size(), 5u);

    // Near the top every row shows and the neighbours follow on without a gap.
    server->Fail("tournament.top", R"(body:{"top": [{"rank": 1, "name": "Ann", "score": 900},
        {"rank": 2, "name": "Bo", "score": 800}, {"rank": 3, "name": "Cy", "score": 700}, {"rank": 4, "name": "Di", "score": 600}],
        "player": {"rank": 5, "prize": 1, "nextPrizeScore": 100}})");
    server->Fail("tournament.rank", R"(body:{"neighbours": [{"rank": 4, "name": "Di", "score": 600},
        {"rank": 5, "name": "Me", "score": 500}], "player": {"rank": 5, "prize": 1, "nextPrizeScore": 100}})");
    // Both lists hold rank 4, which appears once, and rank 5 follows it directly, so there is no
    // gap.
    fetch();
    EXPECT_EQ(ranks(), (std::vector<std::string>{"1:Ann", "2:Bo", "3:Cy", "4:Di", "5:Me"}));

    // A ranking that cannot be reached leaves no row and no tier; a player it has forgotten registers again.
    server->Fail("tournament.top", "500");
    server->Fail("tournament.rank", "500");
    // The earlier fetch left rows, a tier and points, so this also checks that a failed one clears
    // them. A 500 says nothing about the player, so he stays registered.
    fetch();
    EXPECT_TRUE(controller->RankData().empty());
    EXPECT_EQ(controller->CurrentRewardTier(), -1);
    EXPECT_EQ(controller->PointsForNextReward(), -1);
    EXPECT_TRUE(Player().Registered);
    // Only the neighbours' route changes, so it is its 404 that ends the registration.
    server->Fail("tournament.rank", "404");
    fetch();
    EXPECT_FALSE(Player().Registered);
}

}  // namespace quorrel
