/*
 * Drives a match by passing events between the level controller and the network controller, with
 * one state value that can only rise. A loaded level is reported to the network controller, whose
 * successful answer starts the countdown, and the countdown's end starts play. EndMatch then asks
 * for a result, and OnMatchResult closes the match, credits points and tells the listeners.
 * Quitting makes its result on the spot, and errors go through EndMatchOnError. Messages about
 * shots, respawns and headings are matched to participants by public id and handed on.
 */
#include "game/pvp/match/level/arena_ingame_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/screens/arena_briefing.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/services/analytics/pvp_events.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/shooter/hud/hud.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaIngameController> registered;

}  // namespace

void ArenaIngameController::Describe(engine::Type<ArenaIngameController>& type) {
    type.Field("startCountdownTime", &ArenaIngameController::_startCountdownTime);
    // OnStart uses the level controller without a null check, so the scene has to set it.
    type.Field("levelController", &ArenaIngameController::_levelController).Required();
}

// The event is shared by all instances and outlives each of them, which is why OnDestroy clears
// it.
engine::Event<>& ArenaIngameController::OnMatchStart() {
    static engine::Event<> event;
    return event;
}

engine::Event<const Game::Multiplayer::MatchEndResult&>& ArenaIngameController::OnMatchResultReceived() {
    static engine::Event<const Game::Multiplayer::MatchEndResult&> event;
    return event;
}

void ArenaIngameController::Log(const std::string& message) const {
    engine::Log::Info("[ArenaInGameController]{}", message);
}

void ArenaIngameController::SetCurrentState(State state) {
    // An equal state passes without a log entry. OnMatchResult relies on this when it sets Ended
    // and then calls EndMatchOnError, which sets Ended again.
    if (state < _currentState) {
        engine::Log::Error("Arena state shouldn't be downgraded");
        return;
    }
    _currentState = state;
}

// Subscribes to both sides of the match. Without a network controller the level's events are still
// followed, but nothing here answers a loaded level, so the countdown has to be started by another
// caller of OnLevelLoadedResponse.
void ArenaIngameController::OnStart() {
    _networkController = Game::Multiplayer::ArenaNetworkController::Current();
    if (_networkController) {
        _networkController->SetGameController(*this);
        _networkController->OnLevelLoadedReceived.Add(this, &ArenaIngameController::OnLevelLoadedResponse);
    }
    _levelController->LevelLoaded.Add(this, &ArenaIngameController::OnLevelLoaded);
    _levelController->OnMissionStart.Add(this, &ArenaIngameController::OnMissionStart);
    _levelController->OnArenaPlayerKill.Add(this, &ArenaIngameController::OnArenaPlayerKill);
    _levelController->OnArenaPlayerHeadshot.Add(this, &ArenaIngameController::OnArenaPlayerHeadshot);
    // The shooter is looked up once, here. If there is none yet, the damage arrow is not hooked up
    // later.
    if (const engine::Ref<ArenaCharacterShooter> player = _levelController->ArenaPlayer()) {
        player->OnDamageTaken.Add(this, &ArenaIngameController::OnPlayerDamageTaken);
    }
}

void ArenaIngameController::OnPlayerDamageTaken(double, engine::SceneObject* shooter) {
    const engine::Ref<GameScreen::HUD>& hud = _levelController->HUD();
    const engine::Ref<EnemyIndicator> indicator = hud ? hud->Get<EnemyIndicator>() : nullptr;
    // Damage with no known source leaves the arrow as it was.
    if (!indicator || shooter == nullptr) {
        return;
    }
    indicator->SetShootIndicatorVisible(true);
    indicator->SetArrowTarget(shooter);
}

// Without this, listeners from one match would still be called when the next one starts.
void ArenaIngameController::OnDestroy() {
    OnMatchStart().Clear();
}

void ArenaIngameController::SetPlayersByScore(std::vector<IArenaPlayer*> players) {
    // A game server's order may leave a place empty: the others move up, rather than the leaderboard reading nobody.
    std::erase(players, nullptr);
    // The order is stored before ShowScores, which is given no list and so has to find the new
    // order already in place.
    _playersByScore = std::move(players);
    if (_levelController) {
        _levelController->ShowScores();
    }
}

// An empty id gives null without a lookup. HandleShotMsg passes that null on as the target of a
// shot that names nobody.
IArenaPlayer* ArenaIngameController::GetPlayerByPublicID(const std::string& id) const {
    return id.empty() || !_levelController ? nullptr : _levelController->GetArenaPlayer(id);
}

// The record belongs to the participant registered under the same public id, which need not be the
// object passed in. It is null if the id is unknown.
PlayerScoreInfo* ArenaIngameController::GetPlayerScore(const IArenaPlayer& participant) const {
    IArenaPlayer* found = GetPlayerByPublicID(participant.PublicId());
    return found != nullptr ? &found->ScoreInfo() : nullptr;
}

void ArenaIngameController::SetOpponentsInfos(std::vector<const ArenaPlayerInfo*> opponents) {
    _levelController->SetOpponentsInfos(std::move(opponents));
}

void ArenaIngameController::SetInitialSpawnPositions(std::map<std::string, int> indexes) {
    _levelController->SetInitialSpawnPositions(std::move(indexes));
}

std::vector<IArenaPlayer*> ArenaIngameController::GetAllBots() const {
    std::vector<IArenaPlayer*> bots;
    for (IArenaPlayer* participant : _levelController->ArenaPlayersArray()) {
        // Being local is the only test, so everyone except the local player is counted here,
        // whoever controls them.
        if (!participant->IsLocal()) {
            bots.push_back(participant);
        }
    }
    return bots;
}

double ArenaIngameController::GetAverageBotGR() const {
    const std::vector<IArenaPlayer*> bots = GetAllBots();
    double total = 0;
    for (const IArenaPlayer* bot : bots) {
        total += bot->GearRating();
    }
    // The empty case is handled apart because it would divide zero by zero. Ratings of 100 and 201
    // give 150.5, as the sum is kept as a double.
    return bots.empty() ? 0 : total / static_cast<double>(bots.size());
}

int ArenaIngameController::GetHighestBotGR() const {
    // Starting from 0 makes the result 0 when there are no bots.
    int highest = 0;
    for (const IArenaPlayer* bot : GetAllBots()) {
        highest = std::max(highest, bot->GearRating());
    }
    return highest;
}

namespace {

int BotWeaponDamage(const IArenaPlayer& bot) {
    const WeaponData* weapon = bot.CurrentWeapon();
    return weapon != nullptr ? static_cast<int>(weapon->UpgradedParams().Damage()) : 0;
}

}  // namespace

double ArenaIngameController::GetAverageBotWeaponDamage() const {
    const std::vector<IArenaPlayer*> bots = GetAllBots();
    double total = 0;
    for (const IArenaPlayer* bot : bots) {
        total += BotWeaponDamage(*bot);
    }
    return bots.empty() ? 0 : total / static_cast<double>(bots.size());
}

int ArenaIngameController::GetHighestBotWeaponDamage() const {
    int highest = 0;
    for (const IArenaPlayer* bot : GetAllBots()) {
        highest = std::max(highest, BotWeaponDamage(*bot));
    }
    return highest;
}

// The match figures all come from the PvP manager, so without one no start event is sent.
void ArenaIngameController::OnMissionStart() {
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    if (!pvp) {
        return;
    }
    Analytics::PvpAnalytics::ArenaMissionStarted(
        pvp->MultiplayerLevelData().Pointer(), pvp->PvpEventId(), pvp->PlayCount(), pvp->TotalPlayCount(), pvp->AvgElo,
        pvp->AvgScore, pvp->MatchId, pvp->MatchMakingEstimatedTime, pvp->MatchMakingElapsedTime, pvp->PlayerRank);
}

// Called after the result has been credited. The score change goes out as received, so a loss is
// reported as a negative number even though OnMatchResult adds nothing for it. Without a local
// player, kills and deaths are reported as 0.
void ArenaIngameController::ReportMatchFinished(const Game::Multiplayer::MatchEndResult& result) {
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    if (!pvp) {
        return;
    }
    IArenaPlayer* local = _levelController->LocalPlayer();
    Analytics::PvpAnalytics::ArenaMissionFinished({
        .level = pvp->MultiplayerLevelData().Pointer(),
        .arenaEventId = pvp->PvpEventId(),
        .matchId = pvp->MatchId,
        .playCount = pvp->PlayCount(),
        .playCountTotal = pvp->TotalPlayCount(),
        .avgElo = pvp->AvgElo,
        .avgScore = pvp->AvgScore,
        .playerKillCount = local != nullptr ? local->ScoreInfo().Kills() : 0,
        .playerDeathCount = local != nullptr ? local->ScoreInfo().Deaths() : 0,
        // The result names a rank, never a finished position.
        .playerFinishedPosition = 0,
        .matchTime = pvp->MatchDuration(),
        .playerRank = pvp->PlayerRank,
        .delta = result.scoreDelta,
        .avgBotGR = GetAverageBotGR(),
        .highestBotGR = GetHighestBotGR(),
        .avgBotDmg = GetAverageBotWeaponDamage(),
        .highestBotDmg = GetHighestBotWeaponDamage(),
    });
    Analytics::PvpAnalytics::PvpResultReported(true);
}

// The state is left alone here. It moves to Countdown only when the answer reaches
// OnLevelLoadedResponse.
void ArenaIngameController::OnLevelLoaded() {
    if (_networkController) {
        _networkController->SendLevelLoaded();
    }
}

void ArenaIngameController::OnLevelLoadedResponse(bool success) {
    if (!success) {
        return;
    }
    // The state rises before the routine starts, so an error during the countdown is already
    // judged against Countdown in EndMatchOnError.
    SetCurrentState(State::Countdown);
    if (const engine::Ref<ArenaBriefing> briefing = _levelController->MissionBriefing()) {
        briefing->SetWaitingServer(false);
    }
    Start(Countdown());
}

engine::Routine ArenaIngameController::Countdown() {
    const double start = engine::Time::Real();
    while (true) {
        // The lower bound keeps the number shown from going above the starting time if the clock
        // steps back.
        const double elapsed = std::max(0.0, engine::Time::Real() - start);
        if (elapsed >= _startCountdownTime) {
            StartMatch();
            co_return;
        }
        // The fraction is cut off. With 5 seconds set, 0.4 elapsed leaves 4.6 and shows 4, and the
        // last second shows 0 until StartMatch takes over.
        UpdateCountdown(static_cast<int>(_startCountdownTime - elapsed));
        co_await engine::NextFrame();
    }
}

void ArenaIngameController::UpdateCountdown(int secondsLeft) {
    if (const engine::Ref<ArenaBriefing> briefing = _levelController->MissionBriefing()) {
        briefing->SetCountdown(secondsLeft);
    }
}

// Listeners run first, while the state is still below Running, and one of them may end the match.
// The check after the event keeps a match that has ended from being reported to the network
// controller as set up.
void ArenaIngameController::StartMatch() {
    OnMatchStart()();
    // A failed set-up has ended the match already.
    if (!IsMatchRunning()) {
        return;
    }
    if (_networkController) {
        _networkController->OnLevelSetupFinished();
    }
    if (const engine::Ref<Game::Multiplayer::ArenaInGameUIContainer>& ui = _levelController->InGameUI()) {
        ui->HideDisconnectedIndicator();
    }
    SetCurrentState(State::Running);
}

// Recomputes the score of a kill that the killer's record already includes. The streak is
// therefore taken back by one: a record showing 3 is scored as it stood at 2, before this kill.
std::pair<ArenaScore, KillType> ArenaIngameController::KillFeedScore(IArenaPlayer& killer, IArenaPlayer& killed,
                                                                     bool headShot) {
    ArenaScore score = ArenaScoreCalculator::GetKillerScore(killer, killed, killer.ScoreInfo().Streak() - 1, headShot);
    const KillType type = killer.ScoreInfo().GetKillType();
    // The revenge has already cleared the killer's last killer, so the recomputed parts lack it.
    const auto hasRevenge =
        std::ranges::any_of(score.parts, [](const ScorePart& part) { return part.reason == "ReasonRevenge"; });
    if (type == KillType::Revenge && !hasRevenge) {
        const auto headshotPart =
            std::ranges::find_if(score.parts, [](const ScorePart& part) { return part.reason == "ReasonHeadshot"; });
        // The revenge goes just before the headshot, so a list ending in ReasonHeadshot ends in
        // ReasonRevenge, ReasonHeadshot. Without a headshot the search returns the end of the list
        // and the revenge is appended.
        score.parts.insert(headshotPart, ScorePart("ReasonRevenge", ArenaScoreCalculator::REVENGE_VALUE));
    }
    return {std::move(score), type};
}

void ArenaIngameController::OnArenaPlayerKill(IArenaPlayer* killer, IArenaPlayer& killed, bool headShot) {
    // A death without a killer has nobody to score, so it is neither logged nor shown in the kill
    // feed.
    if (killer == nullptr) {
        return;
    }
    const auto [score, type] = KillFeedScore(*killer, killed, headShot);
    Log(fmt::format("{} ({}) killed {} ({}) for {}", killer->DisplayName(), killer->PublicId(), killed.DisplayName(),
                    killed.PublicId(), score.TotalScore()));
    _levelController->ShowKill(*killer, killed, score, type);
}

void ArenaIngameController::OnArenaPlayerHeadshot(IArenaPlayer& shooter) {
    _levelController->ShowHeadshot(shooter, ArenaScoreCalculator::GetPlayerHeadShotScore(shooter));
}

// The position is used only when the match ends normally. A quit ignores it and goes straight to
// OnMatchResult, without passing through WaitingResult.
void ArenaIngameController::EndMatch(int position, bool quit) {
    if (quit) {
        const Game::Multiplayer::MatchEndResult result = Game::Multiplayer::MatchEndResult::PlayerQuitResult(
            _networkController ? _networkController->MatchId() : "",
            static_cast<int>(_levelController->ArenaPlayersArray().size()));
        // The result is a local object, so listeners must copy what they want to keep after this
        // call.
        OnMatchResult(&result);
        return;
    }
    // Once a result or an error has closed the match, no further request for a result may go out.
    if (_currentState == State::Ended) {
        return;
    }
    SetCurrentState(State::WaitingResult);
    if (_networkController) {
        _networkController->SendEndMatch(position, static_cast<int>(_levelController->ArenaPlayersArray().size()));
    }
}

void ArenaIngameController::OnMatchResult(const Game::Multiplayer::MatchEndResult* result) {
    // Set before anything else, so that code called from here on already sees the match as over.
    SetCurrentState(State::Ended);
    // The null test has to come first, since a missing result has no success flag to read.
    if (result == nullptr || !result->success) {
        EndMatchOnError();
        return;
    }
    // A loss of ranking points is the server's to keep: the player's count only ever rises here.
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
        Game::Multiplayer::MultiplayerPlayerData& player = pvp->Player();
        // A change of 12 adds 12, and a change of -8 adds 0. The listeners are called later and so
        // can read the new total.
        player.SetPvpScore(player.PvpScore() + std::max(0, result->scoreDelta));
    }
    ReportMatchFinished(*result);
    OnMatchResultReceived()(*result);
}

void ArenaIngameController::EndMatchOnError() {
    // Read before the state is raised, since the message depends on how far the match had come.
    // Countdown or earlier gives the loading failure, and Running or later the lost connection.
    // When OnMatchResult calls this the state is already Ended, which also gives the lost
    // connection.
    const State before = _currentState;
    SetCurrentState(State::Ended);
    _levelController->QuitOnCriticalError(before > State::Countdown ? "ArenaLostConnection" : "ArenaLevelLoadedFail");
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
        pvp->ReturnPlayerEnergy();
    }
    if (_networkController) {
        _networkController->Disconnect();
    }
}

// The state does not change on a lost connection, so the match goes on while the indicator is
// shown.
void ArenaIngameController::OnPlayerDisconnection() {
    if (const engine::Ref<Game::Multiplayer::ArenaInGameUIContainer>& ui = _levelController->InGameUI()) {
        ui->ShowDisconnectedIndicator();
    }
}

// The level controller hears of the return before the indicator is hidden.
void ArenaIngameController::OnPlayerReconnected() {
    _levelController->OnLocalPlayerReconnected();
    // A simulated match has no resync to hide it, and would show the loss to its end.
    if (const engine::Ref<Game::Multiplayer::ArenaInGameUIContainer>& ui = _levelController->InGameUI()) {
        ui->HideDisconnectedIndicator();
    }
}

void ArenaIngameController::UpdateOpponents(const std::map<std::string, Game::Multiplayer::CharacterStatus>& statuses) {
    for (const auto& [publicId, status] : statuses) {
        IArenaPlayer* participant = GetPlayerByPublicID(publicId);
        // A participant without a messenger is passed over like an unknown id, and the remaining
        // statuses are still delivered.
        if (participant != nullptr && participant->Messenger() != nullptr) {
            participant->Messenger()->OnStatusReceived(status.Rotation, status.Aim);
        }
    }
}

void ArenaIngameController::HandleShotMsg(const std::string& shotId, const std::string& shooterId,
                                          const PlayerScoreInfo* shooterScore, const std::string& targetId,
                                          const PlayerScoreInfo* targetScore, bool headShot, bool hit, double damage) {
    engine::Log::Info("Received shot message!!");
    IArenaPlayer* shooter = GetPlayerByPublicID(shooterId);
    // The shooter's messenger carries the verdict on, so without it the whole message is dropped.
    // An unknown target does not stop it and is passed on as null.
    if (shooter == nullptr || shooter->Messenger() == nullptr) {
        engine::Log::Warning("Error: Shooter in short msg not in ArenaPlayers list");
        return;
    }
    shooter->Messenger()->OnShotMsgValidated(shotId, *shooter, shooterScore, GetPlayerByPublicID(targetId), targetScore,
                                             headShot, hit, damage);
}

void ArenaIngameController::HandleRespawnMsg(const std::string& publicId, const engine::Vector3& position,
                                             int spawnIndex, int64_t date) {
    IArenaPlayer* participant = GetPlayerByPublicID(publicId);
    if (participant == nullptr) {
        engine::Log::Warning("[ArenaInGameController]A respawn of {}, who is no participant", publicId);
        return;
    }
    // A double holds whole numbers exactly up to 2^53, about 9 * 10^15, far above present Unix
    // times in milliseconds, so the cast loses nothing. The last argument tells the level
    // controller whether the local player is the one respawning.
    _levelController->RespawnCharacter(*participant, position, spawnIndex, static_cast<double>(date),
                                       publicId == _levelController->LocalPublicId());
}

void ArenaIngameController::ResyncPlayers(const std::vector<Game::Multiplayer::CharacterServerStatus>& statuses) {
    _levelController->ResyncPlayers(statuses);
}

// Marks the local player's score as the worst and then drops the connection. It neither changes
// the state nor produces a result, which is done by EndMatch with quit set.
void ArenaIngameController::OnPlayerQuit() {
    if (_levelController->LocalPlayer() != nullptr) {
        _levelController->LocalPlayer()->ScoreInfo().SetWorstScore();
    }
    if (_networkController) {
        _networkController->Disconnect();
    }
}

}  // namespace quorrel
