/*
 * Runs the front half of an arena match, from wiring up its events and screens to spawning the
 * participants, and handles the player pausing or being away. The match flow drives it: the start
 * event leads to OnStartMission, which spawns, starts the base level, builds the interface layer
 * and raises OnMissionStart last. Opponents and spawn indexes count only if set before that event,
 * as the initial spawn reads them. Participants are bare pointers in a map by public id, with a
 * list beside it for their order. Pause and focus share one timestamp, in which -1 means that no
 * absence is being timed.
 */
#include "game/pvp/match/level/arena_level_controller.h"

#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/app_state.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/screens/arena_briefing.h"
#include "game/pvp/match/screens/arena_disconnect_ui.h"
#include "game/pvp/match/screens/arena_end_screen_subscription.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/analytics/pvp_events.h"
#include "game/shooter/hud/hud.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaLevelController> registered;

// In real seconds, and compared with a strict greater-than in OnFocus: 15 exactly still returns to
// the match, 15.1 ends it.
constexpr double LongAbsenceSeconds = 15;

}  // namespace

// The quoted names are separate from the members' own: "inGameUI" fills _inGameUITemplate, from
// which BuildInGameUI makes _inGameUI. The two required references are used in play without a null
// check, while the template may be left out.
void ArenaLevelController::Describe(engine::Type<ArenaLevelController>& type) {
    type.Base<LevelController>();
    type.Field("timeoutTime", &ArenaLevelController::_timeoutTime);
    type.Field("spawnManager", &ArenaLevelController::_spawnManager).Required();
    type.Field("respawnDelaySeconds", &ArenaLevelController::_respawnDelaySeconds);
    type.Field("ingameController", &ArenaLevelController::_ingameController).Required();
    type.Field("baseMissionReward", &ArenaLevelController::_baseMissionReward);
    type.Field("respawnPack", &ArenaLevelController::_respawnPack);
    type.Field("inGameUI", &ArenaLevelController::_inGameUITemplate);
    type.Method("FailOnPlayerQuit", &ArenaLevelController::FailOnPlayerQuit);
}

engine::Ref<ArenaLevelController> ArenaLevelController::Current() {
    return LevelController::Instance().As<ArenaLevelController>();
}

void ArenaLevelController::OnCreate() {
    // These events belong to the class and not to one controller object, so the subscriptions have
    // to be taken back in OnDestroy, or they would outlive this object.
    ArenaIngameController::OnMatchStart().Add(this, &ArenaLevelController::OnMatchStart);
    ArenaIngameController::OnMatchResultReceived().Add(this, &ArenaLevelController::OnMatchResultReceived);
    if (const engine::Ref<LevelData> level = App::CurrentLevel()) {
        level->SetLevelType(LevelData::Type::Arena);
    }
    _playerQuit = false;
    _errorOcurred = false;
    // Without a current driver the id stays as it was, and SetLocalPublicId can still supply it.
    if (const engine::Ref<Game::Multiplayer::ArenaNetworkController> driver =
            Game::Multiplayer::ArenaNetworkController::Current()) {
        _localPublicId = driver->PlayerPublicId();
    }
    LevelController::OnCreate();
}

void ArenaLevelController::OnDestroy() {
    LevelController::OnDestroy();
    ArenaIngameController::OnMatchStart().RemoveAll(this);
    ArenaIngameController::OnMatchResultReceived().RemoveAll(this);
    // The application can be gone before the level at shutdown, so the profile is reached only
    // while it is valid.
    if (App::IsValid()) {
        App::User()->ArenaRespawnBought.RemoveAll(this);
    }
}

engine::Ref<ArenaCharacterShooter> ArenaLevelController::ArenaPlayer() const {
    return Player().As<ArenaCharacterShooter>();
}

// Walks the registration list because the map iterates in id order. The lookup with at() relies on
// RegisterPlayer adding an id to both containers.
std::vector<IArenaPlayer*> ArenaLevelController::ArenaPlayersArray() const {
    std::vector<IArenaPlayer*> players;
    for (const std::string& id : _registrationOrder) {
        players.push_back(_arenaPlayersInstances.at(id));
    }
    return players;
}

engine::Ref<ArenaBriefing> ArenaLevelController::MissionBriefing() const {
    return Screens() ? Screens()->GetScreen<ArenaBriefing>() : nullptr;
}

engine::Routine ArenaLevelController::Init() {
    co_await LevelController::Init();
}

void ArenaLevelController::ConnectEvents() {
    LevelController::ConnectEvents();
    User::Profile& profile = *App::User();
    // Removed before it is added, so that connecting a second time does not leave the handler
    // subscribed twice.
    profile.ArenaRespawnBought.Remove(this, &ArenaLevelController::OnRespawnBought);
    profile.ArenaRespawnBought.Add(this, &ArenaLevelController::OnRespawnBought);
    if (const engine::Ref<ArenaBriefing> briefing = MissionBriefing()) {
        briefing->SetWaitingServer(true);
        // The opponents may have been set before there was a briefing to show them, in which case
        // OnOpponentsInfosChanged did nothing and they are handed over here.
        if (!_opponentsInfos.empty()) {
            briefing->Setup(_opponentsInfos);
        }
    }
    FinishLevelRewardVideoInteractor& video = *App::FinishLevelRewardVideoInteractor();
    video.OnMissionWin();
    // Asked once and kept, so that the end screen chosen below and the Setup call in
    // ShowFailScreen go by the same answer.
    _shouldPresentVideo = video.ShouldPresent();
    if (Screens()) {
        _endGameScreenNormal = Screens()->GetExactScreen<GameScreen::ArenaEndScreen>();
        _endGameScreenSubscription = Screens()->GetExactScreen<GameScreen::ArenaEndScreenSubscription>();
        _endGameScreenSubscriptionVideo = Screens()->GetExactScreen<GameScreen::ArenaEndScreenSubscriptionWithVideo>();
    }
    for (const engine::Ref<GameScreen::ArenaEndScreen>& screen :
         {_endGameScreenNormal, _endGameScreenSubscription, _endGameScreenSubscriptionVideo}) {
        if (screen) {
            screen->Next.Add(this, [this] { OnNext(); });
            // Zero is what UpdateEndResult first compares with: a delta of 0 then changes nothing,
            // while one of 12 sets the score.
            screen->SetCurrentDelta(0);
        }
    }
    // Has to follow the lookups above, since it picks among the three fields they fill. With the
    // subscription disabled it is the normal screen, whatever the video answer.
    _currenEndGameScreen = GetEndGameScreen(_shouldPresentVideo);
}

void ArenaLevelController::ShowBriefing() {
    TopBarUI::SetViewState(GameMode::PVP);
    if (const engine::Ref<ArenaBriefing> briefing = MissionBriefing()) {
        // A briefing found means that Screens() exists, because MissionBriefing goes through it,
        // so the next call needs no check of its own.
        briefing->SetInfo(UpperMissionText("Title"), UpperMissionText("Brief"), MissionText("BriefFull"));
        Screens()->ShowScreen<ArenaBriefing>();
    }
}

// Stores pointers it does not own, so the infos must stay alive for as long as the controller uses
// them. The flag tells an empty list that was set from one never set: the spawn manager gets a
// pointer to the first and null for the second.
void ArenaLevelController::SetOpponentsInfos(std::vector<const ArenaPlayerInfo*> opponents) {
    _opponentsInfos = std::move(opponents);
    _hasOpponentsInfos = true;
    OnOpponentsInfosChanged();
}

void ArenaLevelController::OnOpponentsInfosChanged() {
    if (const engine::Ref<ArenaBriefing> briefing = MissionBriefing()) {
        briefing->Setup(_opponentsInfos);
    }
}

void ArenaLevelController::SetInitialSpawnPositions(std::map<std::string, int> indexes) {
    _initialSpawnIndexes = std::move(indexes);
}

void ArenaLevelController::OnMatchStart() {
    engine::Log::Info("[ArenaLevelController]OnMatchStart");
    OnStartMission();
}

// The spawn comes first because its failure abandons the start: the error is reported, the match
// flow ends the match, and neither the base level's start nor OnMissionStart happens.
void ArenaLevelController::OnStartMission() {
    if (!_spawnManager->SpawnInitial(_hasOpponentsInfos ? &_opponentsInfos : nullptr,
                                     _initialSpawnIndexes ? &*_initialSpawnIndexes : nullptr)) {
        if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
            Analytics::PvpAnalytics::ArenaSpawnError(pvp->MatchId, pvp->Player().Id(), pvp->Player().PublicId(),
                                                     _initialSpawnIndexes.value_or(std::map<std::string, int>{}));
        }
        _ingameController->EndMatchOnError();
        return;
    }
    LevelController::OnStartMission();
    if (HUD()) {
        HUD()->SetBlockPause(true);
        HUD()->HideObjective();
    }
    // The participants hear of their spawn before the layer is built, and the layer is built
    // before OnMissionStart, so that listeners to that event can already use InGameUI if there is
    // one.
    for (IArenaPlayer* participant : ArenaPlayersArray()) {
        participant->OnSpawn();
    }
    BuildInGameUI();
    OnMissionStart();
}

// The local player goes first and therefore heads ArenaPlayersArray, unless its id was registered
// earlier.
void ArenaLevelController::RegisterArenaPlayers(const std::vector<IArenaPlayer*>& opponents,
                                                IArenaPlayer& localPlayer) {
    RegisterLocalPlayer(localPlayer);
    for (IArenaPlayer* opponent : opponents) {
        RegisterPlayer(*opponent);
    }
}

void ArenaLevelController::RegisterLocalPlayer(IArenaPlayer& player) {
    _localPlayer = &player;
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    if (const engine::Ref<ArenaCharacterShooter> shooter = ArenaPlayer()) {
        shooter->SetupArenaCharacter(pvp ? pvp->PlayerArenaMessenger.get() : nullptr);
    }
    RegisterPlayer(player);
}

// An id seen again keeps its place and only changes its instance: registering a, b and then a new
// a leaves the order a, b, with a pointing to the new object. The pointers are not owned, so a
// participant must outlive its entry or be replaced.
void ArenaLevelController::RegisterPlayer(IArenaPlayer& player) {
    if (!_arenaPlayersInstances.contains(player.PublicId())) {
        _registrationOrder.push_back(player.PublicId());
    }
    _arenaPlayersInstances[player.PublicId()] = &player;
}

IArenaPlayer* ArenaLevelController::GetArenaPlayer(const std::string& publicId) const {
    const auto found = _arenaPlayersInstances.find(publicId);
    return found != _arenaPlayersInstances.end() ? found->second : nullptr;
}

// Only the start of a pause is handled here; the return is judged in OnFocus. A match that has
// ended or failed has nothing left to ask, so no time is noted for it.
void ArenaLevelController::OnPause(bool paused) {
    if (!paused || _ingameController->CurrentState() == ArenaIngameController::State::Ended || _failed) {
        return;
    }
    // Keeps the earliest pause when several come before focus returns: paused at 100 and again at
    // 105, the absence still counts from 100, and a return at 116 is 16 seconds long.
    if (_pausedApplicationTime < 0) {
        _pausedApplicationTime = engine::Time::Real();
    }
    ShowPause();
}

void ArenaLevelController::OnPausePressed() {
    if (State() != LevelState::Sniping || _ingameController->CurrentState() == ArenaIngameController::State::Ended ||
        _failed) {
        return;
    }
    AskToLeave();
}

void ArenaLevelController::AskToLeave() {
    // An open question is answered with no instead of being shown again, which is what makes
    // repeated presses alternate.
    if (const engine::Ref<Menu::ArenaDisconnectUI> popup = Screens()->GetPopup<Menu::ArenaDisconnectUI>();
        popup && popup->Asking()) {
        popup->OnNo();
        return;
    }
    ShowPause();
}

void ArenaLevelController::ShowPause() {
    if (const engine::Ref<Menu::ArenaDisconnectUI> popup = Screens()->GetPopup<Menu::ArenaDisconnectUI>()) {
        popup->ShowDisconnetWarning();
    }
}

void ArenaLevelController::OnFocus(bool focused) {
    engine::Log::Info("[ArenaLevelController]Focus: {}", focused);
    if (!focused) {
        return;
    }
    const engine::Ref<Menu::ArenaDisconnectUI> popup =
        Screens() ? Screens()->GetPopup<Menu::ArenaDisconnectUI>() : nullptr;
    // Ends the match only when a pause was noted, it lasted too long and the popup is there to say
    // so. Setting the state to Ended also makes later pauses and presses of the pause button
    // return early.
    if (_pausedApplicationTime >= 0 && engine::Time::Real() - _pausedApplicationTime > LongAbsenceSeconds && popup) {
        _ingameController->SetCurrentState(ArenaIngameController::State::Ended);
        popup->ShowPlayerDisconnected();
    }
    // Cleared on each return, long or short, so that the next absence is timed from its own start.
    _pausedApplicationTime = -1;
}

}  // namespace quorrel
