/*
 * Keeps the local player's health bar, damage flash and death screen in step with the character's
 * health. Init hands over the widgets and SetInfo, which must follow it, prepares them and
 * subscribes to the character's health changes. From then on TakeDamage stores the new health and
 * starts the effects, while OnUpdate moves the bar towards that value frame by frame. Death blocks
 * the level's input through Block, and Reset lifts the block when the player comes back.
 */
#include "game/pvp/match/hud/arena_player_ui_manager.h"

#include "engine/base/scalar.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/widget.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaPlayerUIManager> registered;

constexpr float FollowRate = 2;  // of the gap a second
constexpr float VanishRate = 4;  // of the alpha a second
// The bar nears zero without quite reaching it, so anything up to this value counts as empty. From
// full, that takes about two seconds.
constexpr float EmptyBarValue = 0.02f;

}  // namespace

void ArenaPlayerUIManager::Describe(engine::Type<ArenaPlayerUIManager>& type) {
    type.Field("blinkingBarColor", &ArenaPlayerUIManager::_blinkingBarColor);
    type.Field("blinkInterval", &ArenaPlayerUIManager::_blinkInterval);
    type.Field("totalBlinks", &ArenaPlayerUIManager::_totalBlinks);
    type.Field("cooldownBlinkPeriod", &ArenaPlayerUIManager::_cooldownBlinkPeriod);
    type.Field("damageFadeSpeed", &ArenaPlayerUIManager::_damageFadeSpeed);
}

// Only stores the references; any may be empty, as the other methods test each before use.
void ArenaPlayerUIManager::Init(engine::Ref<widgets::ProgressBar> healthBar,
                                engine::Ref<engine::SceneObject> deathScreen, engine::Ref<widgets::Widget> damageFade,
                                engine::Ref<engine::SceneObject> distanceTracker) {
    _healthUI = std::move(healthBar);
    _distanceTracker = std::move(distanceTracker);
    _deadScreen = std::move(deathScreen);
    _damageFade = std::move(damageFade);
}

void ArenaPlayerUIManager::SetInfo() {
    if (_healthUI) {
        _healthUI->SetValue(1);
        if (const engine::Ref<widgets::Widget>& bar = _healthUI->Foreground()) {
            // Remembered as the colour that Blink puts back after each flash.
            _originalBarColor = bar->Color();
        }
    }
    if (_deadScreen) {
        _deadScreen->SetActive(false);
    }
    if (_damageFade) {
        _damageFade->Owner().SetActive(true);
        _damageFade->SetAlpha(0);
    }
    // Drops the earlier subscription first, so calling SetInfo again does not make TakeDamage run
    // twice per change, or leave a former character calling this object.
    if (_character) {
        _character->OnHealthChanged().RemoveAll(this);
    }
    _character = Get<ArenaCharacterShooter>();
    if (_character) {
        _maxHealth = _character->MaxHealth();
        _currentHealth = _maxHealth;
        _character->OnHealthChanged().Add(this, &ArenaPlayerUIManager::TakeDamage);
    }
}

// The first argument is ignored; the second is the health after the change. A fatal change brings
// up the death screen instead of the damage flash.
void ArenaPlayerUIManager::TakeDamage(double, double currentHealth) {
    _currentHealth = currentHealth;
    Start(Blink());
    if (currentHealth <= 0) {
        Die();
    } else if (_damageFade) {
        _damageFade->SetAlpha(1);
    }
}

void ArenaPlayerUIManager::Die() {
    _isDead = true;
    if (_deadScreen) {
        _deadScreen->SetActive(true);
    }
    if (_distanceTracker) {
        _distanceTracker->SetActive(false);
    }
    Block(true);
}

// Does nothing unless the level is in its Sniping state, so a late call cannot lift input blocks
// set for another reason, such as the end of the match.
void ArenaPlayerUIManager::Reset() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    if (_healthUI) {
        _healthUI->Owner().SetActive(true);
        _healthUI->SetValue(1);
        if (const engine::Ref<widgets::Widget> widget = _healthUI->Get<widgets::Widget>()) {
            // OnUpdate fades the bar out after a death, so its alpha has to be restored.
            widget->SetAlpha(1);
        }
    }
    // Without this, OnUpdate would pull the refilled bar back down towards the health at death.
    _currentHealth = _maxHealth;
    if (_deadScreen) {
        _deadScreen->SetActive(false);
    }
    Block(false);
    if (_damageFade) {
        _damageFade->SetAlpha(0);
    }
    _isDead = false;
}

// Switches the five blocks together, so Die and Reset cannot leave them half set; without a level
// it does nothing.
void ArenaPlayerUIManager::Block(bool block) const {
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->BlockShoot(block);
        level->BlockAim(block);
        level->BlockZoom(block);
        level->BlockReload(block);
        level->BlockInput(block);
    }
}

void ArenaPlayerUIManager::OnUpdate() {
    if (!_healthUI) {
        return;
    }
    const float delta = engine::Time::Delta();
    // Health 30 of 100 gives 0.3. A maximum of zero gives an empty bar instead of a division by
    // zero.
    const float target = _maxHealth > 0 ? static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth) : 0.0f;
    _healthUI->SetValue(engine::Lerp(_healthUI->Value(), target, FollowRate * delta));
    if (const engine::Ref<widgets::Widget> widget = _healthUI->Get<widgets::Widget>()) {
        // The bar vanishes only when it has run down and the player is dead, so the drain stays
        // visible first; in any other case it is fully opaque.
        widget->SetAlpha(_healthUI->Value() <= EmptyBarValue && _isDead
                             ? engine::Lerp(widget->Alpha(), 0.0f, VanishRate * delta)
                             : 1.0f);
    }
    if (_damageFade) {
        // Falls at a steady rate, unlike the bar: from 1, a speed of 2 would clear the flash in
        // half a second.
        _damageFade->SetAlpha(_damageFade->Alpha() - delta * _damageFadeSpeed);
    }
}

// One run at a time: changes that arrive during the flashes or the cooldown start no second run,
// which would fight over the bar's colour. Three blinks at an interval of 0.1 with a cooldown of
// 0.5 hold the flag for 1.1 seconds.
engine::Routine ArenaPlayerUIManager::Blink() {
    if (_isBlinking) {
        co_return;
    }
    _isBlinking = true;
    // Taken once, so each flash and its restoring step act on the same widget across the waits.
    const engine::Ref<widgets::Widget> bar = _healthUI ? _healthUI->Foreground() : nullptr;
    for (int blink = 0; blink < _totalBlinks; ++blink) {
        if (bar) {
            bar->SetColor(_blinkingBarColor);
        }
        co_await engine::Seconds(_blinkInterval);
        if (bar) {
            bar->SetColor(_originalBarColor);
        }
        co_await engine::Seconds(_blinkInterval);
    }
    co_await engine::Seconds(_cooldownBlinkPeriod);
    _isBlinking = false;
}

// The character may outlive this component, so the handler bound to it has to be removed.
void ArenaPlayerUIManager::OnDestroy() {
    if (_character) {
        _character->OnHealthChanged().RemoveAll(this);
    }
}

}  // namespace quorrel
