/*
 * Plays whole arena matches against services on loopback and checks what follows from the place
 * the player reports: ranking points, energy, end screen and offer. SetUp gets a match id through
 * a scripted matchmaking answer, then StartFoundMatch gives it to the hub with the opponents,
 * starts the network driver and loads the level. Ending the player's part sends the place, and the
 * answer reaches `results` through a static event. A test scripts a failure on the server before
 * the step it is to disturb. One that waits for several results makes a new match and clears
 * `results` for each.
 */
#include <algorithm>
#include <array>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/match_socket_handler.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/score/arena_score.h"
#include "game/pvp/match/screens/arena_briefing.h"
#include "game/pvp/match/screens/arena_end_screen.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/services/service_settings.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/weapon_data.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"
#include "made_match.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Game::Multiplayer::ArenaNetworkControllerAnalyzed;
using Game::Multiplayer::MatchEndResult;
using State = ArenaIngameController::State;

constexpr double LevelLoad = 20;  // seconds
constexpr double ResultDeadline = 7;

/// The opponents of each match, as the matchmaking finds them.
constexpr const char* Opponents = R"([
    {"public_id":"b1","metadata":{"name":"Ann","gear_rating":300,"weapon_damage":40,"current_weapon":"Harrow",
     "rank":5,"current_patent":2,"gear_set":null,"country_code":"DE"}},
    {"public_id":"b2","metadata":{"name":"Bo","gear_rating":320,"weapon_damage":40,"current_weapon":"Harrow",
     "rank":6,"current_patent":3,"gear_set":null,"country_code":""}}])";

/// A simulated match found by matchmaking, whose place goes to the result service of the services on loopback.
class ArenaResultTest : public support::LoopbackServicesTest {
protected:
    void SetUp() override {
        LoopbackServicesTest::SetUp();
        StartApp();
        // The opponents carry this rifle too, so the test content has to know it before a match is
        // built.
        support::GiveWeapon("Harrow");
        ServiceSettings::Current().matchmakingUrl = MatchmakingUrl();
        pvp = App::PvpManager();
        pvp->Player().SetId("p1");
        pvp->Player().SetPublicId("pub1");
        // A known start for the ranking: first place among three later makes it 52.
        pvp->Player().SetPvpScore(40);
        // Before a test asks for the failures of the sockets.
        matchId = MakeMatch();
        ASSERT_FALSE(matchId.empty());
        // The event outlives the test, its listener does not.
        ArenaIngameController::OnMatchResultReceived().Add(
            &listener, [this](const MatchEndResult& result) { results.push_back(result); });
    }

    /// A match that the matchmaking makes for the player against `Opponents`, each with an id of its own.
    std::string MakeMatch() {
        const std::string id = "r" + std::to_string(++matches);
        // Fail serves here to script a good answer: the body is a whole matchFound message, with
        // its braces doubled for the formatter.
        server->Fail("matchmaking.joinArena",
                     fmt::format(R"(body:{{"type":"matchmaking.matchFound","args":{{"matchId":"{}","opponents":{}}}}})",
                                 id, Opponents));
        const std::string made = support::MadeArenaMatch(MatchmakingUrl(), "p1");
        // Takes the scripted answer away, so that a later join does not get this match again.
        server->Fail("matchmaking.joinArena", "");
        return made;
    }

    /// As the arena screen does with the match it found: the opponents, the driver, and the level.
    void StartFoundMatch() {
        // Seeded before the opponents are built, since an empty country draws a random flag. Two
        // matches started this way begin from the same random state.
        engine::Random::Seed(3);
        pvp->MatchId = matchId;
        pvp->BuildOpponentsInfos(engine::Json::Parse(Opponents));
        pvp->PlayerArenaMessenger = std::make_unique<ArenaCharacterMessengerAnalyzed>();
        pvp->PlayerArenaMessenger->Init(nullptr);
        // Energy comes back once a match, and this mark remembers it. Left set by an earlier
        // match, it would block the return in this one.
        pvp->HasReturnedEnergy = false;
        // Below the most, so that energy given back shows.
        pvp->SetEnergy(3);
        // Read before the match takes its price of one, so later checks expect either this value
        // or one less.
        energy = pvp->Energy();
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("ArenaNetworkController");
        // The driver has to live through the change of scene that brings in the level.
        engine::Scenes::Keep(*holder);
        driver = holder->Add<ArenaNetworkControllerAnalyzed>();
        bool ready = false;
        // Added before Init, which raises the event while it runs; a listener added afterwards
        // would miss it.
        driver->OnMatchReadyReceived.Add([&ready](bool success) { ready = success; });
        driver->Init(pvp->MatchId, pvp->Player().Id());
        EXPECT_TRUE(ready);  // at once, before the result socket is open
        App::PlayLevel(pvp->MultiplayerLevelData());
        ASSERT_TRUE(RunUntil(
            [this] {
                // Read anew each frame, because there is no current level until the scene has come
                // up.
                level = ArenaLevelController::Current();
                return level && level->IsLoaded();
            },
            LevelLoad));
        FinishSceneChange();
    }

    /// Whether the result service answers the match's end. The answer comes in real time, so the frames keep to a
    /// player's pace meanwhile: run flat out, they would pass any wait for it before a busy machine's answer came.
    bool ResultComes() {
        return RunAtPace([this] { return !results.empty(); }, ResultDeadline);
    }

    // Needs the `level` that StartFoundMatch sets. The 8 seconds cover the briefing and its
    // countdown.
    bool Plays() {
        return RunUntil([this] { return level->IngameController()->CurrentState() == State::Running; }, 8);
    }

    /// Whether the level's dialog comes to say that text, as the briefing shows why the match cannot go on.
    bool ShowsError(std::string_view key) {
        // Labels are compared by their shown text, so the key is translated first.
        const std::string text = widgets::Localization::Get(key);
        // Waits 9 seconds, two more than the result's deadline, so that a result missing up to
        // then still has time to bring up the dialog.
        return RunUntil(
            [&] {
                const engine::Ref<Menu::DialogPopup> dialog = level->Screens()->GetPopup<Menu::DialogPopup>();
                // The popup may not exist yet or may be hidden; both mean to look again on the
                // next frame.
                if (!dialog || !dialog->Owner().IsActive()) {
                    return false;
                }
                for (const auto& label : dialog->Owner().GetAllInChildren<widgets::Label>()) {
                    if (label->Text() == text) {
                        return true;
                    }
                }
                return false;
            },
            ResultDeadline + 2);
    }

    // The match that StartFoundMatch plays next; a test replaces it before it plays for another
    // counted result.
    std::string matchId;
    int matches = 0;
    engine::Ref<Game::Multiplayer::MultiplayerManager> pvp;
    engine::Ref<ArenaNetworkControllerAnalyzed> driver;
    engine::Ref<ArenaLevelController> level;
    // Filled by the event and not emptied between matches. An old entry would let ResultComes
    // return at once.
    std::vector<MatchEndResult> results;
    // Ties the subscription to the fixture's life, so the static event does not call into a
    // finished test.
    engine::Tracked listener;
    int energy = 0;
};

TEST_F(ArenaResultTest, ThePlaceReportedComesBackAsTheRankAndMovesTheRankingPointsUp) {
    const auto analytics = support::RecordedAnalytics::Install();
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    EXPECT_EQ(driver->MatchStatus(), ArenaNetworkControllerAnalyzed::MatchLogicalStatus::Running);
    EXPECT_EQ(level->ArenaPlayersArray().size(), 3u);

    level->OnLocalPlayerNoTargetsLeft();
    ASSERT_TRUE(ResultComes());
    // The bots' play decides the place, so it is taken from the result. If the match has not
    // ended, -1 makes the next check fail.
    const int place = level->IngameController()->CurrentState() == State::Ended ? results[0].rank : -1;
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 3);
    // The services pay (players + 1 - 2 x place) x 6: the winner of three gains 12, the last loses 12.
    EXPECT_EQ(results[0].scoreDelta, (4 - 2 * place) * 6);
    // A loss is not taken from the points: a last place, with its -12, leaves them at 40.
    EXPECT_EQ(pvp->Player().PvpScore(), 40 + std::max(0, results[0].scoreDelta));
    const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
    ASSERT_TRUE(WaitUntil([&] { return end->Owner().IsActive(); }, 10));
    EXPECT_EQ(level->MatchResult(), place);

    bool started = false;
    bool finished = false;
    bool reported = false;
    for (const std::string& event : analytics->Take()) {
        started = started || event.starts_with("PvpMissionStarted ");
        finished = finished || event.starts_with("PvpMissionFinished ");
        reported = reported || event.starts_with(R"(PvpResultReported {"PlayerId":"p1","Success":true})");
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(reported);
    // A match that was played to its end keeps its price: 3 becomes 2.
    EXPECT_EQ(pvp->Energy(), energy - 1);
}

TEST_F(ArenaResultTest, AResultThatNeverComesLosesTheConnectionAndGivesTheEnergyBackOnce) {
    // Set before the report goes out, so that no result comes back for it.
    server->Fail("match.reportArenaResult", "empty");
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    level->OnLocalPlayerNoTargetsLeft();
    EXPECT_TRUE(ShowsError("ArenaLostConnection"));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(pvp->Player().PvpScore(), 40);
    // The match took one and the lost connection gave it back, so the value is that of the start.
    EXPECT_EQ(pvp->Energy(), energy);
    // Ending on an error a second time must not pay the energy out again.
    level->IngameController()->EndMatchOnError();
    EXPECT_EQ(pvp->Energy(), energy);
}

TEST_F(ArenaResultTest, AResultSocketGivenUpDuringPlayConnectsAgainAndItsResultStillCounts) {
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    // Raises the timeout by hand instead of waiting for a real one; the driver answers by
    // connecting again.
    driver->ResultSocket()->RaiseOnSocketTimeout();
    EXPECT_EQ(driver->CurrentStatus(), ArenaNetworkControllerAnalyzed::NetworkStatus::Reconnecting);
    driver->ResultSocket()->RaiseOnSocketTimeout();  // already under way
    // The driver gives the server two seconds of the game's to answer each try, as long as a player's game would.
    ASSERT_TRUE(RunAtPace(
        [&] { return driver->CurrentStatus() == ArenaNetworkControllerAnalyzed::NetworkStatus::Connected; }, 10));
    EXPECT_TRUE(driver->ResultSocket()->IsAlive());
    level->OnLocalPlayerNoTargetsLeft();
    ASSERT_TRUE(ResultComes());
    EXPECT_TRUE(results[0].success);
}

TEST_F(ArenaResultTest, AConnectionDroppedForAWhileShowsTheIndicatorAndComesBack) {
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    engine::SceneObject& indicator = *level->InGameUI()->Owner().FindChild("Connection");
    driver->DisconnectPlayerForTime(2);
    EXPECT_EQ(driver->CurrentStatus(), ArenaNetworkControllerAnalyzed::NetworkStatus::Reconnecting);
    EXPECT_TRUE(indicator.IsActive());
    // One second into an outage of two, so the socket must still be down.
    RunSeconds(1);
    EXPECT_FALSE(driver->ResultSocket()->IsAlive());
    // The driver gives the server two seconds of the game's to answer each try, as long as a player's game would.
    ASSERT_TRUE(RunAtPace(
        [&] { return driver->CurrentStatus() == ArenaNetworkControllerAnalyzed::NetworkStatus::Connected; }, 10));
    EXPECT_TRUE(driver->ResultSocket()->IsAlive());
    // The indicator may stay for a moment after the connection is back, so it gets time to go.
    RunSeconds(1.2);
    EXPECT_FALSE(indicator.IsActive());
}

TEST_F(ArenaResultTest, AResultSocketThatCannotConnectAgainEndsTheMatchAfterFiveTries) {
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    // Both kinds of socket are refused, and only once the match runs, so the first connection
    // succeeds and the later tries fail.
    server->Fail("match.open", "503");
    server->Fail("matchmaking.open", "503");
    driver->ResultSocket()->RaiseOnSocketTimeout();
    // 2, 2, 3, 3 and 4 s after each try.
    RunSeconds(13);
    // The waits add up to 14 seconds. At 13 the last one is still running, so the match must not
    // have been given up yet.
    EXPECT_TRUE(level->IngameController()->IsMatchRunning());
    EXPECT_TRUE(ShowsError("ArenaLostConnection"));
    EXPECT_EQ(pvp->Energy(), energy);
    EXPECT_TRUE(results.empty());
}

TEST_F(ArenaResultTest, ARefusedResultSocketFailsTheSetUpAndGivesTheEnergyBack) {
    // Whether or not a search came before it, the services take the socket for a result's or a search's.
    server->Fail("match.open", "503");
    server->Fail("matchmaking.open", "503");
    // Installed before the match starts, because the event it looks for is sent during the set-up.
    const auto analytics = support::RecordedAnalytics::Install();
    StartFoundMatch();
    EXPECT_TRUE(ShowsError("ArenaLevelLoadedFail"));
    // The countdown texts must be gone, or the briefing would promise a start beside its error.
    for (const char* count : {"StartsIn", "Countdown", "Waiting"}) {
        EXPECT_FALSE(level->MissionBriefing()->Owner().FindDescendant(count)->ActiveSelf()) << count;
    }
    const std::vector<std::string> events = analytics->Take();
    EXPECT_TRUE(std::ranges::any_of(events, [&](const std::string& event) {
        return event.starts_with(R"(PvpMatchSetupError {"MatchId":")" + pvp->MatchId +
                                 R"(","PlayerId":"p1","PlayerPublicId":"pub1")");
    }));
    EXPECT_EQ(level->IngameController()->CurrentState(), State::Ended);
    // The set-up failed before anyone was placed in the level, yet the energy must come back all
    // the same.
    EXPECT_TRUE(level->ArenaPlayersArray().empty());
    EXPECT_EQ(pvp->Energy(), energy);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Initial spawn failed")) << errors[0];
}

TEST_F(ArenaResultTest, AResultSocketThatOpensAfterTheLevelHasLoadedStillStartsTheMatch) {
    // The services hold the socket's upgrade; the socket's own report of the open comes when the test says.
    server->Fail("match.open", "stall:600");
    server->Fail("matchmaking.open", "stall:600");
    StartFoundMatch();
    RunSeconds(1);
    // Stands for the socket's report of its opening, one second after the level has loaded.
    driver->OnSocketConnected();
    ASSERT_TRUE(Plays());
    EXPECT_EQ(level->ArenaPlayersArray().size(), 3u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ArenaResultTest, TheSameSeedPlaysTheSameMatch) {
    // Plays 20 seconds, notes each participant's spawn and score, and leaves the level.
    // StartFoundMatch seeds anew on each call, so both runs must match entry for entry.
    const auto play = [this] {
        StartFoundMatch();
        EXPECT_TRUE(Plays());
        RunSeconds(20);
        std::vector<std::tuple<std::string, int, int, int>> match;
        for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
            match.emplace_back(participant->PublicId(), participant->SpawnIndex(), participant->ScoreInfo().Kills(),
                               participant->ScoreInfo().Deaths());
        }
        // Quitting ends the match without a result from the service, so the lambda waits only for
        // the end screen.
        level->FailOnPlayerQuit();
        const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
        EXPECT_TRUE(RunUntil([&] { return end->Owner().IsActive(); }, 5));
        end->OnNext();
        EXPECT_TRUE(RunUntil([] { return !ArenaLevelController::Current(); }, 10));
        // Lets go of the old level before the scene change is finished, so the test does not keep
        // it alive into the next match.
        level = nullptr;
        FinishSceneChange();
        return match;
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
}

TEST_F(ArenaResultTest, TheEndScreensBannerGoesByThePlayersStandingAmongTheOthersScores) {
    // Headshots that do not kill, 2 points each, of the player and of the two opponents.
    const struct {
        std::array<int, 3> headshots;
        int place;
        const char* banner;
    } cases[] = {
        {{3, 1, 0}, 1, "ArenaWon"},
        {{2, 2, 1}, 1, "ArenaTopFour"},  // a first place shared
        {{1, 2, 3}, 3, "ArenaNoWin"},    // points, and the last place all the same
    };
    // Each case plays a match of its own, since the service answers for one match at a time and
    // the scores must start at zero.
    for (const auto& [headshots, place, banner] : cases) {
        SCOPED_TRACE(banner);
        matchId = MakeMatch();
        StartFoundMatch();
        ASSERT_TRUE(Plays());
        std::vector<IArenaPlayer*> players = level->ArenaPlayersArray();
        // Puts the local player first and keeps the opponents in order, so headshots[0] is the
        // player's count.
        std::ranges::stable_partition(players, &IArenaPlayer::IsLocal);
        ASSERT_EQ(players.size(), 3u);
        for (size_t shooter = 0; shooter < players.size(); ++shooter) {
            // Each shoots at the next in the ring: 0 at 1, 1 at 2, and 2 at 0. Nobody hits
            // themselves.
            IArenaPlayer* target = players[(shooter + 1) % players.size()];
            for (int shot = 0; shot < headshots[shooter]; ++shot) {
                players[shooter]->SendShot(target, true, true, 1);
            }
        }
        for (size_t player = 0; player < players.size(); ++player) {
            // Proves the scores before the match ends: {3, 1, 0} gives 6, 2 and 0 points. A stray
            // hit by a bot would otherwise change the place unnoticed.
            ASSERT_EQ(players[player]->ScoreInfo().Score(), 2 * headshots[player]) << player;
        }
        results.clear();
        level->OnLocalPlayerNoTargetsLeft();
        ASSERT_TRUE(ResultComes());
        const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
        ASSERT_TRUE(WaitUntil([&] { return end->Owner().IsActive(); }, 10));
        EXPECT_EQ(level->MatchResult(), place);
        // Compares the label's key, so the check does not depend on the language.
        EXPECT_EQ(end->Owner().FindDescendant("Won")->Get<widgets::Label>()->Key(), banner);
        end->OnNext();
        ASSERT_TRUE(RunUntil([] { return !ArenaLevelController::Current(); }, 10));
        level = nullptr;
        FinishSceneChange();
    }
}

TEST_F(ArenaResultTest, AnOpponentsValidatedShotFiresTheRifleInItsHand) {
    StartFoundMatch();
    ASSERT_TRUE(Plays());
    std::vector<IArenaPlayer*> bots;
    for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
        if (!participant->IsLocal()) {
            bots.push_back(participant);
        }
    }
    ASSERT_EQ(bots.size(), 2u);
    // Must be dark before the shot, or finding it lit afterwards would prove nothing.
    const engine::Ref<engine::SceneObject> flash = bots[0]->SceneObject().FindDescendant("Flash");
    ASSERT_TRUE(flash);
    ASSERT_FALSE(flash->IsActive());
    // One bot shoots at the other, so the shot does not come from the local player's rifle.
    bots[0]->SendShot(bots[1], false, true, 1);
    RunFrames(2);
    EXPECT_TRUE(flash->IsActive());
}

TEST_F(ArenaResultTest, TheEndOffersTheArenasWeaponOnceADayInTheOneTimeOfferPopup) {
    // Sold for arena tokens, as the offer's rifles are.
    WeaponData& bastion = support::Weapon("Bastion");
    engine::ReadRecord(engine::TypeOf<WeaponData>(), &bastion,
                       engine::JsonReader(engine::Json::Parse(R"({"storeInfo": {"softCurrencyCost": 18000,
                           "hardCurrencyCost": 160, "pvpCurrencyCost": 500}})"),
                                          "weapon"),
                       {});
    // The config below names this tier from a rating of 0 upwards, which makes Bastion a candidate
    // for the offer.
    const int tier = bastion.MaxTier();
    support::ReceiveRemoteConfig(engine::Format(
        R"({{"PvpWeaponOneTimeOfferConfig": {{"Enabled": true, "GearToTier": [{{"Rating": 0, "Tier": {0}}}]}}}})",
        tier));
    // Plays a match to its end screen and tells whether the offer's popup showed there. It closes
    // the popup before it leaves, so the second round starts without it.
    const auto offered = [this] {
        StartFoundMatch();
        EXPECT_TRUE(Plays());
        results.clear();
        level->OnLocalPlayerNoTargetsLeft();
        EXPECT_TRUE(ResultComes());
        const engine::Ref<GameScreen::ArenaEndScreen> end = level->CurrentEndScene();
        EXPECT_TRUE(WaitUntil([&] { return end->Owner().IsActive(); }, 10));
        RunFrames(2);
        const engine::Ref<Menu::OneTimeOfferSelector> selector =
            level->Screens()->Popups()->Get<Menu::OneTimeOfferSelector>();
        // The selector and its popup may both be missing when nothing is offered, so each is
        // checked before use.
        const bool shown = selector && selector->Popup() && selector->Popup()->Owner().IsActive();
        if (shown) {
            selector->Popup()->OnClose();
            RunFrames(30);
        }
        end->OnNext();
        EXPECT_TRUE(RunUntil([] { return !ArenaLevelController::Current(); }, 10));
        level = nullptr;
        FinishSceneChange();
        return shown;
    };
    EXPECT_TRUE(offered());
    // Compares addresses: the offer must hold this very weapon record, not an equal one.
    EXPECT_EQ(App::Offers()->PvpWeaponOffer().CurrentOffer(), &bastion);
    matchId = MakeMatch();
    // The same day's second match ends without the popup, though config and price are unchanged.
    EXPECT_FALSE(offered());
}

TEST_F(ArenaResultTest, TheBriefingShowsEachOpponentsFlag) {
    StartFoundMatch();
    // Hidden slots are skipped, so the count is that of the opponents on show.
    const std::vector<engine::Ref<BriefingOpponentInfo>> slots =
        level->MissionBriefing()->Owner().GetAllInChildren<BriefingOpponentInfo>(engine::Inactive::Skip);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(pvp->OpponentsList()[0].Flag()->Code(), "DE");
    // An empty country draws a flag at random; each slot shows the one its opponent has.
    for (size_t index = 0; index < slots.size(); ++index) {
        const engine::Ref<engine::SceneObject> flag = slots[index]->Owner().FindChild("Flag");
        ASSERT_TRUE(flag && flag->IsActive());
    }
}

}  // namespace
}  // namespace quorrel
