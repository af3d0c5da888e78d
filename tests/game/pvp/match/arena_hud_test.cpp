/*
 * Runs a seeded practice match against three bots and compares the arena's layer with what happens
 * in the match, from the kill feed and the health bar to the leaderboard, the paid respawn and the
 * sonar. Events enter through the characters' messengers, through direct damage, or through the
 * ingame controller when a test plays the game server. The widgets are then read, at once where
 * the layer reacts within the call and after some frames where it animates. SetUp has to reach the
 * running state first, because the helpers take the level and its layer unchecked.
 */
#include "engine/base/random.h"
#include "engine/base/rotation.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/bots/multiplayer_arena_bot.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/hud/arena_character_widgets.h"
#include "game/pvp/match/hud/arena_dead_ui.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/hud/arena_kill_feed.h"
#include "game/pvp/match/hud/arena_player_ui_manager.h"
#include "game/pvp/match/hud/arena_sonar_ping_nearest.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"
#include "game/qa/arena_tester.h"
#include "game/services/time/app_date_time.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/shooter/hud/hud.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "game_support/game_test.h"
#include "game_support/weapons.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"
#include "widgets/root.h"
#include "widgets/text/letter.h"

namespace quorrel {
namespace {

using Bot = Game::Multiplayer::MultiplayerArenaBot;
using State = ArenaIngameController::State;

/// A practice match against three bots, running, with the arena's layer over the sniping screen.
class ArenaHudTest : public support::GameTest {
protected:
    void SetUp() override {
        StartApp();
        // The expected texts below, such as "took down" and "Streak", are the English ones.
        widgets::Localization::SetLanguage("English");
        support::GiveWeapon("Harrow");
        engine::Random::Seed(1);
        Game::Multiplayer::ArenaTester::StartMatch(1, 3);
        ASSERT_TRUE(RunUntil([this] {
            level = ArenaLevelController::Current();
            return level && level->IsLoaded();
        }));
        FinishSceneChange();
        // A loaded level is not yet a running match, and the tests deal damage and count points
        // from their first line.
        ASSERT_TRUE(RunUntil([this] { return level->IngameController()->CurrentState() == State::Running; }, 8));
        ASSERT_TRUE(level->InGameUI());
        feed = level->InGameUI()->KillFeed();
        explainer = level->InGameUI()->ScoreExplainer();
    }

    ArenaCharacterShooter& Player() const { return *level->ArenaPlayer(); }
    // The participants include the local player, which the cast passes over. Repeated calls give
    // the same bot as long as the order of the participants stays. A match without bots throws, so
    // callers get a reference that they need not check.
    Bot& FirstBot() const {
        for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
            if (Bot* bot = dynamic_cast<Bot*>(participant)) {
                return *bot;
            }
        }
        throw std::logic_error("no bot");
    }
    // The result has four entries, from the top line to the bottom one, without their colours.
    // Labels are numbered from 1, so entry 0 is "Line1".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 1; i <= 4; ++i) {
            lines.push_back(widgets::StripMarkup(
                feed->Owner().FindChild("Line" + std::to_string(i))->Get<widgets::Label>()->Text()));
        }
        return lines;
    }
    std::string FirstLineMarkup() const { return feed->Owner().FindChild("Line1")->Get<widgets::Label>()->Text(); }
    std::string Explained() const { return explainer->Owner().FindChild("Text")->Get<widgets::Label>()->Text(); }

    engine::Ref<ArenaLevelController> level;
    engine::Ref<ArenaKillFeed> feed;
    engine::Ref<ArenaScoreExplainer> explainer;
};

TEST_F(ArenaHudTest, TheFeedKeepsTheNewestLinesAtTheBottomAndLetsThemGoInTurn) {
    for (const char* victim : {"A", "B", "C", "D", "E"}) {
        feed->CreateNewFeed("K", victim, 17, "[ffffff]", "[ffffff]", KillType::None);
    }
    // Four labels: the fifth line pushed the first out.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"K took down B  +17", "K took down C  +17", "K took down D  +17",
                                                 "K took down E  +17"}));
    // Lines that expire together leave one a frame, the oldest first.
    ASSERT_TRUE(RunUntil([&] { return !feed->Infos()[3]; }, 10));
    // The wait ended in the frame in which the last entry became empty: one line, that of B, has
    // gone and the rest moved up. D follows to the top one frame later, although all lines were
    // due together.
    EXPECT_EQ(Lines()[0], "K took down C  +17");
    RunFrames(1);
    EXPECT_EQ(Lines()[0], "K took down D  +17");
}

TEST_F(ArenaHudTest, ASpecialKillShowsItsPointsInBold) {
    feed->CreateNewFeed("K", "V", 17, "[e86d1e]", "[00FF00]", KillType::Revenge);
    EXPECT_EQ(FirstLineMarkup(), "[e86d1e]K[-] took down [00FF00]V[-]  +[b]17[-]");
    EXPECT_TRUE(Logged("Special Kill!"));
    // An empty colour leaves out the opening tag, but the closing [-] is written all the same.
    // Points of an ordinary kill carry no bold tag.
    feed->CreateNewFeed("K", "W", 17, "", "", KillType::None);
    EXPECT_EQ(feed->Owner().FindChild("Line2")->Get<widgets::Label>()->Text(), "K[-] took down W[-]  +17");
}

TEST_F(ArenaHudTest, ThePlayersKillIsInTheFeedAndItsPartsAreExplainedOneAfterAnother) {
    Bot& bot = FirstBot();
    // A headshot that does not kill is worth its own message.
    Player().Messenger()->SendShot(Player(), &bot, true, true, 1);
    ASSERT_FALSE(bot.IsDead());
    // Sets a streak of 2 ahead of the kill. The expected total below is worked out with the same
    // 2, and the streak gets a message of its own.
    Player().ScoreInfo().Update(0, 0, 0, 2, nullptr);
    Player().Messenger()->SendShot(Player(), &bot, false, true, bot.CurrentHealth());
    ASSERT_TRUE(bot.IsDead());
    // The feed gives the kill as one sum, while the explainer splits it into its parts.
    EXPECT_EQ(Lines()[0],
              fmt::format("{} took down {}  +{}", Player().DisplayName(), bot.DisplayName(),
                          ArenaScoreCalculator::GetKillScore(bot.CurrentWeapon()->MaxTier(), 2).TotalScore()));

    std::vector<std::string> shown;
    // Notes a text only when it differs from the last one noted, so a message that stays for many
    // frames counts once. The wait ends when three were seen and none is left on screen.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Explained().empty() && (shown.empty() || shown.back() != Explained())) {
                shown.push_back(Explained());
            }
            return shown.size() == 3 && !explainer->HasActiveMessage();
        },
        15));
    EXPECT_EQ(shown[0], "+2  Headshot");
    // The points of the kill depend on the tier of the bot's weapon, so only the end of the text
    // is fixed.
    EXPECT_THAT(shown[1], testing::EndsWith("  Kill"));
    EXPECT_EQ(shown[2], "+5  Streak");
    EXPECT_EQ(explainer->QueuedCount(), 0u);
}

TEST_F(ArenaHudTest, AHitAndAKillOfThePlayersShowTheirMarks) {
    Bot& bot = FirstBot();
    engine::SceneObject& marks = *level->InGameUI()->Owner().FindChild("Feedback");
    for (const char* name : {"Kill", "HeadshotKill", "Hit", "HeadshotHit"}) {
        EXPECT_FALSE(marks.FindChild(name)->IsActive()) << name;
    }
    bot.TakeDamages(1, false, false);
    EXPECT_TRUE(marks.FindChild("Hit")->IsActive());
    EXPECT_FALSE(marks.FindChild("Kill")->IsActive());
    // Damage equal to the remaining health is enough to kill. A deadly headshot shows the mark of
    // the kill and must not show the one for a mere hit as well.
    bot.TakeDamages(bot.CurrentHealth(), true, false);
    EXPECT_TRUE(marks.FindChild("HeadshotKill")->IsActive());
    EXPECT_FALSE(marks.FindChild("HeadshotHit")->IsActive());
}

TEST_F(ArenaHudTest, ThePlayersHealthBlinksFlashesAndAtZeroBringsTheDeathScreenUntilTheRespawn) {
    const Game::Multiplayer::ArenaInGameUIContainer& ui = *level->InGameUI();
    ArenaPlayerUIManager& health = *Player().Get<ArenaPlayerUIManager>();
    ASSERT_TRUE(ui.HealthBar()->Owner().IsActive());
    EXPECT_FLOAT_EQ(ui.HealthBar()->Value(), 1);

    Player().TakeDamage(Player().MaxHealth() / 2, false, &FirstBot());
    // No frame has run since the damage: the red fade jumps to full within the call, and only its
    // way back takes time.
    EXPECT_FLOAT_EQ(ui.DamageFade()->Alpha(), 1);
    EXPECT_TRUE(health.IsBlinking());
    // A second hit within the sequence starts none of its own.
    Player().TakeDamage(1, false, &FirstBot());
    RunSeconds(2);
    EXPECT_FALSE(health.IsBlinking());
    EXPECT_NEAR(ui.HealthBar()->Value(), Player().CurrentHealth() / Player().MaxHealth(), 0.05);
    EXPECT_FLOAT_EQ(ui.DamageFade()->Alpha(), 0);
    EXPECT_FALSE(ui.DeathScreen()->IsActive());

    // The full maximum is more than what the two hits left, so this one is sure to kill.
    Player().TakeDamage(Player().MaxHealth(), false, &FirstBot());
    EXPECT_TRUE(ui.DeathScreen()->IsActive());
    EXPECT_TRUE(health.IsDead());
    // The extra second is slack for the frames around the respawn.
    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, level->RespawnDelaySeconds() + 1));
    EXPECT_FALSE(ui.DeathScreen()->IsActive());
    EXPECT_FALSE(health.IsDead());
    EXPECT_FLOAT_EQ(ui.HealthBar()->Value(), 1);
}

TEST_F(ArenaHudTest, APlayersHitShowsTheBarAndTheDamageOverTheOpponentWhichThenFade) {
    Bot& bot = FirstBot();
    ASSERT_TRUE(bot.LifeBar());
    ArenaCharacterLifebar& bar = *bot.LifeBar();
    EXPECT_FALSE(bar.Owner().IsActive());
    // Read before the shot, so that the expected bar follows from the damage and not from the
    // health that the bar itself shows. A bot with 100 of 100 would end at 0.65.
    const double health = bot.CurrentHealth();
    Player().Messenger()->SendShot(Player(), &bot, false, true, 35);
    ASSERT_TRUE(bar.Owner().IsActive());
    const std::vector<engine::Ref<ArenaDamageCounter>> counters = bar.Owner().GetAllInChildren<ArenaDamageCounter>();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->Owner().GetInChildren<widgets::Label>()->Text(), "35");
    RunFrames(2);
    EXPECT_NEAR(bar.Bar()->Value(), (health - 35) / bot.MaxHealth(), 1e-4);

    // The number goes away on its own; the bar fades out after its hold.
    RunSeconds(3);
    EXPECT_TRUE(bar.Owner().GetAllInChildren<ArenaDamageCounter>().empty());
    // The fade is judged by the widget's alpha, since a faded bar may still be an active object.
    EXPECT_FLOAT_EQ(bar.Widget()->Alpha(), 0);
}

TEST_F(ArenaHudTest, AnotherOpponentsHitMovesTheBarOnlyWhileItShowsAndRaisesNoNumber) {
    Bot& bot = FirstBot();
    ArenaCharacterLifebar& bar = *bot.LifeBar();
    Bot* other = nullptr;
    // There is no break, so the last bot other than the first is taken; any of them would do.
    for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
        if (Bot* candidate = dynamic_cast<Bot*>(participant); candidate && candidate != &bot) {
            other = candidate;
        }
    }
    ASSERT_NE(other, nullptr);
    // While the bar is hidden, a hit by somebody else must not bring it up.
    bot.TakeDamage(10, false, other);
    RunFrames(2);
    EXPECT_FALSE(bar.Owner().IsActive());

    Player().Messenger()->SendShot(Player(), &bot, false, true, 35);
    RunFrames(2);
    ASSERT_TRUE(bar.IsVisible());
    // Once the bar shows, it has to follow damage from any source. The count of one below is the
    // number of the player's own shot; this hit adds none.
    bot.TakeDamage(20, false, other);
    RunFrames(2);
    EXPECT_NEAR(bar.Bar()->Value(), bot.CurrentHealth() / bot.MaxHealth(), 1e-4);
    EXPECT_EQ(bar.Owner().GetAllInChildren<ArenaDamageCounter>().size(), 1u);
}

TEST_F(ArenaHudTest, AKillHidesTheOpponentsBarAndAHitOnTheDownedIsStillAnnounced) {
    Bot& bot = FirstBot();
    ArenaCharacterLifebar& bar = *bot.LifeBar();
    std::vector<std::pair<double, double>> changes;
    // The handler notes the health before and after each change, which lets the test tell a hit on
    // the downed bot from no hit at all.
    const engine::ListenerId listener =
        bot.OnHealthChanged().Add([&](double previous, double current) { changes.emplace_back(previous, current); });

    Player().Messenger()->SendShot(Player(), &bot, false, true, 35);
    RunFrames(2);
    ASSERT_TRUE(bar.Owner().IsActive());
    bot.TakeDamage(bot.CurrentHealth(), false, &Player());
    EXPECT_TRUE(bot.IsDead());
    EXPECT_FALSE(bar.Owner().IsActive());
    EXPECT_FLOAT_EQ(bar.Widget()->Alpha(), 0);

    // Forgets the shot and the kill, so that the one change expected below can only come from the
    // next hit.
    changes.clear();
    const int deaths = bot.ScoreInfo().Deaths();
    bot.TakeDamage(10, false, &Player());
    ASSERT_EQ(changes.size(), 1u);
    // The full 10 is announced although no health was left to take, and the count of deaths stays,
    // as the downed cannot die again.
    EXPECT_DOUBLE_EQ(changes[0].first - changes[0].second, 10);
    EXPECT_EQ(bot.ScoreInfo().Deaths(), deaths);
    // The handler writes to a vector of this test's body, and the bot outlives that body.
    bot.OnHealthChanged().Remove(listener);
}

TEST_F(ArenaHudTest, TheArrowTowardsTheShooterIsTheLayersAndTheRadarStaysTheLevels) {
    const EnemyIndicator& indicator = *level->HUD()->Get<EnemyIndicator>();
    ASSERT_TRUE(indicator.ShootingIndicator());
    // One component drives both signs, but they hang under different parents: the arrow belongs to
    // the arena's layer and the radar to the level's own HUD.
    EXPECT_EQ(indicator.ShootingIndicator()->Parent().Pointer(), &level->InGameUI()->Owner());
    ASSERT_TRUE(indicator.DistanceIndicator());
    EXPECT_EQ(indicator.DistanceIndicator()->Owner().Parent().Pointer(), &level->HUD()->Owner());

    // From behind the player, so that the arrow has somewhere to point.
    Bot& bot = FirstBot();
    const engine::SceneObject& camera = Player().CameraMovement()->Camera().Owner();
    bot.SceneObject().SetPosition(camera.Position() - camera.Forward() * 20.0f);
    Player().TakeDamage(1, false, &bot);
    RunFrames(2);
    EXPECT_TRUE(indicator.ShootingIndicator()->IsActive());
    // The level has an arrow of its own, which must stay off, or two would point at the shooter.
    EXPECT_FALSE(level->HUD()->Owner().FindChild("EnemyArrow")->IsActive());
}

TEST_F(ArenaHudTest, TagsAndBarsGoFromTheScopesViewOntoTheLayersOwnInterfaceCamera) {
    Bot& bot = FirstBot();
    ArenaCharacterLifebar& bar = *bot.LifeBar();
    // Two cameras take part: the player's gives the place of a character on the screen, and the
    // interface camera turns that place into one on the layer.
    ASSERT_TRUE(bar.UiCamera());
    EXPECT_EQ(bar.UiCamera(), widgets::InterfaceCamera::Of(level->InGameUI()->Owner()));
    ASSERT_TRUE(bar.PlayerCamera());
    EXPECT_EQ(bar.PlayerCamera().Pointer(), &Player().CameraMovement()->Camera());

    const auto& tags = level->InGameUI()->InfoLabels();
    // Tags are found by the name on their plate. Markup is not stripped here, so the plate has to
    // hold the bare name.
    const auto tag = std::ranges::find_if(tags, [&](const engine::Ref<ArenaCharacterInfoLabel>& each) {
        return each->Owner().FindChild("Plate/Name")->Get<widgets::Label>()->Text() == bot.DisplayName();
    });
    ASSERT_NE(tag, tags.end());
    (*tag)->OnLocalPlayerKilled(&bot);
    RunFrames(2);
    // The expected place is the point above the bot's head as the player's camera projects it,
    // raised by 150 interface units. These are scaled to pixels: at a scale of 0.5 they make 75.
    const engine::Vector3 head =
        bot.SceneObject().Position() + engine::Axis::Up * ArenaCharacterInfoLabel::AVATAR_HEIGHT_M;
    const engine::Vector2 expected = engine::Vector2(bar.PlayerCamera()->WorldToScreenPoint(head)) +
                                     engine::Vector2(0, 150) * widgets::Root::PixelScale();
    // The tag goes back through the interface camera, so both places are in screen pixels and may
    // differ by half a pixel.
    const engine::Vector2 shown = bar.UiCamera()->WorldToScreen((*tag)->Owner().Position());
    EXPECT_NEAR(shown.x, expected.x, 0.5f);
    EXPECT_NEAR(shown.y, expected.y, 0.5f);
}

TEST_F(ArenaHudTest, TheKillersTagShowsWhileThePlayerIsDownAndOnlyThen) {
    Bot& killer = FirstBot();
    const auto& tags = level->InGameUI()->InfoLabels();
    const auto killersTag = std::ranges::find_if(tags, [&](const engine::Ref<ArenaCharacterInfoLabel>& tag) {
        return tag->Owner().FindChild("Plate/Name")->Get<widgets::Label>()->Text() == killer.DisplayName();
    });
    ASSERT_NE(killersTag, tags.end());
    EXPECT_FALSE((*killersTag)->Visible());

    Player().TakeDamage(Player().MaxHealth(), false, &killer);
    ASSERT_TRUE(Player().IsDead());
    RunFrames(2);
    // Unzoomed, far from any aim, it shows.
    EXPECT_TRUE((*killersTag)->Visible());
    // One tag in all: those of the other bots stay hidden, though the player is down for them too.
    EXPECT_EQ(std::ranges::count_if(tags, [](const auto& tag) { return tag->Visible(); }), 1);

    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, level->RespawnDelaySeconds() + 1));
    RunFrames(2);
    EXPECT_FALSE((*killersTag)->Visible());
}

TEST_F(ArenaHudTest, TheLeaderboardRanksEveryoneAndMarksThePlayerAndItsKiller) {
    ArenaDeadUI& board = *level->InGameUI()->DeadUI();
    // Three bots and the player make four rows. ActiveSelf asks the row alone, which matters
    // because the board above it is hidden until the player dies.
    ASSERT_EQ(std::ranges::count_if(board.Cells(), [](const auto& row) { return row->Owner().ActiveSelf(); }), 4);
    Bot& killer = FirstBot();
    Bot* loser = nullptr;
    for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
        if (participant != &killer && !participant->IsLocal()) {
            loser = dynamic_cast<Bot*>(participant);
        }
    }
    ASSERT_NE(loser, nullptr);
    // A score below zero for one bot, to see that its row shows 0 instead of the negative number.
    loser->ScoreInfo().Update(0, 0, -5, 0, nullptr);
    killer.Messenger()->SendShot(killer, &Player(), false, true, Player().MaxHealth());
    ASSERT_TRUE(Player().IsDead());
    ASSERT_TRUE(RunUntil([&] { return board.Owner().IsActive(); }, 3));

    const auto text = [&](int row, const char* label) {
        return board.Cells()[row]->Owner().FindChild(label)->Get<widgets::Label>()->Text();
    };
    // Rows are looked up by name because their order follows the scores. The names are stripped
    // first, as the killer's and the player's carry a colour. A participant without a row makes
    // at() throw.
    std::map<std::string, int> rowOf;
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(text(row, "Rank"), std::to_string(row + 1));
        rowOf[widgets::StripMarkup(text(row, "Name"))] = row;
    }
    const int killersRow = rowOf.at(killer.DisplayName());
    const int playersRow = rowOf.at(Player().DisplayName());
    EXPECT_EQ(text(killersRow, "Name"), "[bd0000]" + killer.DisplayName() + "[-]");
    EXPECT_EQ(text(killersRow, "Score"), std::to_string(killer.ScoreInfo().Score()));
    EXPECT_EQ(text(rowOf.at(loser->DisplayName()), "Score"), "0");  // -5 shows as 0
    EXPECT_EQ(text(playersRow, "Name"), "[00bd00]" + Player().DisplayName() + "[-]");
    // Kills before deaths: the player has shot nobody and died once.
    EXPECT_EQ(text(playersRow, "KillDeath"), "0/1");
    EXPECT_TRUE(board.Cells()[playersRow]->Owner().FindChild("Highlight")->IsActive());
    EXPECT_FALSE(board.Cells()[killersRow]->Owner().FindChild("Highlight")->IsActive());

    // The panel goes with the respawn.
    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, level->RespawnDelaySeconds() + 1));
    EXPECT_FALSE(board.Owner().IsActive());
    EXPECT_TRUE(level->InGameUI()->LeaderboardButton()->IsActive());
}

TEST_F(ArenaHudTest, ThePanelComesOnceTheCameraFacesTheKillerAndCountsToTheRespawnThatTheServerSchedules) {
    ArenaDeadUI& board = *level->InGameUI()->DeadUI();
    engine::SceneObject& rebuy = *board.Owner().FindChild("Rebuy");
    ASSERT_TRUE(board.RespawnData());
    // Exactly the price of the respawn, so that a hidden offer below cannot be put down to a lack
    // of gems.
    App::User()->SetHardCurrency(board.RespawnData()->HardCurrencyCost().value_or(0));
    const auto seconds = [&] { return board.Owner().FindChild("Panel/Timer/Seconds")->Get<widgets::Label>()->Text(); };
    // Online, the player's respawn is the game server's answer to its death.
    ArenaCharacterMessenger* own = Player().Messenger();
    // A bare messenger takes the place of the practice match's own, so the death brings no respawn
    // by itself and the test can send the server's answer.
    ArenaCharacterMessenger online;
    Player().SetMessenger(&online);
    Bot& killer = FirstBot();
    killer.Messenger()->SendShot(killer, &Player(), false, true, Player().MaxHealth());
    ASSERT_TRUE(Player().IsDead());
    RunFrames(1);
    // The board is held back while the camera still turns towards the killer.
    EXPECT_FALSE(board.Owner().IsActive());

    const engine::SceneObject& camera = Player().CameraMovement()->Owner();
    ASSERT_TRUE(RunUntil([&] { return board.Owner().IsActive(); }, 3));
    const engine::Vector3 killersHead = killer.SceneObject().Position() + engine::Axis::Up * 1.5f;
    // Compares the camera's rotation with the one that looks at a point 1.5 above the killer's
    // position; less than two degrees apart counts as facing it.
    EXPECT_LT(engine::Angle(camera.Rotation(), engine::LookRotation(killersHead - camera.Position())), 2.0f);
    EXPECT_FALSE(rebuy.ActiveSelf());  // nothing is scheduled yet to be bought off

    // Due in 2.5 s, sooner than the level's delay: the count starts there, and so does the offer.
    ASSERT_GT(level->RespawnDelaySeconds(), 2.5f);
    const int index = 0;
    const engine::Vector3 spot = level->SpawnManager()->OrderedSpots().at(index)->Owner().Position();
    // The server's time is in Unix milliseconds, hence 2500 for two and a half seconds.
    const double due = VantorUtils::ToUnix(Ovix::AppDateTime::UtcNow()) + 2500;
    level->IngameController()->HandleRespawnMsg(Player().PublicId(), spot, index, static_cast<int64_t>(due));
    EXPECT_TRUE(rebuy.ActiveSelf());
    RunFrames(1);
    // Seconds are rounded up: just under 2.5 left reads 3, just under 1.5 reads 2 and just under
    // 0.5 reads 1. The player is still down while the 1 shows.
    EXPECT_EQ(seconds(), "3");
    RunSeconds(1);
    EXPECT_EQ(seconds(), "2");
    RunSeconds(1);
    EXPECT_EQ(seconds(), "1");
    EXPECT_TRUE(Player().IsDead());
    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, 1));
    EXPECT_FALSE(board.Owner().IsActive());
    // The bare messenger ends with this test's body, so the player gets its own back first.
    Player().SetMessenger(own);
}

TEST_F(ArenaHudTest, AResyncKillsWhoShouldBeRespawningAndTakesTheServersHealthAndScores) {
    using Game::Multiplayer::CharacterServerStatus;
    Bot& bot = FirstBot();
    const auto spot = [&](int index) { return level->SpawnManager()->OrderedSpots().at(index)->Owner().Position(); };
    PlayerScoreInfo botScore;
    botScore.Update(0, 1, 0, 0, &Player());
    PlayerScoreInfo playerScore;
    playerScore.Update(1, 0, 12, 1, nullptr);
    // The server's word for three ids. The bot is alive here but should be waiting for its
    // respawn, so it is killed; the player takes over the health of 120 and the score of 12; the
    // third id belongs to nobody in the match and is passed over.
    level->ResyncPlayers({
        {.PublicId = bot.PublicId(),
         .SpawnIndex = bot.SpawnIndex(),
         .SpawnPosition = spot(bot.SpawnIndex()),
         .ShouldBeRespawning = true,
         .ScoreInfo = botScore},
        {.PublicId = Player().PublicId(),
         .SpawnIndex = Player().SpawnIndex(),
         .SpawnPosition = spot(Player().SpawnIndex()),
         .ScoreInfo = playerScore,
         .Health = 120},
        {.PublicId = "somebody else"},
    });
    EXPECT_TRUE(bot.IsDead());
    EXPECT_TRUE(level->IsRespawnPending(bot.PublicId()));
    // The server's count already includes this death, so the kill that the resync carries out must
    // not add a second one.
    EXPECT_EQ(bot.ScoreInfo().Deaths(), 1);
    EXPECT_EQ(Player().CurrentHealth(), 120);
    EXPECT_EQ(Player().ScoreInfo().Score(), 12);
    EXPECT_EQ(level->IngameController()->GetPlayersByScore().front(), &Player());
    ASSERT_TRUE(RunUntil([&] { return !bot.IsDead(); }, level->RespawnDelaySeconds() + 1));

    // Online, a game server places the dead; a spot that the level does not have is refused, and the game goes on.
    ArenaCharacterMessenger online;
    // With a bare messenger the bot's death schedules no respawn, which leaves the message below
    // as its only way back.
    bot.SetMessenger(&online);
    bot.TakeDamage(bot.MaxHealth() + 1, false, &Player());
    const int spots = static_cast<int>(level->SpawnManager()->OrderedSpots().size());
    // Spots are counted from 0, so an index equal to their number is the first one that does not
    // exist.
    level->IngameController()->HandleRespawnMsg(bot.PublicId(), spot(0), spots, 0);
    EXPECT_FALSE(level->IsRespawnPending(bot.PublicId()));
    EXPECT_EQ(TakeErrors().size(), 1u);
    // Waits past the usual delay to show that the refused message left no respawn behind, not even
    // a late one.
    RunSeconds(level->RespawnDelaySeconds() + 1);
    EXPECT_TRUE(bot.IsDead());
    // The messenger on this test's stack is about to go, so the bot must not keep its address.
    bot.SetMessenger(nullptr);
}

TEST_F(ArenaHudTest, AnOrderGivenFromOutsideShowsAtOnceAndAnEmptyPlaceIsPassedOver) {
    ArenaDeadUI& board = *level->InGameUI()->DeadUI();
    Bot& bot = FirstBot();
    level->IngameController()->SetPlayersByScore({nullptr, &bot, nullptr, &Player()});
    EXPECT_EQ(level->IngameController()->GetPlayersByScore(), (std::vector<IArenaPlayer*>{&bot, &Player()}));
    const auto name = [&](int row) {
        return widgets::StripMarkup(board.Cells()[row]->Owner().FindChild("Name")->Get<widgets::Label>()->Text());
    };
    EXPECT_EQ(name(0), bot.DisplayName());
    EXPECT_EQ(name(1), Player().DisplayName());
    // Places count from 1 and after the empty entries are dropped: the player is fourth in the
    // list as given, but second in the order.
    EXPECT_EQ(level->GetPlayerPosition(), 2);
}

TEST_F(ArenaHudTest, EveryRowAndNameTagShowsItsParticipantsFlag) {
    ArenaDeadUI& board = *level->InGameUI()->DeadUI();
    level->InGameUI()->DeadUI()->UpdateGrid(level->IngameController()->GetPlayersByScore());
    const std::vector<IArenaPlayer*> order = level->IngameController()->GetPlayersByScore();
    for (size_t row = 0; row < order.size(); ++row) {
        const engine::Ref<FlagData> flag = order[row]->CountryFlag();
        engine::SceneObject& picture = *board.Cells()[row]->Owner().FindChild("Flag");
        // A participant may have no flag. Its picture is then switched off and its texture
        // cleared, so that no flag of an earlier row stays.
        EXPECT_EQ(picture.ActiveSelf(), static_cast<bool>(flag)) << row;
        EXPECT_EQ(picture.Get<widgets::Picture>()->Texture(), flag ? flag->Sprite() : nullptr) << row;
    }
    const std::vector<IArenaPlayer*> participants = level->ArenaPlayersArray();
    const auto& tags = level->InGameUI()->InfoLabels();
    // The loop pairs tags and participants by their index, which holds only if there are as many
    // of one as of the other.
    ASSERT_EQ(tags.size(), participants.size());
    for (size_t i = 0; i < participants.size(); ++i) {
        if (participants[i]->IsLocal()) {
            continue;
        }
        const engine::Ref<FlagData> flag = participants[i]->CountryFlag();
        ASSERT_TRUE(flag) << "every opponent has a flag";
        EXPECT_EQ(tags[i]->Owner().FindChild("Plate/Flag")->Get<widgets::Picture>()->Texture(), flag->Sprite());
    }
}

TEST_F(ArenaHudTest, ADownedPlayerWhoCanPayBuysAnInstantRespawn) {
    ArenaDeadUI& board = *level->InGameUI()->DeadUI();
    ASSERT_TRUE(board.RespawnData());
    const int price = board.RespawnData()->HardCurrencyCost().value_or(0);
    ASSERT_GT(price, 0);
    engine::SceneObject& rebuy = *board.Owner().FindChild("Rebuy");
    EXPECT_FALSE(rebuy.ActiveSelf());
    Bot& killer = FirstBot();
    // Kills the player with one shot of full health and runs a frame, so that the board has taken
    // in the death before the offer is read. The answer tells whether the shot was deadly.
    const auto down = [&] {
        killer.Messenger()->SendShot(killer, &Player(), false, true, Player().MaxHealth());
        RunFrames(1);
        return Player().IsDead();
    };

    // One gem short: the offer stays hidden, and the player waits for the respawn.
    App::User()->SetHardCurrency(price - 1);
    ASSERT_TRUE(down());
    EXPECT_FALSE(rebuy.ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !Player().IsDead(); }, level->RespawnDelaySeconds() + 1));

    // Exactly enough: offered, and bought, the player is back at once and the gems are spent.
    App::User()->SetHardCurrency(price);
    ASSERT_TRUE(down());
    ASSERT_TRUE(RunUntil([&] { return rebuy.IsActive(); }, 3));
    EXPECT_EQ(rebuy.Get<Menu::BuyPanel>()->Item(), board.RespawnData());
    // The purchase answers through a callback. If no answer comes, this stays empty and fails the
    // comparison with Succeeded below.
    std::optional<BuyResult> bought;
    rebuy.Get<Menu::BuyPanel>()->BuyHardCurrency([&](BuyResult answer) { bought = answer; });
    RunFrames(2);
    const engine::Ref<Menu::BuyPopups> popups = rebuy.GetInParents<Menu::BuyPopups>(engine::Inactive::Include);
    // The purchase may ask for a confirmation first. It is given only when that popup is really on
    // screen, so the test holds with and without the question.
    if (popups && popups->buyConfirmation && popups->buyConfirmation->Owner().IsActive()) {
        popups->buyConfirmation->ConfirmPurchase();
    }
    RunFrames(2);
    EXPECT_EQ(bought, BuyResult::Succeeded);
    EXPECT_FALSE(Player().IsDead());
    // The player had exactly the price, so 0 shows that it was taken once and in full.
    EXPECT_EQ(App::User()->HardCurrency(), 0);
    EXPECT_FALSE(board.Owner().IsActive());
}

TEST_F(ArenaHudTest, TheConnectionIndicatorLingersASecondAfterTheConnectionIsBack) {
    Game::Multiplayer::ArenaInGameUIContainer& ui = *level->InGameUI();
    engine::SceneObject& indicator = *ui.Owner().FindChild("Connection");
    EXPECT_FALSE(indicator.IsActive());
    ui.HideDisconnectedIndicator();  // hidden already: nothing happens
    ui.ShowDisconnectedIndicator();
    EXPECT_TRUE(indicator.IsActive());
    ui.HideDisconnectedIndicator();
    // 0.9 and then 1.1 seconds after the hiding enclose the one second for which the sign lingers.
    RunSeconds(0.9);
    EXPECT_TRUE(indicator.IsActive());
    RunSeconds(0.2);
    EXPECT_FALSE(indicator.IsActive());
}

TEST_F(ArenaHudTest, TheSonarEndsTheMatchForAPlayerLeftWithNobodyToShootForTwentySeconds) {
    engine::Ref<ArenaSonarPingNearest> sonar = engine::Scenes::Find<ArenaSonarPingNearest>();
    ASSERT_TRUE(sonar);
    ASSERT_TRUE(sonar->GetClosestTarget());
    // Kept so that the same targets can be given back later, which is how the test plays finding
    // somebody again.
    const std::vector<IArenaPlayer*> seen = Player().CurrVisibleTargets();
    Player().SetCurrVisibleTargets({});
    EXPECT_FALSE(sonar->GetClosestTarget());
    // One found within the wait cancels the end.
    RunSeconds(10);
    Player().SetCurrVisibleTargets(seen);
    EXPECT_TRUE(sonar->GetClosestTarget());
    // 10 and 11 seconds make 21 since the targets were first lost, more than the twenty allowed.
    // The match still goes on, so the first wait was dropped and not just paused.
    RunSeconds(11);
    EXPECT_NE(level->State(), LevelController::LevelState::Ended);

    Player().SetCurrVisibleTargets({});
    EXPECT_FALSE(sonar->GetClosestTarget());
    // The second wait starts from zero: after 19 seconds the match still runs, and within two more
    // it has to end.
    RunSeconds(19);
    EXPECT_NE(level->State(), LevelController::LevelState::Ended);
    // The states are compared by their order, because the match may already be past WaitingResult
    // when the condition is next asked.
    ASSERT_TRUE(RunUntil([&] { return level->IngameController()->CurrentState() >= State::WaitingResult; }, 2));
}

}  // namespace
}  // namespace quorrel
