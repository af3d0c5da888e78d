// The end of a match: its result, its rewards and its end screen, once.

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/screens/arena_briefing.h"
#include "game/pvp/match/screens/arena_disconnect_ui.h"
#include "game/pvp/match/screens/arena_end_screen_subscription.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/services/analytics/offer_events.h"
#include "game/services/analytics/pvp_events.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

namespace {

constexpr int SubscriberRewardMultiplier = 2;

}  // namespace

void ArenaLevelController::Fail(const std::string& failMessage, bool isCheat) {
    if (std::exchange(_failed, true)) {
        return;
    }
    SetFail(failMessage, isCheat);
    // The question whether to leave has nothing left to ask: the match is over under it.
    if (const engine::Ref<Menu::ArenaDisconnectUI> popup =
            Screens() ? Screens()->GetPopup<Menu::ArenaDisconnectUI>() : nullptr;
        popup && popup->Owner().IsActive()) {
        popup->Dismiss(true);
    }
    ShowGameOver();
    OnFail(failMessage);
    _endMatchTime = engine::Time::Game();
    _pay = MatchPay();
    if (!_playerQuit) {
        // Kept before the place goes out, so that a game stopped before its result comes back still pays the match,
        // and no more than a match of its players can; a simulated one's with its id, as the next start sends its
        // report again.
        User::ArenaReport report{.place = GetPlayerPosition(), .players = static_cast<int>(ArenaPlayersArray().size())};
        if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
            pvp && !pvp->IsArenaOnlineEnabled()) {
            report.matchId = pvp->MatchId;
        }
        App::User()->SetPendingArenaPay(_pay.tokens, _pay.rank, std::move(report));
        App::SaveGame();
    }
    _endMatchTimeoutRoutine = Start([this]() -> engine::Routine {
        co_await engine::RealSeconds(_timeoutTime);
        co_await ShowFailScreen();
    });
    _ingameController->EndMatch(GetPlayerPosition(), _playerQuit);
}

void ArenaLevelController::OnLocalPlayerNoTargetsLeft() {
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager(); pvp && _localPlayer) {
        Analytics::PvpAnalytics::ArenaNoTargetsLeft(pvp->MatchId, pvp->Player().Id(), *_localPlayer,
                                                    _arenaPlayersInstances);
    }
    Fail("", false);
}

void ArenaLevelController::FailOnPlayerQuit() {
    // A match that has ended has its result on the way or in: giving it up now would send nothing and change nothing.
    if (_failed) {
        return;
    }
    // Before the start there is nothing to give up: the player leaves the wait for the server, and the arena.
    if (_ingameController->CurrentState() == ArenaIngameController::State::WaitingReady ||
        _ingameController->CurrentState() == ArenaIngameController::State::WaitingLevelLoaded) {
        engine::Log::Info("[ArenaLevelController]Left before the start");
        _ingameController->OnPlayerQuit();
        _ingameController->SetCurrentState(ArenaIngameController::State::Ended);
        OnQuitLevel();
        return;
    }
    _ingameController->OnPlayerQuit();
    _playerQuit = true;
    Fail("Player quit", false);
}

void ArenaLevelController::QuitOnCriticalError(const std::string& key) {
    _errorOcurred = true;
    // A match that ends in an error is not paid, as before its result could be awaited.
    if (!_paid) {
        App::User()->SetPendingArenaPay(0, 0);
        App::SaveGame();
    }
    if (const engine::Ref<ArenaBriefing> briefing = MissionBriefing()) {
        Screens()->ShowScreen<ArenaBriefing>();
        briefing->ShowConnectionError(key, [this] { OnQuitLevel(); });
    }
}

void ArenaLevelController::StopResultWait() {
    _endMatchTimeoutRoutine.Stop();
}

void ArenaLevelController::OnMatchResultReceived(const Game::Multiplayer::MatchEndResult& result) {
    StopResultWait();
    if (!_failed) {
        Fail("", false);
        // The report of that end must not answer for this result as well.
        StopResultWait();
    }
    _matchResult = result.rank;
    _playerScoreDelta = result.scoreDelta;
    // The ranking has counted the match by now: its pay is kept before anything waits, so that a game stopped on
    // the way to the end screen loses none of it.
    PayMatch();
    Start(ShowFailScreen());
}

int ArenaLevelController::GetPlayerPosition() const {
    const std::vector<IArenaPlayer*>& order = _ingameController->GetPlayersByScore();
    for (int place = 0; place < static_cast<int>(order.size()); ++place) {
        if (order[place]->IsLocal()) {
            return place + 1;
        }
    }
    return -1;
}

engine::Ref<GameScreen::ArenaEndScreen> ArenaLevelController::GetEndGameScreen(bool hasVideo) const {
    if (Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled()) {
        return hasVideo ? _endGameScreenSubscriptionVideo : _endGameScreenSubscription;
    }
    return _endGameScreenNormal;
}

void ArenaLevelController::UpdateEndResult(int delta) {
    if (_currenEndGameScreen && delta != _currenEndGameScreen->CurrentDelta()) {
        _currenEndGameScreen->SetScore(delta, true);
    }
}

ArenaLevelController::Standing ArenaLevelController::LocalStanding() const {
    Standing standing;
    if (_localPlayer == nullptr) {
        return standing;
    }
    const int own = _localPlayer->ScoreInfo().Score();
    for (const auto& [id, participant] : _arenaPlayersInstances) {
        if (participant == _localPlayer) {
            continue;
        }
        const int other = participant->ScoreInfo().Score();
        standing.beatSomebody |= other < own;
        standing.sharedPlace |= other == own;
    }
    return standing;
}

int ArenaLevelController::MatchScore() const {
    return _localPlayer != nullptr ? std::max(0, _localPlayer->ScoreInfo().Score()) : 0;
}

ArenaLevelController::Pay ArenaLevelController::MatchPay() const {
    if (_playerQuit) {
        return {};
    }
    const int matchScore = MatchScore();
    // A pass holder is paid twice the tokens, as the pass's end screen shows.
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> pass =
        App::MultiplayerSubscriptionInteractor();
    const int multiplier = pass && pass->IsSubscriber() ? SubscriberRewardMultiplier : 1;
    return {multiplier * (_baseMissionReward + matchScore), _baseMissionReward + matchScore};
}

void ArenaLevelController::PayMatch() {
    if (std::exchange(_paid, true)) {
        return;
    }
    User::Profile& profile = *App::User();
    profile.SetPVPCurrency(profile.PVPCurrency() + _pay.tokens);
    if (const engine::Ref<PvpLevelData> pvpLevel = Data().As<PvpLevelData>()) {
        pvpLevel->SetRecentRewards(_pay.tokens);
    }
    profile.RankData()->SetAmount(profile.RankData()->Amount() + _pay.rank);
    profile.SetPendingArenaPay(0, 0);
    App::SaveGame();
}

engine::Routine ArenaLevelController::ShowFailScreen() {
    // The result and the wait for it may both get here: the end is paid and shown once.
    if (std::exchange(_endShown, true)) {
        co_return;
    }
    if (_errorOcurred) {
        OnQuitLevel();
        co_return;
    }
    const double waited = engine::Time::Game() - _endMatchTime;
    if (const double left = FailDelayTime() - waited; left > 0) {
        co_await engine::RealSeconds(static_cast<float>(left));
    }
    PayMatch();
    const int matchScore = MatchScore();
    GameScreen::ArenaEndScreen* screen = _currenEndGameScreen.Pointer();
    if (screen != nullptr) {
        // What the ranking gained, which the result socket's answer has credited: a loss is never taken off.
        screen->ShowLoading(false);
        screen->SetScore(std::max(0, _playerScoreDelta), false);
        screen->SetCurrentDelta(_playerScoreDelta);
        screen->SetGivenUp(_playerQuit);
        const Standing standing = LocalStanding();
        screen->SetStanding(standing.beatSomebody, standing.sharedPlace);
        screen->Setup(_matchResult, static_cast<int>(ArenaPlayersArray().size()), _playerQuit ? 0 : _baseMissionReward,
                      matchScore, screen->CurrentDelta(), _shouldPresentVideo);
    }
    if (screen != nullptr) {
        Screens()->ShowScreen(screen->Owner());
    }
    LevelEnded();
    ShowArenaWeaponOffer();
    App::SaveGame();
}

void ArenaLevelController::ShowArenaWeaponOffer() {
    const engine::Ref<Offers> offers = App::Offers();
    if (!offers || !offers->PvpWeaponOffer().CanShowOffer() || !Screens() || !Screens()->Popups()) {
        return;
    }
    // The selector's popup is looked for first, so that a level without it spends no offer.
    const engine::Ref<Menu::OneTimeOfferSelector> selector = Screens()->Popups()->Get<Menu::OneTimeOfferSelector>();
    const engine::Ref<Menu::OneTimeOfferPopup> popup = selector ? selector->Popup() : nullptr;
    if (!popup) {
        return;
    }
    const engine::Ref<WeaponData> weapon = offers->PvpWeaponOffer().WeaponOneTimeOffer();
    if (!weapon) {
        return;
    }
    popup->SetInfo(*weapon, offers->PvpWeaponOffer().DiscountBeforeOffer());
    Analytics::LogOfferPrint(weapon.Pointer(), Analytics::WeaponOfferSource::PvpOffer);
    popup->Show();
}

}  // namespace quorrel
