/*
 * Takes health from the run's VIP, either in single blows or on every frame for as long as
 * damagers are listed. `Init` makes the VIP known and waits for the mission's start, which fetches
 * the health bar; damage before that counts but shows nothing. A `VIPDamager` finds its target
 * through `Current`, and leaves the list in `OnKill`.
 */
#include "game/world/vip.h"

#include "engine/scene/type.h"
#include "game/core/per_run.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "widgets/sprite.h"

namespace quorrel {
namespace {

const engine::Registered<VIP, VIPDamager> registered;

constexpr float BarFollowRate = 2;  // a second

struct CurrentVip {
    engine::Ref<VIP> vip;
};

}  // namespace

void VIP::Describe(engine::Type<VIP>& type) {
    type.Field("damagePerPersonMultiplier", &VIP::_damagePerPersonMultiplier);
    type.Field("onKilled", &VIP::_onKilled);
    type.Field("blinkInterval", &VIP::_blinkInterval);
    type.Field("totalBlinks", &VIP::_totalBlinks);
    type.Field("cooldownBlinkPeriod", &VIP::_cooldownBlinkPeriod);
    type.Field("blinkingBarColor", &VIP::_blinkingBarColor);
}

engine::Ref<VIP> VIP::Current() {
    return PerRun<CurrentVip>().vip;
}

void VIP::Init() {
    // A later call on another VIP takes this one's place.
    PerRun<CurrentVip>().vip = this;
    _dotDamages.clear();
    EventManager::Instance()->NotifEvent.Add(this, &VIP::OnGameNotification);
}

void VIP::OnGameNotification(const EventManager::Event& event) {
    if (!IsActiveAndEnabled() || event.eventType != EventManager::EventType::MissionStart) {
        return;
    }
    const GameScreen::HUD& hud = *LevelController::Instance()->HUD();
    _healthUI = hud.VIPHealth();
    _healthUI->SetFillAmount(1);
    // Read before the first blink, which can't start without `_healthUI`. Each blink puts this
    // colour back.
    _originalBarColor = _healthUI->Color();
    hud.VIPHealthGroup()->SetActive(true);
}

void VIP::TakeDamage(VIPDamager* damager) {
    if (!damager) {
        engine::Log::Error("Trying to damage a VIP without the VIPDamager component");
    } else if (damager->AtOnce()) {
        DoInstantDamage(damager->Damage());
    } else {
        AddDotDamage(*damager);
    }
}

void VIP::DoInstantDamage(float damage) {
    _health -= damage;
    StartBlinking();
    CheckDead();
}

void VIP::AddDotDamage(VIPDamager& damager) {
    // Keeps a damager in the list once however often it strikes, since the length of the list sets
    // the damage.
    RemoveDotDamageobject(damager);
    _dotDamages.emplace_back(&damager);
}

void VIP::RemoveDotDamageobject(VIPDamager& damager) {
    // Erasing one that isn't listed does nothing, so `OnKill` needn't ask which kind of damager it
    // is.
    std::erase(_dotDamages, &damager);
}

void VIP::OnUpdate() {
    const float delta = engine::Time::Delta();
    if (!_dotDamages.empty()) {
        // The curve gives the damage of the whole group: if it reads 6 at three attackers, they
        // take 6 a second together, not 18. Their own `Damage` plays no part.
        _health -= delta * _damagePerPersonMultiplier.Evaluate(static_cast<float>(_dotDamages.size()));
        StartBlinking();
    }
    if (_healthUI && LevelController::Instance()->State() == LevelController::LevelState::Sniping) {
        // Closes a share of the gap on each frame rather than jumping. With a delta of 0.05 that
        // is a tenth, so a full bar at half health goes to 0.95 first.
        _healthUI->SetFillAmount(engine::Lerp(_healthUI->FillAmount(), _health / FullHealth, BarFollowRate * delta));
    }
    CheckDead();
}

void VIP::CheckDead() {
    if (_health <= 0) {
        _onKilled.PerformAction(&Owner());
    }
}

void VIP::StartBlinking() {
    // The routine counts as running through its cooldown as well, so steady damage can't start a
    // second one that fights over the colour.
    if (_healthUI && !_blinking.IsRunning()) {
        _blinking = Start(Blink());
    }
}

// Ends on the original colour. Three blinks at an interval of 0.1 and a cooldown of 0.5 take 0.6 +
// 0.5 = 1.1 seconds.
engine::Routine VIP::Blink() {
    for (int blink = 0; blink < _totalBlinks; ++blink) {
        for (const engine::Color color : {_blinkingBarColor, _originalBarColor}) {
            _healthUI->SetColor(color);
            co_await engine::Seconds(_blinkInterval);
        }
    }
    co_await engine::Seconds(_cooldownBlinkPeriod);
}

void VIPDamager::Describe(engine::Type<VIPDamager>& type) {
    type.Field("damage", &VIPDamager::_damage);
    type.Field("atOnce", &VIPDamager::_atOnce);
    type.Method("DamageVip", &VIPDamager::DamageVip);
    type.Method("OnKill", &VIPDamager::OnKill);
}

void VIPDamager::DamageVip() {
    if (VIP* vip = VIP::Current()) {
        vip->TakeDamage(this);
    }
}

void VIPDamager::OnKill() {
    if (VIP* vip = VIP::Current()) {
        vip->RemoveDotDamageobject(*this);
    }
}

}  // namespace quorrel
