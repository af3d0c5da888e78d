/*
 * Holds the pause window, the briefing and the indicator layer of a one-opponent match. The pause
 * window decides nothing itself: it turns the player's choice into the events `OnQuit` and
 * `OnResume`, for whoever listens. The briefing starts in its waiting state and is switched once
 * to the opponent's details by `StartCountdown`. The indicator layer acts only at creation.
 */
#include "game/pvp/match/screens/older_screens.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/pvp/match/hud/gear_hit_indicator.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel::GameScreen {

namespace {

const engine::Registered<MultiplayerPauseScreen> registeredPause;

}  // namespace

void MultiplayerPauseScreen::Describe(engine::Type<MultiplayerPauseScreen>& type) {
    type.Base<Menu::Window>();
    type.Field("buttonGiveUp", &MultiplayerPauseScreen::_buttonGiveUp);
    type.Method("OnGiveUp", &MultiplayerPauseScreen::OnGiveUp);
    type.Method("Close", &MultiplayerPauseScreen::Close);
}

// Raises the event and leaves the window as it is; closing it is up to the listener or a separate
// `Close`.
void MultiplayerPauseScreen::OnGiveUp() {
    OnQuit();
}

// Whatever dismisses the window raises `OnResume`, after the base window has done its own part.
void MultiplayerPauseScreen::OnWillDismiss() {
    Window::OnWillDismiss();
    OnResume();
}

void MultiplayerPauseScreen::Close() {
    Owner().SetActive(false);
}

}  // namespace quorrel::GameScreen

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<MultiplayerBriefing> registeredBriefing;
const engine::Registered<MpInGameUIContainer> registeredContainer;

// Accepts null, so an indicator that a scene leaves out needs no check by the caller.
void Hide(engine::SceneObject* object) {
    if (object != nullptr) {
        object->SetActive(false);
    }
}

}  // namespace

void MultiplayerBriefing::Describe(engine::Type<MultiplayerBriefing>& type) {
    type.Base<GameScreen::Briefing>();
    // All five are required because the methods below use them unchecked.
    type.Field("labelOpponentName", &MultiplayerBriefing::_labelOpponentName).Required();
    type.Field("labelOpponentRanking", &MultiplayerBriefing::_labelOpponentRanking).Required();
    type.Field("labelCountdownValue", &MultiplayerBriefing::_labelCountdownValue).Required();
    type.Field("opponentInfoParent", &MultiplayerBriefing::_opponentInfoParent).Required();
    type.Field("waitingInfoParent", &MultiplayerBriefing::_waitingInfoParent).Required();
}

void MultiplayerBriefing::OnCreate() {
    _opponentInfoParent->SetActive(false);
    _waitingInfoParent->SetActive(true);
}

void MultiplayerBriefing::SetOpponentName(const std::string& name) {
    _labelOpponentName->SetText(name);
}

void MultiplayerBriefing::SetOpponentRanking(int ranking) {
    _labelOpponentRanking->SetText(ranking < 1 ? "-" : engine::Format("{0:N0}", ranking));
}

void MultiplayerBriefing::SetCountdown(int seconds) {
    _labelCountdownValue->SetText(std::to_string(std::max(0, seconds)));
}

// The texts are filled before their parent is shown, so no stale name appears. The number of
// seconds is not touched here; it comes through `SetCountdown`.
void MultiplayerBriefing::StartCountdown(const std::string& name, int ranking) {
    SetOpponentName(name);
    SetOpponentRanking(ranking);
    _opponentInfoParent->SetActive(true);
    _waitingInfoParent->SetActive(false);
}

void MpInGameUIContainer::Describe(engine::Type<MpInGameUIContainer>& type) {
    type.Field("shootingIndicator", &MpInGameUIContainer::_shootingIndicator);
    type.Field("distanceIndicator", &MpInGameUIContainer::_distanceIndicator);
    type.Field("connectionIndicator", &MpInGameUIContainer::_connectionIndicator);
    type.Field("gearHitIndicator", &MpInGameUIContainer::_gearHitIndicator);
    type.Field("damageIndicator", &MpInGameUIContainer::_damageIndicator);
}

void MpInGameUIContainer::OnCreate() {
    Hide(_shootingIndicator.Pointer());
    // `Owner()` is reached through the reference, so a missing indicator must become null before
    // that. The gear hit and damage indicators are not hidden here.
    Hide(_distanceIndicator ? &_distanceIndicator->Owner() : nullptr);
    Hide(_connectionIndicator ? &_connectionIndicator->Owner() : nullptr);
}

}  // namespace quorrel::Game::Multiplayer
