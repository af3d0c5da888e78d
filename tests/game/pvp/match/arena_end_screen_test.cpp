/*
 * Plays a seeded practice match and checks which end screen comes up, what it pays, what it says
 * and which sound it plays. Some tests end the match through the level, by a quit or by running
 * out of targets, and wait for the screen to become active; the others call Setup on a screen of
 * the loaded level with numbers of their own. All of them need the level that SetUp waits for,
 * since the helpers use it unchecked.
 */
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/screens/arena_end_screen_subscription.h"
#include "game/qa/arena_tester.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/camera_movement.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/ui/level/screen_manager.h"
#include "game_support/game_test.h"
#include "game_support/weapons.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using GameScreen::ArenaEndScreen;
using GameScreen::ArenaEndScreenSubscription;
using GameScreen::ArenaEndScreenSubscriptionWithVideo;

/// A practice match in the edition that sells the arena's pass, with its end screens in the level.
class ArenaEndScreenTest : public support::GameTest {
protected:
    void SetUp() override {
        // Assigned anew for each test, as the edition is shared state: a flag that one test turns
        // off, such as multiplayerSubscription below, must not reach the next.
        Edition::Current() = Edition::Full();
        StartApp();
        App::SetAudioEnabled(true);
        support::GiveWeapon("Harrow");
        engine::Random::Seed(1);
        Game::Multiplayer::ArenaTester::StartMatch(1, 3);
        // The predicate stores the level while it polls, because there may be none yet. If the
        // wait fails, the assertion keeps the test's body from running without a level.
        ASSERT_TRUE(RunUntil([this] {
            level = ArenaLevelController::Current();
            return level && level->IsLoaded();
        }));
        FinishSceneChange();
    }

    // The pass screens derive from ArenaEndScreen, so the lookup has to go by the exact type; one
    // that accepts subclasses could answer with a pass screen when the plain one is meant.
    template <class T>
    T& Screen() const {
        return *level->Screens()->GetExactScreen<T>();
    }
    /// "Name/Descendant" under the screen.
    static engine::SceneObject& At(const ArenaEndScreen& screen, std::string_view path) {
        engine::SceneObject* object = &screen.Owner();
        // Takes the path piece by piece. "Rewards/Total/Pass" is cut at 7, at 13 and, as no slash
        // follows, at its length of 18; start then becomes 19 and the loop ends. Every piece must
        // exist, because the result is used without a check.
        for (size_t start = 0; start <= path.size();) {
            const size_t cut = std::min(path.find('/', start), path.size());
            object = object->FindDescendant(path.substr(start, cut - start)).Pointer();
            start = cut + 1;
        }
        return *object;
    }
    static std::string Text(const ArenaEndScreen& screen, std::string_view path) {
        return At(screen, path).Get<widgets::Label>()->Text();
    }
    static engine::Color ColorOf(const ArenaEndScreen& screen, std::string_view path) {
        return At(screen, path).Get<widgets::Label>()->Color();
    }
    static void Subscribe() {
        App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    }

    engine::Ref<ArenaLevelController> level;
};

TEST_F(ArenaEndScreenTest, WhereThePassIsSoldTheLevelEndsOnAPassScreenAndShowsThatOne) {
    const engine::Ref<ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(end);
    EXPECT_TRUE(dynamic_cast<ArenaEndScreenSubscription*>(end.Pointer()));
    level->FailOnPlayerQuit();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 10));
    // The plain screen is in the level as well and must stay hidden, or two end screens would lie
    // over each other.
    EXPECT_FALSE(Screen<ArenaEndScreen>().Owner().IsActive());
    EXPECT_EQ(&level->Screens()->GetActiveScreen()->Owner(), &end->Owner());

    // The edition is asked at each call, so the level that has just shown a pass screen now
    // answers with the plain one.
    Edition::Current().multiplayerSubscription = false;
    EXPECT_EQ(level->GetEndGameScreen(true), level->Screens()->GetExactScreen<ArenaEndScreen>());
}

TEST_F(ArenaEndScreenTest, ThePlayerTurnedOnTheEndScreenSendsNothingThroughTheDriverThatIsGone) {
    ASSERT_TRUE(RunUntil(
        [this] { return level->IngameController()->CurrentState() == ArenaIngameController::State::Running; }, 8));
    ArenaCharacterShooter& player = *level->ArenaPlayer();
    ASSERT_NE(player.Messenger(), nullptr);
    level->FailOnPlayerQuit();
    ASSERT_TRUE(RunUntil([&] { return level->CurrentEndScene()->Owner().IsActive(); }, 10));
    // The match's network controller goes some time after the screen comes up. From then on the
    // player must hold no messenger.
    ASSERT_TRUE(RunUntil([] { return !Game::Multiplayer::ArenaNetworkController::Current(); }, 5));
    EXPECT_EQ(player.Messenger(), nullptr);
    engine::SceneObject& camera = player.CameraMovement()->Owner();
    // Ten turns of 20 degrees with six frames each give 60 frames in which a turning player could
    // try to send its aim. Nothing is asserted inside: the loop passes if the frames run through.
    for (int turn = 1; turn <= 10; ++turn) {
        camera.SetEulerAngles({0, 20.0f * static_cast<float>(turn), 0});
        RunFrames(6);
    }
}

TEST_F(ArenaEndScreenTest, APassHolderIsPaidTwiceTheTokensThatTheEndShowsAndTheRankPointsOnce) {
    Subscribe();
    ASSERT_TRUE(RunUntil(
        [this] { return level->IngameController()->CurrentState() == ArenaIngameController::State::Running; }, 8));
    User::Profile& profile = *App::User();
    const int tokens = profile.PVPCurrency();
    const int rank = profile.RankData()->Amount();
    level->OnLocalPlayerNoTargetsLeft();
    const engine::Ref<ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 35));
    // A negative score takes nothing from the reward. With a score of 0 the pass holder gets 2 *
    // 150 = 300 tokens, but 150 rank points, as the pass does not double those.
    const int score = std::max(0, level->ArenaPlayer()->ScoreInfo().Score());
    EXPECT_EQ(profile.PVPCurrency(), tokens + 2 * (150 + score));
    EXPECT_EQ(profile.RankData()->Amount(), rank + 150 + score);
    EXPECT_EQ(Text(*end, "Rewards/Total/Pass"), std::to_string(2 * (150 + score)));
}

TEST_F(ArenaEndScreenTest, ThePassColumnDoublesTheRewardsAndTheColumnThatDoesNotApplyIsStruckThrough) {
    auto& screen = Screen<ArenaEndScreenSubscription>();
    // 20 for the place and 35 for the score make 55; the pass column doubles them to 40, 70 and
    // 110. Without a pass that column is the one with the [s] of struck text and a colour other
    // than white.
    screen.Setup(2, 4, 20, 35, 0, false);
    EXPECT_EQ(Text(screen, "Rewards/Base/Value"), "20");
    EXPECT_EQ(Text(screen, "Rewards/Total/Value"), "55");
    EXPECT_EQ(Text(screen, "Rewards/Base/Pass"), "[s]40");
    EXPECT_EQ(Text(screen, "Rewards/Score/Pass"), "[s]70");
    EXPECT_EQ(Text(screen, "Rewards/Total/Pass"), "[s]110");
    EXPECT_NE(ColorOf(screen, "Rewards/Columns/Pass"), engine::Colors::White);
    EXPECT_EQ(ColorOf(screen, "Rewards/Columns/Value"), engine::Colors::White);
    EXPECT_TRUE(At(screen, "Buttons/Double/Pass").ActiveSelf());
    EXPECT_TRUE(At(screen, "Buttons/Double").ActiveSelf());

    // With a pass the columns change roles: the plain values are struck through, the doubled ones
    // are white, and the button no longer advertises the pass.
    Subscribe();
    RunFrames(1);
    auto& other = Screen<ArenaEndScreenSubscriptionWithVideo>();
    other.Setup(5, 6, 20, 35, 0, false);
    EXPECT_EQ(Text(other, "Rewards/Base/Value"), "[s]20");
    EXPECT_EQ(Text(other, "Rewards/Total/Pass"), "110");
    EXPECT_EQ(ColorOf(other, "Rewards/Base/Pass"), engine::Colors::White);
    EXPECT_FALSE(At(other, "Buttons/Double/Pass").ActiveSelf());
    // Fifth of six is a loss, since wins reach down to the fourth place.
    EXPECT_FALSE(other.IsWin());
}

TEST_F(ArenaEndScreenTest, TheVideoScreenWithoutAVideoKeepsItsButtonOffEvenWhileWaiting) {
    auto& screen = Screen<ArenaEndScreenSubscriptionWithVideo>();
    const auto& watch = *At(screen, "Buttons/Double/Watch").Get<widgets::Button>();
    // The last argument says whether there is a video to watch. Without one, ShowLoading must not
    // switch the button on as a side effect.
    screen.Setup(1, 4, 20, 35, 0, false);
    EXPECT_FALSE(watch.Enabled());
    screen.ShowLoading(true);
    EXPECT_FALSE(watch.Enabled());
    screen.Setup(1, 4, 20, 35, 0, true);
    screen.ShowLoading(true);
    EXPECT_TRUE(watch.Enabled());
}

TEST_F(ArenaEndScreenTest, OnlyAFirstPlaceOfItsOwnSaysThePlayerWonAndNoPlaceThatBeatNobodyReadsAsASuccess) {
    auto& plain = Screen<ArenaEndScreen>();
    // Read before the first Setup, while the label still has its winning colour; a case without
    // success recolours it.
    const engine::Color won = ColorOf(plain, "Won");
    struct Case {
        int place, players, score;
        bool beatSomebody, shared;
        const char* key;
    };
    // The cases add up to one rule: success needs a score above 0 and somebody beaten. With both,
    // a first place held alone reads as won and any other as top four.
    for (const Case& each : {
             Case{1, 4, 35, true, false, "ArenaWon"},
             Case{2, 4, 35, true, false, "ArenaTopFour"},
             // Tied for the first place: no victory, but a place above others.
             Case{1, 3, 35, true, true, "ArenaTopFour"},
             Case{4, 4, 35, false, false, "ArenaNoWin"},
             Case{2, 2, 12, false, false, "ArenaNoWin"},
             // Nobody fired: the place that the order gives is shared by all.
             Case{1, 2, 0, false, true, "ArenaNoWin"},
             // Others gave up, and the player never scored.
             Case{1, 3, 0, true, false, "ArenaNoWin"},
         }) {
        SCOPED_TRACE(testing::Message() << each.place << " of " << each.players << ", " << each.score);
        plain.SetStanding(each.beatSomebody, each.shared);
        plain.Setup(each.place, each.players, 150, each.score, 0, false);
        // Every place up to the fourth is paid and sounded as a win all the same.
        EXPECT_TRUE(plain.IsWin());
        EXPECT_EQ(Text(plain, "Won"), widgets::Localization::Get(each.key));
        EXPECT_EQ(ColorOf(plain, "Won") == won, std::string_view(each.key) != "ArenaNoWin");
        EXPECT_EQ(Text(plain, "Lead"), widgets::Localization::Format("ArenaPosition", each.place, each.players));
    }
}

TEST_F(ArenaEndScreenTest, APlayerWhoNeverFiresIsToldOfNoSuccessWhateverPlaceTheOrderGives) {
    ASSERT_TRUE(RunUntil(
        [this] { return level->IngameController()->CurrentState() == ArenaIngameController::State::Running; }, 8));
    // Unlike the table of cases above, this goes the whole way: the level itself works out the
    // standing that the screen then words.
    level->OnLocalPlayerNoTargetsLeft();
    const engine::Ref<ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 35));
    EXPECT_EQ(level->ArenaPlayer()->ScoreInfo().Score(), 0);
    EXPECT_EQ(Text(*end, "Won"), widgets::Localization::Get("ArenaNoWin"));
}

TEST_F(ArenaEndScreenTest, AWinAndALossPlayTheSoundsOfTheTextsLanguage) {
    // Gives an empty name when no sound or clip is there, so that a missing sound fails the
    // comparison with a message instead of ending the run.
    const auto clip = [](const ArenaEndScreen& screen) {
        return screen.PlayedSound() && screen.PlayedSound()->Clip() ? screen.PlayedSound()->Clip()->Name() : "";
    };
    auto& plain = Screen<ArenaEndScreen>();
    // Fourth and fifth place are the two sides of the border between winning and losing. The name
    // only has to contain the expected sound.
    for (const auto& [language, place, sound] : {std::tuple{"ChineseSoft", 4, "win_gong"},
                                                 {"ChineseSoft", 5, "lose_gong"},
                                                 {"English", 1, "win"},
                                                 {"English", 6, "lose"}}) {
        widgets::Localization::SetLanguage(language);
        plain.Setup(place, 6, 0, 0, 0, false);
        EXPECT_NE(clip(plain).find(sound), std::string::npos) << language << " " << place << " " << clip(plain);
    }
    // The screen still holds the sound of the last round of the loop, so Setup has to clear it and
    // not merely skip playing.
    App::SetAudioEnabled(false);
    plain.Setup(1, 6, 0, 0, 0, false);
    EXPECT_EQ(plain.PlayedSound(), nullptr);
}

}  // namespace
}  // namespace quorrel
