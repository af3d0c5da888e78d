#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "game/mission/scripting/action.h"

namespace widgets {
class Sprite;
}

namespace quorrel {

class VIPDamager;

/// The one whom the player has to protect. Their health shows on the heads-up display from the mission's start, and
/// `onKilled` runs on every frame on which none is left.
class VIP : public engine::Component {
public:
    static void Describe(engine::Type<VIP>& type);
    /// The last to be initialised, or none.
    static engine::Ref<VIP> Current();

    /// Makes this the level's VIP. Call it before the mission starts.
    void Init();
    float Health() const { return _health; }
    /// None is logged as an error.
    void TakeDamage(VIPDamager* damager);
    void DoInstantDamage(float damage);
    void AddDotDamage(VIPDamager& damager);
    void RemoveDotDamageobject(VIPDamager& damager);

private:
    static constexpr float FullHealth = 100;

    void OnUpdate() override;
    void OnGameNotification(const EventManager::Event& event);
    void CheckDead();
    void StartBlinking();
    engine::Routine Blink();

    engine::Curve _damagePerPersonMultiplier;  // damage a second, by the number of attackers
    Mission::Action _onKilled;
    float _blinkInterval = 0;  // seconds
    int _totalBlinks = 0;
    float _cooldownBlinkPeriod = 0;  // seconds
    engine::Color _blinkingBarColor = engine::Colors::White;

    float _health = FullHealth;
    std::vector<engine::Ref<VIPDamager>> _dotDamages;
    engine::Ref<widgets::Sprite> _healthUI;
    engine::Color _originalBarColor = engine::Colors::White;
    engine::RoutineHandle _blinking;
};

/// Lets a person hurt the VIP: with one blow, or until they are killed.
class VIPDamager : public engine::Component {
public:
    static void Describe(engine::Type<VIPDamager>& type);

    float Damage() const { return _damage; }
    bool AtOnce() const { return _atOnce; }
    /// Does nothing in a level with no VIP.
    void DamageVip();

private:
    void OnKill();

    float _damage = 0;
    bool _atOnce = false;
};

}  // namespace quorrel
