// The arena screen's start: the checks before a search, the search under its deadlines on the real-time clock, its
// cancel and every way it can end, and the match found handed to the match driver before the arena level starts.

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/stored_settings.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/campaign/level_data.h"
#include "game/campaign/map/missions.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/menus_navigation_info.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/settings_file.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/driver/arena_network_controller_online.h"
#include "game/pvp/match/matchmaker.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/pvp/meta/ui/arena_loading_popup.h"
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"
#include "game/pvp/meta/ui/multiplayer_buy_energy.h"
#include "game/pvp/meta/ui/multiplayer_window.h"
#include "game/qa/arena_tester.h"
#include "game/qa/match_making_arena_tester.h"
#include "game/services/analytics/pvp_events.h"
#include "game/services/device/build_info.h"
#include "game/services/device/region.h"
#include "game/services/security/certificate_validators.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/menu_flow/force_update.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

using Game::Multiplayer::ArenaNetworkControllerAnalyzed;
using Ovix::Modules::InvalidStateToJoinException;
using Ovix::Modules::MatchmakerArena;
using Ovix::Modules::MatchmakerArenaAnalyzed;
using Ovix::Modules::MatchResult;
using CloseResult = ArenaLoadingPopup::CloseResult;
using LoadingState = ArenaLoadingPopup::LoadingState;

constexpr const char* MatchmakerSource = "ovix_matchmaker";
constexpr double ZoomWarningHours = 2;

// The one clock for every deadline and elapsed time in the match start. A deadline is this value
// plus a number of seconds, so it must be compared with this clock and no other.
float RealNow() {
    return static_cast<float>(engine::Time::Real());
}

/// "MM/dd/yyyy HH:mm".
std::string ZoomWarningText(engine::DateTime date) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", date.Month(), date.Day(), date.Year(), date.Hour(),
                       date.Minute());
}

// Reads back what ZoomWarningText wrote, as UTC. The final %c catches trailing characters: with
// any left over, sscanf returns 6 instead of 5 and the text is refused. Empty or malformed text
// gives nullopt.
std::optional<engine::DateTime> ParseZoomWarningText(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d%c", &month, &day, &year, &hour, &minute, &extra) != 5 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || year < 1) {
        return std::nullopt;
    }
    // The range check lets a day such as 02/31 through; if the date type throws on it, the text
    // counts as unreadable.
    try {
        return engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool MultiplayerArenaInteractor::IsOnlineEnabled() const {
    const auto manager = Manager();
    return manager && manager->IsArenaOnlineEnabled();
}

// Compares the player's energy with the level's cost, or with 1 when no level data is set. At a
// cost of 5, energy 4 opens the purchase popup and energy 5 goes on to TryStartMission. Nothing is
// deducted here. Both branches then report the click to analytics.
void MultiplayerArenaInteractor::StartMission() {
    Log("Start Mission");
    const auto manager = Manager();
    if (!manager) {
        return;
    }
    const int cost = _pvpLevelData ? _pvpLevelData->EnergyCost() : 1;
    if (manager->Energy() < cost) {
        _notStartedReason = "OutOfEnergy";
        if (const engine::Ref<MultiplayerBuyEnergy> popup = _pvpWindow->BuyEnergyPopup()) {
            // Subscribed before the popup opens, so that closing it reaches
            // BuyEnergyViewOnWillDismiss, which can call StartMission again.
            RegisterBuyEnergy();
            popup->SetTitle(widgets::Localization::Get(_notEnoughEnergyKey));
            popup->ShowNotEnoughEnergy();
        }
    } else {
        TryStartMission();
    }
    Analytics::PvpAnalytics::PvpStartClicked(manager->MultiplayerLevelData().Pointer(), manager->Player().PvpScore(),
                                             _notStartedReason);
}

// Runs the checks in order of weight and stops at the first that applies: developer match, forced
// app update, required weapon upgrade, recommended upgrade. Only a start that passes them all
// reaches StartMatchSearch.
void MultiplayerArenaInteractor::TryStartMission() {
    if (_debugEditor) {
        SearchOpponentDebug();
        return;
    }
    const auto user = App::User();
    if (ForceUpdate::GetConfig().forceArenaUpdate) {
        if (_forceUpdatePopup) {
            _forceUpdatePopup->SetInfo("ArenaUpdateRequired", true);
            _forceUpdatePopup->Show();
        }
        return;
    }
    if (user && user->IsUpgradeRequired()) {
        // The callback enters this method from the top, so every check runs again with the weapon
        // the player has by then. The reference is tested first because the controller may be gone
        // when the callback runs.
        _missions->ShowUpgradeRequired([self = engine::Ref<MultiplayerArenaInteractor>(this)] {
            if (self) {
                self->TryStartMission();
            }
        });
        _notStartedReason = "UpgradeNeeded";
        return;
    }
    if (user && user->IsUpgradeRecommended() && ShouldShowUpgradeRecommended()) {
        // The next warning time is stored before the warning shows. This press starts no search,
        // but another press within about two hours skips the warning and goes straight to the
        // search.
        SetNextZoomWarningTime();
        _missions->ShowUpgradeRecommended(false);
        _notStartedReason = "UpgradeRecommended";
        return;
    }
    StartMatchSearch();
}

// A missing or unreadable setting becomes tick 0, the earliest date, so
// ShouldShowUpgradeRecommended answers true and the warning shows.
engine::DateTime MultiplayerArenaInteractor::NextZoomWarningPopupTime() const {
    return ParseZoomWarningText(engine::Settings().GetString(ZoomWarningTimeKey))
        .value_or(engine::DateTime::FromTicks(0));
}

bool MultiplayerArenaInteractor::ShouldShowUpgradeRecommended() const {
    return App::DateTime().UtcNow() > NextZoomWarningPopupTime();
}

// Stores now plus 7200 seconds, cut to the whole minute by the text format. A warning at 10:15:40
// UTC is stored as 12:15, so the next one can show just after 12:15:00, slightly less than two
// hours later. Writing and reading both use UTC, so a change of the device's time zone does not
// move it.
void MultiplayerArenaInteractor::SetNextZoomWarningTime() {
    engine::Settings().SetString(ZoomWarningTimeKey,
                                 ZoomWarningText(App::DateTime().UtcNow().AddSeconds(ZoomWarningHours * 3600)));
    SaveStoredSettings();
}

// Clears the cancel flag of the previous search, without which OnCancelMatchMakingRequest would
// ignore every cancel of this one.
void MultiplayerArenaInteractor::StartMatchSearch() {
    _wasCancelRequested = false;
    _arenaLoadingPopup->ShowLoading();
    const auto manager = Manager();
    const std::string playerId = manager ? manager->Player().Id() : std::string();
    // Removing before adding keeps a single subscription, since a search that ended in
    // OnJoinTimeout leaves its own in place.
    _arenaLoadingPopup->OnCancelPressed.Remove(this, &MultiplayerArenaInteractor::OnCancelMatchMakingRequest);
    _arenaLoadingPopup->OnCancelPressed.Add(this, &MultiplayerArenaInteractor::OnCancelMatchMakingRequest);
    Start(StartMatchmaker(playerId));
}

// Connects and joins the queue. The matchmaker is created on the first search and used again by
// later ones. Results do not come back through this routine but through the events attached here,
// which move the state on from Connecting.
engine::Routine MultiplayerArenaInteractor::StartMatchmaker(std::string playerId) {
    if (!_matchMaker) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("MatchMakerArena");
        if (IsOnlineEnabled()) {
            _matchMaker = object->Add<MatchmakerArena>();
        } else {
            _matchMaker = object->Add<MatchmakerArenaAnalyzed>();
        }
    }
    // Set before the state becomes Connecting, because UpdateMatchStart starts checking this
    // deadline as soon as it sees that state. The random wait further down counts against these 15
    // seconds.
    _matchMakingTimeoutTime = RealNow() + CONNECT_TO_SERVER_TIMEOUT_S;
    if (const auto validator = App::CertificateValidator.Shared()) {
        _matchMaker->SetCertificates(validator->CertsList());
    }
    AttachMatchmaker();
    _matchMaker->playerId = playerId;
    _startedMatchMakingSearchTime = RealNow();
    _currentState = State::Connecting;
    const auto manager = Manager();
    const int backstep = manager ? manager->MatchmakingMaxBackstep() : 0;
    // Spreads players' joins over time by a random number of seconds below or up to the manager's
    // limit. A limit of 1 or less, or no manager, means no wait and no random draw.
    if (const int wait = backstep > 1 ? engine::Random::Range(0, backstep) : 0; wait > 0) {
        co_await engine::RealSeconds(static_cast<float>(wait));
    }

    // Every value travels as text. Numbers are cut to whole ones first, so a damage of 87.9 is
    // sent as "87". Without a weapon or user the entries are still sent, as an empty string or
    // "0", so the set of names stays the same.
    Ovix::Modules::MatchArgs args;
    const auto user = App::User();
    const engine::Ref<WeaponData> weapon = user ? user->SelectedWeapon() : nullptr;
    args.emplace_back("build_n", Ovix::Core::BuildInfo::BuildNumber());
    args.emplace_back("game_v", Ovix::Core::BuildInfo::AppVersion());
    args.emplace_back("build_type", "unlimited_iap");
    args.emplace_back("region", Ovix::Region::Id());
    args.emplace_back("local", Ovix::Region::Locale());
    args.emplace_back("timezone", Ovix::Region::TimeZone());
    // Without the gear hub the player wears nothing.
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    args.emplace_back("gear", gear ? gear->EncodedEquippedGear() : "");
    args.emplace_back("rg", std::to_string(gear ? gear->GearRating() : 0));
    args.emplace_back("wt", weapon ? weapon->Tier() : "");
    args.emplace_back("wd", std::to_string(weapon ? static_cast<int>(weapon->UpgradedParams().Damage()) : 0));
    args.emplace_back("cw", weapon ? weapon->UniqueId() : "");
    args.emplace_back("cp", std::to_string(user ? static_cast<int>(user->Patent()) : 0));
    try {
        _matchMaker->JoinQueue(std::move(args));
        // Test players are added only after the player's own join went through; a join that throws
        // skips them.
        if (_testArenaOnline && IsOnlineEnabled()) {
            FillMatchmakingWithBots();
        }
    } catch (const InvalidStateToJoinException& error) {
        engine::Log::Warning("[MultiplayerArenaInteractor]Error while joining queue message: {}", error.what());
        ShowConnectionError();
        _matchMaker->CancelMatchmaking();
    }
}

// Called for each search before JoinQueue, so that an event raised while joining already finds its
// handler. The handlers come off again in UnregisterMatchMakerEvents.
void MultiplayerArenaInteractor::AttachMatchmaker() {
    _matchMaker->onMatchFound.Add(this, &MultiplayerArenaInteractor::OnMatchMakerResult);
    _matchMaker->onWaitingForMatch.Add(this, &MultiplayerArenaInteractor::OnWaitingForMatch);
    _matchMaker->onMatchmakingTimeout.Add(this, &MultiplayerArenaInteractor::OnMatchMakeTimeout);
    _matchMaker->onRemovedFromQueue.Add(this, &MultiplayerArenaInteractor::OnRemovedFromQueue);
}

void MultiplayerArenaInteractor::UnregisterMatchMakerEvents() {
    if (!_matchMaker) {
        return;
    }
    _arenaLoadingPopup->OnCancelPressed.Remove(this, &MultiplayerArenaInteractor::OnCancelMatchMakingRequest);
    // Every search attached them once; a search that ended on a deadline left them, so take them all.
    _matchMaker->onMatchFound.RemoveAll(this);
    _matchMaker->onWaitingForMatch.RemoveAll(this);
    _matchMaker->onMatchmakingTimeout.RemoveAll(this);
    _matchMaker->onRemovedFromQueue.RemoveAll(this);
}

// Returns this controller and the matchmaker to their resting states together. Idle also stops the
// deadline checks in UpdateMatchStart, so a caller that wants another state has to set it after
// this call.
void MultiplayerArenaInteractor::ResetStates() {
    _currentState = State::Idle;
    if (_matchMaker) {
        _matchMaker->ResetState();
    }
}

void MultiplayerArenaInteractor::ShowConnectionError() {
    ShowConnectionError(_defaultErrorMsg.key);
}

// The player is now in the queue. The connection deadline gives way to one counted from this
// moment: a maxTimeout of 60 received at 110 seconds puts it at 170.
void MultiplayerArenaInteractor::OnWaitingForMatch(float maxTimeout) {
    _currentState = State::Searching;
    _matchMakingTimeoutTime = RealNow() + maxTimeout;
    _arenaLoadingPopup->SetState(LoadingState::WaitingForMatch);
}

// Ends the search and passes the match on to StartTheMatch. The handlers and the popup's cancel
// are taken off first, so a cancel press no longer reaches this controller once a match is found.
void MultiplayerArenaInteractor::OnMatchMakerResult(MatchResult& result) {
    UnregisterMatchMakerEvents();
    // An unusable server address ends the attempt here, before any match data is stored in the
    // manager or a driver is created.
    if (!result.HasValidGameUri()) {
        ShowConnectionError();
        _arenaLoadingPopup->Close(CloseResult::Error, "wrong_server_host");
        ResetStates();
        return;
    }
    _arenaLoadingPopup->SetState(LoadingState::WaitingReady);
    const auto manager = Manager();
    const std::string playerId = manager ? manager->Player().Id() : std::string();
    Analytics::PvpAnalytics::PvpMatchFound(playerId, MatchmakerSource, !IsOnlineEnabled());
    // Online, the state stays Joining until the driver reports the match ready. Offline it goes to
    // Idle, where no deadline runs and the escape key cancels nothing.
    _currentState = IsOnlineEnabled() ? State::Joining : State::Idle;

    const std::string matchId = result.Text("matchId");
    _gameServerUrl = result.GameServerUrl();
    if (manager) {
        manager->AvgScore = result.RoundedNumber("avgScore");
        manager->AvgElo = result.RoundedNumber("avgElo");
        manager->MatchId = matchId;
        manager->MatchMakingEstimatedTime = _matchMaker ? _matchMaker->EstimatedTime() : 0;
        // Counted from before the random wait in StartMatchmaker, so it includes it: a start at
        // 100, a wait of 3 and a match at 110 give 10 seconds.
        manager->MatchMakingElapsedTime = RealNow() - _startedMatchMakingSearchTime;
    }
    engine::Json opponents;
    if (!IsOnlineEnabled()) {
        for (const auto& [name, value] : result.Args) {
            // Only an array is accepted, and if the name occurs more than once the last array
            // wins. With none, StartTheMatch gets an empty JSON value.
            if (name == "opponents" && value.IsArray()) {
                opponents = value;
            }
        }
    }
    StartTheMatch(matchId, playerId, std::move(opponents));
}

// Picks the driver and the messenger, then starts the driver. An existing driver is used again;
// otherwise online play asks CreateOnlineMatch for one, and offline play, or an online attempt
// that yielded none, gets ArenaNetworkControllerAnalyzed. The opponents argument matters only
// offline.
void MultiplayerArenaInteractor::StartTheMatch(const std::string& matchId, const std::string& playerId,
                                               engine::Json opponents) {
    if (IsOnlineEnabled()) {
        // The game server names the opponents once the room is ready.
        if (!_networkController) {
            _networkController = Game::Multiplayer::CreateOnlineMatch(_gameServerUrl, matchId);
        }
    } else if (const auto manager = Manager()) {
        manager->BuildOpponentsInfos(opponents);
    }
    if (!_networkController) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("ArenaNetworkController");
        engine::Scenes::Keep(*object);
        _networkController = object->Add<ArenaNetworkControllerAnalyzed>();
    }
    if (const auto manager = Manager()) {
        // The messenger follows the driver's actual type and not the online setting, so the two
        // always match. The cast gives null for a driver that is not online, and the messenger is
        // then initialised without a socket.
        const auto online = _networkController.As<Game::Multiplayer::ArenaNetworkControllerOnline>();
        manager->PlayerArenaMessenger =
            online ? std::make_unique<ArenaCharacterMessenger>() : std::make_unique<ArenaCharacterMessengerAnalyzed>();
        manager->PlayerArenaMessenger->Init(online ? online->GameSocket() : nullptr);
    }
    // Subscribed before Init, so a ready signal raised during Init is not missed. The removal
    // keeps one subscription when the driver served an earlier match.
    _networkController->OnMatchReadyReceived.Remove(this, &MultiplayerArenaInteractor::OnMatchReadyServerResponse);
    _networkController->OnMatchReadyReceived.Add(this, &MultiplayerArenaInteractor::OnMatchReadyServerResponse);
    _networkController->Init(matchId, playerId);
    ReturnToThisScreen();
}

void MultiplayerArenaInteractor::ReturnToThisScreen() {
    App::MenusNavigationInfo().HasScreenToShowFromGame = true;
    if (_screenPvp) {
        App::MenusNavigationInfo().SetNextScreenToShow(*_screenPvp);
    }
}

// Called by the driver with the outcome of the join. Success starts the level and its loading
// deadline; failure shows the error and closes the loading popup.
void MultiplayerArenaInteractor::OnMatchReadyServerResponse(bool success) {
    if (_networkController) {
        _networkController->OnMatchReadyReceived.Remove(this, &MultiplayerArenaInteractor::OnMatchReadyServerResponse);
    }
    // The level has to be selected before _missions->StartMission(), which is not told which level
    // to start.
    if (_pvpLevelData) {
        App::SetSelectedLevel(_pvpLevelData);
    }
    // Has to come before the success branch: run afterwards, it would replace LoadingLevel with
    // Idle and switch off the loading deadline.
    ResetStates();
    if (success) {
        _missions->StartMission();
        ReturnToThisScreen();
        _matchMakingTimeoutTime = RealNow() + JOIN_MATCH_TIMEOUT;
        _currentState = State::LoadingLevel;
    } else {
        ShowConnectionError();
        _arenaLoadingPopup->Close(CloseResult::Timeout, "ready_timeout");
    }
}

// The matchmaker's own timeout, unlike OnJoinTimeout, which comes from the deadline kept here. It
// closes the popup without an error dialog.
void MultiplayerArenaInteractor::OnMatchMakeTimeout() {
    Log("OnMatchTimeout");
    UnregisterMatchMakerEvents();
    _arenaLoadingPopup->Close(CloseResult::Timeout, "matchmaking_timeout");
    ResetStates();
}

void MultiplayerArenaInteractor::OnRemovedFromQueue() {
    Log("MatchmakingCancelled");
    UnregisterMatchMakerEvents();
    _arenaLoadingPopup->Close(CloseResult::Cancelled, "");
    ResetStates();
}

// The popup's cancel, the escape key and a pause all lead here, so the flag lets only the first
// request of a search through. The matchmaker is asked at once when the player is already queued
// or further; while still connecting, the request waits in WaitAndRequestMatchMakingCancel.
void MultiplayerArenaInteractor::OnCancelMatchMakingRequest() {
    if (_wasCancelRequested) {
        return;
    }
    _wasCancelRequested = true;
    Log("MatchmakingCancelRequested");
    _arenaLoadingPopup->OnCancelPressed.Remove(this, &MultiplayerArenaInteractor::OnCancelMatchMakingRequest);
    _arenaLoadingPopup->SetState(LoadingState::Cancelling);
    // Read before it is cleared: OnPause sets the flag just before calling, so analytics can tell
    // a minimised app from a press.
    Analytics::PvpAnalytics::PvpCancelClick(_hasMinimized ? "minimized" : "user");
    _hasMinimized = false;
    if (_currentState == State::Searching || _currentState == State::Joining || _currentState == State::LoadingLevel) {
        RequestMatchMakingCancel();
    } else {
        Start(WaitAndRequestMatchMakingCancel());
    }
}

// Puts the cancel under its own 15-second deadline. OnRemovedFromQueue ends it normally; if no
// such event comes, OnCancelTimeout does.
void MultiplayerArenaInteractor::RequestMatchMakingCancel() {
    _arenaLoadingPopup->SetState(LoadingState::Cancelling);
    _cancelMatchMakingTimeoutTime = RealNow() + CANCEL_MATCH_TIMEOUT_S;
    _currentState = State::Cancelling;
    if (_matchMaker) {
        _matchMaker->CancelMatchmaking();
    }
    if (_testArenaOnline && IsOnlineEnabled()) {
        Ovix::Core::MainQueueDispatcher::Dispatch([self = engine::Ref<MultiplayerArenaInteractor>(this)] {
            if (self) {
                self->CancelMatchmakingBots();
            }
        });
    }
}

// Waits for the connection attempt to end one way or the other. If it led to the queue or a match,
// the cancel is sent then. If it failed and the state went back to Idle, there is nothing to
// cancel and only the popup is closed.
engine::Routine MultiplayerArenaInteractor::WaitAndRequestMatchMakingCancel() {
    co_await engine::While([this] { return _currentState == State::Connecting; });
    if (_currentState == State::Searching || _currentState == State::Joining || _currentState == State::LoadingLevel) {
        RequestMatchMakingCancel();
    } else if (_arenaLoadingPopup->Owner().IsActive()) {
        _arenaLoadingPopup->Dismiss();
    }
}

// Covers Connecting and Searching alike, as both use _matchMakingTimeoutTime.
void MultiplayerArenaInteractor::OnJoinTimeout() {
    Log("OnJoinTimeout");
    const auto manager = Manager();
    Analytics::PvpAnalytics::PvpMatchMakingError(manager ? manager->Player().Id() : std::string(), "timeout_ludra");
    ShowConnectionError();
    ResetStates();
}

void MultiplayerArenaInteractor::OnCancelTimeout() {
    Log("OnCancelTimeout");
    _arenaLoadingPopup->Close(CloseResult::Error, "cancel_timeout");
    ResetStates();
}

void MultiplayerArenaInteractor::OnLevelLoadTimeout() {
    Log("OnLevelLoadTimeout");
    if (_networkController) {
        _networkController->OnMatchReadyReceived.Remove(this, &MultiplayerArenaInteractor::OnMatchReadyServerResponse);
    }
    ShowConnectionError();
    _arenaLoadingPopup->Close(CloseResult::Error, "load_level_timeout");
    ResetStates();
}

void MultiplayerArenaInteractor::ForceReset() {
    UnregisterMatchMakerEvents();
    ResetStates();
    ShowConnectionError();
}

// Meant to run repeatedly: each pass looks at the escape key, then at the deadline that belongs to
// the current state. Every timeout handler ends in ResetStates, so the state becomes Idle and a
// deadline fires once.
void MultiplayerArenaInteractor::UpdateMatchStart() {
    if (engine::Input::WentUp(engine::Key::Escape) && IsInCancelableState()) {
        OnCancelMatchMakingRequest();
    }
    switch (_currentState) {
        case State::Connecting:
        case State::Searching:
            CheckTimeout(_matchMakingTimeoutTime, [this] { OnJoinTimeout(); });
            break;
        case State::Cancelling:
            CheckTimeout(_cancelMatchMakingTimeoutTime, [this] { OnCancelTimeout(); });
            break;
        case State::LoadingLevel:
            CheckTimeout(_matchMakingTimeoutTime, [this] { OnLevelLoadTimeout(); });
            break;
        case State::Idle:
        case State::Joining:
            break;
    }
}

// A deadline equal to the current time counts as reached. So does the initial -1, which is why
// each state with a deadline gets its value in the same call that enters it.
void MultiplayerArenaInteractor::CheckTimeout(float time, const std::function<void()>& onTimeout) {
    if (time <= RealNow()) {
        onTimeout();
    }
}

// The dummy flag and the selected level are set first, so both are in place when StartMatch runs.
void MultiplayerArenaInteractor::SearchOpponentDebug() {
    if (const auto manager = Manager()) {
        manager->UseDummy = true;
    }
    if (_pvpLevelData) {
        App::SetSelectedLevel(_pvpLevelData);
    }
    Game::Multiplayer::ArenaTester::StartMatch(engine::Random::Source().NextBits(), 1);
}

void MultiplayerArenaInteractor::FillMatchmakingWithBots() {
    Game::Multiplayer::MatchMakingArenaTester::Instance()->RegisterTestPlayersInMatchMaking();
}

void MultiplayerArenaInteractor::CancelMatchmakingBots() {
    // As many as there can be: all of them.
    Game::Multiplayer::MatchMakingArenaTester::Instance()->MakeBotsGiveupMatchMaking(1000);
}

// Leaving the app cancels a search only while connecting or queued; once a match is found it goes
// on. The flag is set before the call because the cancel reads it.
void MultiplayerArenaInteractor::OnPause(bool paused) {
    if (paused && _arenaLoadingPopup->Owner().IsActive() && IsInCancelableState()) {
        _hasMinimized = true;
        OnCancelMatchMakingRequest();
    }
}

void MultiplayerArenaInteractor::RegisterBuyEnergy() {
    if (const engine::Ref<MultiplayerBuyEnergy> popup = _pvpWindow->BuyEnergyPopup()) {
        popup->WillDismiss.Add(this, &MultiplayerArenaInteractor::BuyEnergyViewOnWillDismiss);
    }
}

// Undoes StartMission's changes to the popup: the ordinary title returns and the handler goes, so
// later purchases made outside a start do not launch a match.
void MultiplayerArenaInteractor::UnregisterBuyEnergy() {
    if (const engine::Ref<MultiplayerBuyEnergy> popup = _pvpWindow->BuyEnergyPopup()) {
        popup->SetTitle(widgets::Localization::Get(_buyEnergyMessageKey));
        popup->WillDismiss.Remove(this, &MultiplayerArenaInteractor::BuyEnergyViewOnWillDismiss);
    }
}

// Starts the match if the popup asks for it and the energy now covers the cost. Testing the same
// cost as StartMission means that call goes on to TryStartMission and does not reopen the popup
// that is closing.
void MultiplayerArenaInteractor::BuyEnergyViewOnWillDismiss(Window& /*window*/) {
    const engine::Ref<MultiplayerBuyEnergy> popup = _pvpWindow->BuyEnergyPopup();
    const auto manager = Manager();
    const int cost = _pvpLevelData ? _pvpLevelData->EnergyCost() : 1;
    if (popup && popup->ShouldAutoStartMission() && manager && manager->Energy() >= cost) {
        StartMission();
    }
    UnregisterBuyEnergy();
}

// Picks the title from the current energy: 0 gives the shortage text, 1 or more the ordinary
// purchase text. Without a popup or a manager the title stays as it is.
void MultiplayerArenaInteractor::OnScreenChanged(Screen& /*screen*/) {
    const engine::Ref<MultiplayerBuyEnergy> popup = _pvpWindow->BuyEnergyPopup();
    const auto manager = Manager();
    if (popup && manager) {
        popup->SetTitle(widgets::Localization::Get(manager->Energy() > 0 ? _buyEnergyMessageKey : _notEnoughEnergyKey));
    }
}

}  // namespace quorrel::Menu
