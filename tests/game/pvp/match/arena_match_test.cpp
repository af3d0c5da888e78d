/*
 * Plays a practice arena match from its start through kills, respawns, quitting, payment and the
 * end screen, and checks the state that the game exposes along the way. The fixture starts the
 * app, gives a weapon, starts a seeded match and returns once the match is running, so a test body
 * begins in live play. Tests then act through the level, its ingame controller, its screens or a
 * messenger, and let simulated time pass with RunUntil, RunSeconds or RunFrames before they look
 * at results. The fixture's level reference is what the helpers and the tests go through, so it
 * has to point at the current match.
 */
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/app.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/bots/multiplayer_arena_bot.h"
#include "game/pvp/match/bots/multiplayer_arena_bot_controller.h"
#include "game/pvp/match/characters/pvp_custom.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/screens/arena_briefing.h"
#include "game/pvp/match/screens/arena_disconnect_ui.h"
#include "game/pvp/match/screens/arena_end_screen.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/qa/arena_tester.h"
#include "game/ui/level/screen_manager.h"
#include "game_support/game_test.h"
#include "game_support/weapons.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using Bot = Game::Multiplayer::MultiplayerArenaBot;
using Brain = Game::Multiplayer::MultiplayerArenaBotController;
using State = ArenaIngameController::State;

// Bots only. The local player comes on top, so a match has 5 + 1 = 6 participants and its last
// place is 6.
constexpr int Opponents = 5;
// Start allows this plus 2 s of slack, 7 s in all, for the match to reach Running.
constexpr double Countdown = 5;

/// A practice match against five bots in the market square, played until it runs.
class ArenaMatchTest : public support::GameTest {
protected:
    // The app has to be up before the weapon can be given, and the weapon is given before the
    // match starts.
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
        Start(1);
    }

    // A failed ASSERT here leaves only this function. Called from SetUp it keeps the test body
    // from running, but a body that calls Start itself goes on after the failure.
    void Start(uint64_t seed, int opponents = Opponents) {
        // The global generator and the tester get the same seed, so that a match can be repeated;
        // TheSameSeedMakesTheSameMatch depends on it.
        engine::Random::Seed(seed);
        Game::Multiplayer::ArenaTester::StartMatch(seed, opponents);
        ASSERT_TRUE(RunUntil([this] {
            // Read anew at each poll, because there may be no current level yet, or one that is
            // still loading. The last value read is the one the tests use.
            level = ArenaLevelController::Current();
            return level && level->IsLoaded();
        }));
        FinishSceneChange();
        ASSERT_TRUE(
            RunUntil([this] { return level->IngameController()->CurrentState() == State::Running; }, Countdown + 2));
    }

    ArenaCharacterShooter& Player() const { return *level->ArenaPlayer(); }
    // Picks the bots out of the participants by their dynamic type and keeps the order of that
    // list, so Bots().front() is the first bot in it. The vector is built anew on each call, but
    // the pointers refer to the match's own bots.
    std::vector<Bot*> Bots() const {
        std::vector<Bot*> bots;
        for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
            if (Bot* bot = dynamic_cast<Bot*>(participant)) {
                bots.push_back(bot);
            }
        }
        return bots;
    }
    static std::string StateOf(Bot& bot) { return bot.Get<Brain>()->StateMachine().CurrentState(); }
    /// A validated shot of the player's, as the simulated server answers it.
    void PlayerShoots(IArenaPlayer& target, double damage, bool headShot = false) const {
        // The damage is passed on as given: the target's current health kills with one shot, 1
        // merely wounds.
        Player().Messenger()->SendShot(Player(), &target, headShot, true, damage);
    }

    // Set by Start and shared by all helpers. A test that leaves its match has to clear it and
    // call Start again before using Player() or Bots().
    engine::Ref<ArenaLevelController> level;
};

TEST_F(ArenaMatchTest, EverybodyStandsOnASpotOfTheirOwnFromWhichTheyCanFight) {
    const std::vector<IArenaPlayer*> participants = level->ArenaPlayersArray();
    ASSERT_EQ(participants.size(), Opponents + 1u);
    EXPECT_EQ(std::ranges::count_if(participants, &IArenaPlayer::IsLocal), 1);
    // A set drops duplicates, so two participants on one spot would make it smaller than the list
    // of participants.
    std::set<int> spots;
    for (IArenaPlayer* participant : participants) {
        spots.insert(participant->SpawnIndex());
        EXPECT_NE(participant->SpawnPosition(), engine::Vector3(0.0f));
    }
    EXPECT_EQ(spots.size(), participants.size());
    // Bots are put where the player can shoot them and they the player.
    for (Bot* bot : Bots()) {
        EXPECT_THAT(bot->CurrVisibleTargets(), testing::Contains(&Player())) << bot->DisplayName();
        EXPECT_THAT(Player().CurrVisibleTargets(), testing::Contains(bot));
        EXPECT_EQ(StateOf(*bot), "Seeking");
    }
}

TEST_F(ArenaMatchTest, ThePlayersArmsTakeEachLookInTurnAndAfterTheLastTheFirst) {
    // Expected course: the arms begin at look 0 and step through 1, 2, 0, 1. Look 1 leaves the
    // arms' own shapes alone, look 2 brings the cube, and looks 0 and 1 then keep the cube because
    // they bring no shape.
    PVPCustom& custom = *Player().Owner().Get<PVPCustom>();
    const std::vector<engine::Ref<engine::MeshRenderer>> arms = custom.ArmRenderers();
    ASSERT_EQ(arms.size(), 2u) << "the rifle's right and left arm";
    std::vector<engine::Ref<engine::Mesh>> ownShapes;
    // The shapes are recorded before the first change, since look 1 is expected to leave them in
    // place and the cube later replaces them.
    for (const engine::Ref<engine::MeshRenderer>& arm : arms) {
        ASSERT_TRUE(arm->SharedMesh());
        ownShapes.push_back(arm->SharedMesh());
    }
    const engine::SceneObject& looks = *Player().Owner().FindChild("ArmLooks");
    const auto look = [&](int index) { return looks.Child(index)->Get<engine::MeshRenderer>(); };
    // A look may bring a shape of its own, which stays until another look brings one.
    const engine::Ref<engine::Mesh> cube = engine::Assets::Load<engine::Mesh>("cube");
    // Only the look at index 2 gets the cube, which makes it possible to tell a shape brought by a
    // look from one that stayed.
    look(2)->SetSharedMesh(cube);

    for (const auto& [index, isCube] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {0, true}, {1, true}}) {
        custom.ChangeArms();
        EXPECT_EQ(custom.ArmItemIndex(), index);
        for (size_t arm = 0; arm < arms.size(); ++arm) {
            EXPECT_EQ(arms[arm]->SharedMaterial(), look(index)->SharedMaterial()) << arm << " at " << index;
            EXPECT_EQ(arms[arm]->SharedMesh(), isCube ? cube : ownShapes[arm]) << arm << " at " << index;
        }
    }
}

TEST_F(ArenaMatchTest, BotsSeekThenFireAtThePlayerUntilTheyKillIt) {
    const double full = Player().CurrentHealth();
    EXPECT_GT(full, 0);
    // Seeking takes 5 to 15 s, and shots come 0.5 to 3 s beyond the fire rate.
    ASSERT_TRUE(RunUntil([&] { return Player().CurrentHealth() < full; }, 20));
    EXPECT_TRUE(std::ranges::any_of(Bots(), [](Bot* bot) { return StateOf(*bot) == "Shooting"; }));
    ASSERT_TRUE(RunUntil([&] { return Player().IsDead(); }, 60));
    EXPECT_EQ(Player().ScoreInfo().Deaths(), 1);
    EXPECT_NE(Player().ScoreInfo().LastKiller(), nullptr);

    // Back on its feet a respawn delay later, somewhere else, whole.
    const int before = Player().SpawnIndex();
    EXPECT_TRUE(level->IsRespawnPending(Player().PublicId()));
    // One second beyond the delay, so that a respawn falling right on its end still counts.
    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, level->RespawnDelaySeconds() + 1));
    EXPECT_EQ(Player().CurrentHealth(), Player().MaxHealth());
    EXPECT_NE(Player().SpawnIndex(), before);
}

TEST_F(ArenaMatchTest, AKilledBotScoresForTheKillerAndComesBackToFightAgain) {
    Bot& bot = *Bots().front();
    PlayerShoots(bot, bot.CurrentHealth(), true);
    EXPECT_TRUE(bot.IsDead());
    EXPECT_EQ(StateOf(bot), "Dead");
    EXPECT_EQ(Player().ScoreInfo().Kills(), 1);
    // The kill is valued by the tier of the victim's weapon. The expected score is computed from
    // that instead of being written out, so it holds for whatever weapon the bot carries.
    EXPECT_EQ(Player().ScoreInfo().Score(),
              ArenaScoreCalculator::GetKillScore(bot.CurrentWeapon()->MaxTier(), 0).TotalScore() + 2);
    EXPECT_EQ(bot.ScoreInfo().Deaths(), 1);
    EXPECT_EQ(level->IngameController()->GetPlayersByScore().front(), &Player());

    // Shots at the corpse change nothing.
    PlayerShoots(bot, 50);
    EXPECT_EQ(Player().ScoreInfo().Kills(), 1);
    EXPECT_EQ(bot.ScoreInfo().Deaths(), 1);

    // The respawned bot has to be whole and back in Seeking, so its state machine must leave Dead
    // and not merely have its health refilled.
    ASSERT_TRUE(RunUntil([&] { return !bot.IsDead(); }, level->RespawnDelaySeconds() + 1));
    EXPECT_EQ(bot.CurrentHealth(), bot.MaxHealth());
    EXPECT_EQ(StateOf(bot), "Seeking");
}

TEST_F(ArenaMatchTest, ABotThatSurvivesAHitFightsOn) {
    Bot& bot = *Bots().front();
    PlayerShoots(bot, 1);
    EXPECT_FALSE(bot.IsDead());
    EXPECT_EQ(StateOf(bot), "Seeking");
}

TEST_F(ArenaMatchTest, ABotWhoseTargetSomebodyElseKillsLooksForAnother) {
    ASSERT_TRUE(RunUntil(
        [&] { return std::ranges::any_of(Bots(), [](Bot* bot) { return StateOf(*bot) == "Shooting"; }); }, 20));
    // Kept in a local because find_if returns an iterator into the vector, which has to outlive
    // the search; a temporary from Bots() would not do.
    const std::vector<Bot*> bots = Bots();
    // The wait above has just found a bot in Shooting, so the search has a match and its result
    // can be dereferenced.
    Bot& shooter = **std::ranges::find_if(bots, [](Bot* bot) { return StateOf(*bot) == "Shooting"; });
    // The target may be the player or another bot, hence the general participant type.
    IArenaPlayer& target = *shooter.Get<Brain>()->Target();
    // Another participant makes the kill.
    Bot& other = **std::ranges::find_if(bots, [&](Bot* bot) { return bot != &shooter && bot != &target; });
    // Sent through the other bot's own messenger, so that the kill is not the shooter's. With five
    // bots and at most two ruled out, there is somebody to send it.
    other.Messenger()->SendShot(other, &target, true, true, target.HealthCharacter().CurrentHealth());
    ASSERT_TRUE(target.HealthCharacter().IsDead());
    // Gives the shooter's state machine frames in which to notice that its target is dead.
    RunFrames(2);
    EXPECT_EQ(StateOf(shooter), "Seeking");
}

TEST_F(ArenaMatchTest, TheEndPaysOnceAndShowsTheEndScreenWithThePlayersPlace) {
    PlayerShoots(*Bots().front(), 10000);  // one kill puts the player first
    User::Profile& profile = *App::User();
    // Balances and score are read after the kill and before the end, so the differences below come
    // from the end's payment alone.
    const int currency = profile.PVPCurrency();
    const int rank = profile.RankData()->Amount();
    const int score = Player().ScoreInfo().Score();

    level->OnLocalPlayerNoTargetsLeft();
    // A late result, and a second one, must not pay again.
    const auto result = Game::Multiplayer::MatchEndResult{.success = true, .rank = 1, .scoreDelta = 8};
    level->IngameController()->OnMatchResult(&result);
    level->IngameController()->OnMatchResult(&result);
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 35));
    // Runs on well after the end screen is up, so that a second payment arriving late would still
    // be caught below.
    RunSeconds(35);
    // The payment is 150 plus the match score, added once to the currency and once to the rank.
    // With a score of 20, for example, both rise by 170; a double payment would give 340.
    EXPECT_EQ(profile.PVPCurrency(), currency + 150 + score);
    EXPECT_EQ(profile.RankData()->Amount(), rank + 150 + score);
    EXPECT_TRUE(end->IsWin());
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Ended);
}

TEST_F(ArenaMatchTest, AResultRaisesTheRankingPointsButNeverLowersThem) {
    Game::Multiplayer::MultiplayerPlayerData& player = App::PvpManager()->Player();
    player.SetPvpScore(100);
    level->IngameController()->EndMatch(1, false);
    EXPECT_EQ(player.PvpScore(), 100);  // the practice match's own answer changes nothing
    // From 100, the -12 is ignored and the 8 is added, giving 108. Had the loss counted, the
    // result would be 96.
    for (const int delta : {-12, 8}) {
        const auto result = Game::Multiplayer::MatchEndResult{.success = true, .rank = 1, .scoreDelta = delta};
        level->IngameController()->OnMatchResult(&result);
    }
    EXPECT_EQ(player.PvpScore(), 108);
}

TEST_F(ArenaMatchTest, AQuitPaysNothingAndEndsAtOnce) {
    const int currency = App::User()->PVPCurrency();
    std::string reason;
    // The reason is checked right after the quit without running a frame, so the handler has to be
    // called within FailOnPlayerQuit.
    level->OnFail.Add([&](const std::string& message) { reason = message; });
    level->FailOnPlayerQuit();
    EXPECT_EQ(reason, "Player quit");
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Ended);
    // Quitting puts the player last, place 6 of 6, whatever the score was.
    EXPECT_EQ(level->MatchResult(), Opponents + 1);
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 5));
    EXPECT_EQ(App::User()->PVPCurrency(), currency);
    EXPECT_FALSE(end->IsWin());
}

/// The same against a single bot.
class ArenaDuelTest : public ArenaMatchTest {
protected:
    // Stands in for the base SetUp without calling it, since that would start a match against five
    // bots first.
    void SetUp() override {
        StartApp();
        support::GiveWeapon("Harrow");
        Start(1, 1);
    }
};

TEST_F(ArenaDuelTest, AMatchGivenUpIsNoWinThoughItsLastPlaceIsAWinningOne) {
    level->FailOnPlayerQuit();
    // Place 2 of 2 lies within the first four places, which normally win. IsWin therefore has to
    // take the giving up into account and not just the place.
    EXPECT_EQ(level->MatchResult(), 2);
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 5));
    EXPECT_FALSE(end->IsWin());
}

TEST_F(ArenaMatchTest, ARespawnBoughtWithNoneToBuyIsPaidBack) {
    User::Profile& profile = *App::User();
    profile.SetHardCurrency(20);
    // The store takes the price, then delivers the item.
    profile.SetHardCurrency(15);
    GenericItemData& respawns = *profile.Data().arenaRespawnData;
    // Raising the amount is what triggers the refund. The drop from 20 to 15 was the price, and
    // the 5 come back to make 20 again.
    respawns.SetAmount(respawns.Amount() + 1);
    EXPECT_EQ(profile.HardCurrency(), 20);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ArenaMatchTest, TheSameSeedMakesTheSameMatch) {
    // Reads through the fixture's level at the time of the call, so the same lambda serves the
    // first match and the second. It returns names and indices by value, which outlast the match
    // they came from.
    const auto placement = [this] {
        std::vector<std::pair<std::string, int>> spots;
        for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
            spots.emplace_back(participant->DisplayName(), participant->SpawnIndex());
        }
        return spots;
    };
    const auto first = placement();
    level->FailOnPlayerQuit();
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 5));
    end->OnNext();
    // The old level has to be gone before Start polls for one, or the poll could pick up the
    // finished match.
    ASSERT_TRUE(RunUntil([&] { return !ArenaLevelController::Current(); }, 10));
    // Lets go of the old level before the scene change is finished; Start sets the reference
    // again.
    level = nullptr;
    FinishSceneChange();
    // The same seed that SetUp used, now in an app that has already played a match, so leftovers
    // from the first one must not alter the placement.
    Start(1);
    EXPECT_EQ(placement(), first);
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

using ArenaScreensTest = ArenaMatchTest;

TEST_F(ArenaScreensTest, TheBriefingShowsTheOpponentsAndCountsDownToNoLessThanNothing) {
    ArenaBriefing& briefing = *level->MissionBriefing();
    const auto shown = [&] {
        int count = 0;
        // Inactive slots are included in the search and then filtered by their own active flag, so
        // the count does not depend on whether the briefing itself is still showing.
        for (const auto& slot : briefing.Owner().GetAllInChildren<BriefingOpponentInfo>(engine::Inactive::Include)) {
            count += slot->Owner().ActiveSelf() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(shown(), Opponents);
    std::vector<const ArenaPlayerInfo*> two = level->OpponentsInfos();
    // Cut from five to two, which shows that Setup also hides the slots that an earlier, longer
    // list had filled.
    two.resize(2);
    briefing.Setup(two);
    EXPECT_EQ(shown(), 2);
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{{7, "7"}, {0, "0"}, {-2, "0"}}) {
        briefing.SetCountdown(seconds);
        EXPECT_EQ(briefing.Owner().FindDescendant("Countdown")->Get<widgets::Label>()->Text(), text);
    }
}

TEST_F(ArenaScreensTest, TheEndScreenWinsFromFourthPlaceUpAndAddsTheRewards) {
    GameScreen::ArenaEndScreen& end = *level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    // Fourth of six is the last winning place and fifth the first losing one. The rewards 20 and
    // 35 have to show as a total of 55.
    end.Setup(4, 6, 20, 35, 0, false);
    EXPECT_TRUE(end.IsWin());
    EXPECT_EQ(end.Owner().FindDescendant("Total")->FindChild("Value")->Get<widgets::Label>()->Text(), "55");
    end.Setup(5, 6, 20, 35, 0, false);
    EXPECT_FALSE(end.IsWin());
    // Given up, the last place of two is no win, though it shows as the place it is.
    end.SetGivenUp(true);
    end.Setup(2, 2, 0, 0, 0, false);
    EXPECT_FALSE(end.IsWin());
    end.ShowLoading(true);
    EXPECT_FALSE(end.Owner().FindDescendant("Next")->Get<widgets::Button>()->Enabled());
    end.ShowLoading(false);
    EXPECT_TRUE(end.Owner().FindDescendant("Next")->Get<widgets::Button>()->Enabled());
}

// The back key in a running match only asks whether to give it up: the match runs on behind the question, and after
// a no to its end screen. It once stood still, for good, once the release of the key had closed the question.
TEST_F(ArenaScreensTest, TheBackKeyAsksWhetherToLeaveAndTheMatchRunsOnToItsEnd) {
    const engine::Ref<Menu::ArenaDisconnectUI> question = level->Screens()->GetPopup<Menu::ArenaDisconnectUI>();
    auto& input = engine::System::Get<engine::InputQueue>();
    // Press and release each get a frame of their own, so the game sees them as two separate
    // events, as with a real key.
    const auto back = [&] {
        input.KeyDown(engine::Key::Escape);
        RunFrames();
        input.KeyUp(engine::Key::Escape);
        RunFrames();
    };
    back();
    RunFrames(5);
    EXPECT_TRUE(question->Owner().IsActive());
    EXPECT_TRUE(question->Owner().FindDescendant("Yes")->ActiveSelf());
    // Measured in game time, which would not advance by the 2 s if the question paused the match.
    const double before = engine::Time::Game();
    RunSeconds(2);
    EXPECT_NEAR(engine::Time::Game() - before, 2, 0.1) << "the match runs on behind the question";

    back();
    ASSERT_TRUE(RunUntil([&] { return !question->Owner().IsActive(); }, 2)) << "the back key answers no";
    EXPECT_EQ(level->State(), LevelController::LevelState::Sniping);
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Running);
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->Screens()->GetScreen<GameScreen::ArenaEndScreen>();
    // The match is left to play itself out, so the limit is far longer than the waits after a
    // forced end.
    EXPECT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 300));
}

// Presses a frame apart once left the question closed after three, the third swallowed by a question on its way out.
TEST_F(ArenaScreensTest, QuickPressesLeaveTheQuestionUpAfterAnOddCountAndTheEndTakesItAwayUnanswerable) {
    const engine::Ref<Menu::ArenaDisconnectUI> question = level->Screens()->GetPopup<Menu::ArenaDisconnectUI>();
    auto& input = engine::System::Get<engine::InputQueue>();
    // Each press turns the question over, so 1 and 3 leave it up while 2 and 4 leave it closed.
    for (const int presses : {3, 2, 1, 4}) {
        SCOPED_TRACE(presses);
        for (int press = 0; press < presses; ++press) {
            input.KeyDown(engine::Key::Escape);
            RunFrames();
            input.KeyUp(engine::Key::Escape);
            RunFrames();
        }
        // Leaves time for a question on its way out to be gone before its state is checked.
        RunSeconds(1);
        EXPECT_EQ(question->Owner().IsActive(), presses % 2 == 1);
        if (question->Owner().IsActive()) {
            // Closes the question so that the next count starts without one; otherwise odd and
            // even would change places.
            question->OnNo();
            ASSERT_TRUE(RunUntil([&] { return !question->Owner().IsActive(); }, 2));
        }
    }

    // The time runs out under the question: it goes, and a late yes gives nothing up, sends nothing and pays the match.
    question->ShowDisconnetWarning();
    RunFrames(5);
    ASSERT_TRUE(question->Asking());
    level->OnLocalPlayerNoTargetsLeft();
    // Checked without a frame in between: the end of the match has to take the question away at
    // once.
    EXPECT_FALSE(question->Owner().IsActive());
    const int score = Player().ScoreInfo().Score();
    question->OnYes();
    EXPECT_EQ(Player().ScoreInfo().Score(), score);
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 35));
    // The base payment of 150 proves that the late yes did not turn the finished match into a
    // quit, which pays nothing.
    EXPECT_EQ(end->Owner().FindDescendant("Base")->FindChild("Value")->Get<widgets::Label>()->Text(), "150");
}

TEST_F(ArenaScreensTest, GoingAwayAsksOnceAndALongAbsenceGivesTheMatchUp) {
    const engine::Ref<Menu::ArenaDisconnectUI> question = level->Screens()->GetPopup<Menu::ArenaDisconnectUI>();
    // After 10 s away the match is still running behind the question; after the 16 s below it has
    // ended.
    StayAway(10);
    RunFrames(5);
    EXPECT_TRUE(question->Owner().IsActive());
    EXPECT_TRUE(question->Owner().FindDescendant("Yes")->ActiveSelf());
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Running);

    StayAway(16);
    RunFrames(5);
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Ended);
    // With the match over there is nothing left to choose, so the popup swaps its Yes for an Ok.
    EXPECT_FALSE(question->Owner().FindDescendant("Yes")->ActiveSelf());
    EXPECT_TRUE(question->Owner().FindDescendant("Ok")->ActiveSelf());
}

}  // namespace
}  // namespace quorrel
