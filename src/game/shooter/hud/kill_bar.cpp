/*
 * Turns reported scores into flying coins and moves the bar when they land. UpdateProgress starts
 * one SendCoin routine for each accepted score; it waits, flashes the origin, follows the coin
 * until that is destroyed, then flashes the target and calls ShowScore. Pausing or losing focus
 * shows the latest score at once, and a won mission destroys the coins and stops the routines.
 */
#include "game/shooter/hud/kill_bar.h"

#include "engine/scene/type.h"
#include "game/shooter/hud/coins.h"
#include "game/shooter/hud/hud.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/sprite.h"

namespace quorrel::GameScreen {
namespace {

using engine::Ref;

constexpr int MostCoins = 100;

const engine::Registered<KillBar> registered;

/// The flash's own tweener control plays it again from the start.
void Replay(engine::SceneObject& flash) {
    flash.SetActive(false);
    flash.SetActive(true);
}

}  // namespace

void KillBar::Describe(engine::Type<KillBar>& type) {
    type.Field("labelCaption", &KillBar::_labelCaption).Required();
    type.Field("progressBar", &KillBar::_progressBar).Required();
    type.Field("coinOrigin", &KillBar::_coinOrigin).Required();
    type.Field("coinTarget", &KillBar::_coinTarget).Required();
    type.Field("coinTemplate", &KillBar::_coinTemplate).Required();
    type.Field("flashOrigin", &KillBar::_flashOrigin).Required();
    type.Field("flashTarget", &KillBar::_flashTarget).Required();
    type.Field("coinsDelay", &KillBar::_coinsDelay);
}

void KillBar::OnStart() {
    if (const Ref<EventManager> bus = EventManager::Instance()) {
        bus->NotifEvent.Add(this, &KillBar::HandleEvent);
    }
    if (const Ref<HUD> hud = Owner().GetInParents<HUD>()) {
        hud->Paused.Add(this, &KillBar::OnGamePaused);
    }
    SkullCoin::OnDestroyCoin().Add(this, &KillBar::OnCoinDestroyed);
}

void KillBar::Setup(int maxShots) {
    _maxScore = maxShots;
    // Emptied directly, because ShowScore refuses to go back and would reject a score of 0 after
    // an earlier round.
    _progressBar->SetFillAmount(0);
    ShowScore(0, maxShots);
}

void KillBar::UpdateProgress(int currentShots, int maxShots, float delay) {
    if (maxShots == 0 || !IsActiveAndEnabled()) {
        return;
    }
    // Counted before the routine starts, since the count sets its wait: three reports together at
    // 0.25 seconds leave after 0.25, 0.5 and 0.75.
    ++_coinCount;
    _playerScore = currentShots;
    Start(SendCoin(currentShots, maxShots, delay));
}

void KillBar::OnGamePaused() {
    ShowScore(_playerScore, _maxScore);
}

void KillBar::OnFocus(bool focused) {
    if (!focused) {
        OnGamePaused();
    }
}

void KillBar::HandleEvent(const EventManager::Event& event) {
    if (event.eventType != EventManager::EventType::WinMission) {
        return;
    }
    // Scores reported after the win still flash and fill the bar, but make no coin.
    _canCreateCoin = false;
    for (const Ref<engine::SceneObject>& coin : std::exchange(_instantiatedCoins, {})) {
        engine::Destroy(coin);
    }
    StopAllRoutines();
}

void KillBar::OnCoinDestroyed(const engine::Vector3& /*position*/) {
    // The event belongs to the coin class, not to one coin, so the lower bound keeps the count
    // from falling below 0.
    _coinCount = engine::Clamp(_coinCount - 1, 0, MostCoins);
}

engine::Routine KillBar::SendCoin(int currentShots, int maxShots, float delay) {
    co_await engine::Seconds(delay == 0 ? _coinsDelay * static_cast<float>(_coinCount) : delay);
    Replay(*_flashOrigin);
    if (_canCreateCoin) {
        const Ref<SkullCoin> coin = widgets::AddChild(*_coinOrigin, *_coinTemplate);
        coin->SetTarget(_coinTarget);
        _instantiatedCoins.emplace_back(&coin->Owner());
        // The reference turns false when the coin is destroyed, which is the only sign of its
        // arrival.
        while (coin) {
            co_await engine::NextFrame();
        }
    }
    Replay(*_flashTarget);
    std::erase_if(_instantiatedCoins, [](const Ref<engine::SceneObject>& coin) { return !coin; });
    ShowScore(currentShots, maxShots);
}

void KillBar::ShowScore(int score, int goal) {
    const float fill = goal == 0 ? 0 : engine::Clamp01(static_cast<float>(score) / static_cast<float>(goal));
    // Coins may land out of order: 2 of 5 gives 0.4 and is dropped once 3 of 5 has set 0.6. Equal
    // fills pass, so that the caption is written for 0 after Setup.
    if (fill >= _progressBar->FillAmount()) {
        _progressBar->SetFillAmount(fill);
        _labelCaption->SetText(widgets::Localization::Format("MissionTypeNumber", score, goal));
    }
}

}  // namespace quorrel::GameScreen
