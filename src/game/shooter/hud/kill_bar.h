#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace widgets {
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class SkullCoin;
}

namespace quorrel::GameScreen {

/// The score bar of a tournament level. Each score sends a coin to the bar, and the fill follows when it has arrived.
/// The fill never moves back, and a hidden bar takes no scores.
class KillBar : public engine::Component {
public:
    static void Describe(engine::Type<KillBar>& type);

    void Setup(int maxShots);
    /// With no delay, coins that are reported together leave one after another.
    void UpdateProgress(int currentShots, int maxShots, float delay);
    /// Shows the last score without waiting for its coin.
    void OnGamePaused();

private:
    void OnStart() override;
    void OnFocus(bool focused) override;
    void HandleEvent(const EventManager::Event& event);
    void OnCoinDestroyed(const engine::Vector3& position);
    engine::Routine SendCoin(int currentShots, int maxShots, float delay);
    void ShowScore(int score, int goal);

    engine::Ref<widgets::Label> _labelCaption;
    engine::Ref<widgets::Sprite> _progressBar;
    engine::Ref<engine::SceneObject> _coinOrigin;
    engine::Ref<engine::SceneObject> _coinTarget;
    engine::Ref<SkullCoin> _coinTemplate;
    engine::Ref<engine::SceneObject> _flashOrigin;
    engine::Ref<engine::SceneObject> _flashTarget;
    float _coinsDelay = 0.25f;  // seconds

    std::vector<engine::Ref<engine::SceneObject>> _instantiatedCoins;
    bool _canCreateCoin = true;
    int _playerScore = 0;
    int _maxScore = 0;
    int _coinCount = 0;  // under way
};

}  // namespace quorrel::GameScreen
