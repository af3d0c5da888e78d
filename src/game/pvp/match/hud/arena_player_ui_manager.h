#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace widgets {
class Widget;
class ProgressBar;
}  // namespace widgets

namespace quorrel {

class ArenaCharacterShooter;

/// Shows the local player's health in the arena: the bar follows the health smoothly and blinks on every hit, the
/// screen flashes red and fades back, and at health 0 the death screen comes up and the player's controls are blocked
/// until the respawn. Sits on the local player's object beside its `ArenaCharacterShooter`; the level controller gives
/// it the widgets of the arena's interface layer.
class ArenaPlayerUIManager : public engine::Component {
public:
    static void Describe(engine::Type<ArenaPlayerUIManager>& type);

    /// The distance tracker, hidden at death, may be none.
    void Init(engine::Ref<widgets::ProgressBar> healthBar, engine::Ref<engine::SceneObject> deathScreen,
              engine::Ref<widgets::Widget> damageFade, engine::Ref<engine::SceneObject> distanceTracker = nullptr);
    /// At spawn: full health, and the shooter's health changes followed.
    void SetInfo();
    void TakeDamage(double previousHealth, double currentHealth);
    void Die();
    /// At a respawn while the level is in play.
    void Reset();

    bool IsDead() const { return _isDead; }
    bool IsBlinking() const { return _isBlinking; }

private:
    void OnUpdate() override;
    void OnDestroy() override;
    engine::Routine Blink();
    void Block(bool block) const;

    engine::Ref<widgets::ProgressBar> _healthUI;
    engine::Ref<widgets::Widget> _damageFade;
    engine::Ref<engine::SceneObject> _deadScreen;
    engine::Ref<engine::SceneObject> _distanceTracker;
    engine::Color _originalBarColor = engine::Colors::White;
    engine::Color _blinkingBarColor = engine::Colors::White;
    bool _isBlinking = false;
    double _maxHealth = 1;
    double _currentHealth = 1;
    bool _isDead = false;
    float _blinkInterval = 0.08f;       // seconds, half a blink
    int _totalBlinks = 3;               // a hit
    float _cooldownBlinkPeriod = 0.3f;  // seconds after a sequence
    float _damageFadeSpeed = 1.5f;      // tint alpha a second
    engine::Ref<ArenaCharacterShooter> _character;
};

}  // namespace quorrel
