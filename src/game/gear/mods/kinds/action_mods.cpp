#include "game/gear/mods/kinds/action_mods.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<BodyBlowMod> bodyBlow;
const engine::Registered<FreezeShotMod> freezeShot;
const engine::Registered<GoldHeadshotMod> goldHeadshot;
const engine::Registered<InstantReloadMod> instantReload;
const engine::Registered<SlowMotionMod> slowMotion;

/// The longest real step that slow motion counts, so that a stall does not use it up.
constexpr float MaxSlowMotionStep = 0.02f;  // seconds

bool Roll(float rate) {
    return engine::Random::Value() <= rate;
}

/// The chance of the freeze, the short reload and slow motion: 0.30 at level 1, 0.80 at level 20.
float LevelledChance(int level) {
    return ModData::LevelStat(0.2737f, 0.0263f, level, 2);
}

float Lerp(float from, float to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace

void BodyBlowMod::CalcSpecificModStats(int level) {
    _successRate = LevelStat(0.18f, 0.021f, level, 2);
}

std::string BodyBlowMod::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100);
}

void FreezeShotMod::CalcSpecificModStats(int level) {
    _successRate = LevelledChance(level);
}

std::string FreezeShotMod::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100);
}

engine::Routine GoldHeadshotMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!InTournamentLevel() || !IsExecutingInLevel()) {
        co_return;
    }
    level->HeadshotScored.Remove(this, &GoldHeadshotMod::RollRewardChance);
    level->HeadshotScored.Add(this, &GoldHeadshotMod::RollRewardChance);
    _hasInitialized = true;
}

void GoldHeadshotMod::FinalizeInLevelAction() {
    if (_hasInitialized) {
        if (const engine::Ref<LevelController> level = LevelController::Instance()) {
            level->HeadshotScored.Remove(this, &GoldHeadshotMod::RollRewardChance);
        }
    }
    _hasInitialized = false;
}

void GoldHeadshotMod::CalcSpecificModStats(int level) {
    const engine::Ref<User::Profile> profile = App::User();
    const engine::Ref<RegionData> top = profile ? profile->Regions().Top() : nullptr;
    const int region = top ? top->Number() : 0;
    _softCurAmount = level * CalcStat(region + 1, ModStatCurve::PowerOf2) * 5;
    _successRate = 0.3f;
}

std::string GoldHeadshotMod::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100, _softCurAmount);
}

void GoldHeadshotMod::RollRewardChance() {
    if (!Roll(_successRate)) {
        return;
    }
    if (const engine::Ref<User::Profile> profile = App::User()) {
        profile->SetSoftCurrency(profile->SoftCurrency() + _softCurAmount);
    }
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (level && level->State() == LevelController::LevelState::Sniping) {
        ShowGameUIFeedback(true);
    }
}

void InstantReloadMod::Describe(engine::Type<InstantReloadMod>& type) {
    type.Base<UpgradableModData>();
    type.Field("instaReloadTime", &InstantReloadMod::_instaReloadTime);
}

engine::Routine InstantReloadMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!InTournamentLevel() || !IsExecutingInLevel() || !level->Player()) {
        co_return;
    }
    _mustInstaReload = false;
    level->Player()->StartReloading.Add(this, &InstantReloadMod::RollReloadChance);
    level->Player()->EndReloading.Add(this, &InstantReloadMod::ResetReloadChance);
    _hasInitialized = true;
}

void InstantReloadMod::FinalizeInLevelAction() {
    if (_hasInitialized) {
        if (const engine::Ref<LevelController> level = LevelController::Instance(); level && level->Player()) {
            level->Player()->StartReloading.Remove(this, &InstantReloadMod::RollReloadChance);
            level->Player()->EndReloading.Remove(this, &InstantReloadMod::ResetReloadChance);
        }
    }
    _hasInitialized = false;
    _mustInstaReload = false;
}

void InstantReloadMod::CalcSpecificModStats(int level) {
    _successRate = LevelledChance(level);
}

std::string InstantReloadMod::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100);
}

void InstantReloadMod::RollReloadChance() {
    if (Roll(_successRate)) {
        _mustInstaReload = true;
        ShowGameUIFeedback(true);
    }
}

void SlowMotionMod::Describe(engine::Type<SlowMotionMod>& type) {
    type.Base<UpgradableModData>();
    type.Field("slowMotionTimeScale", &SlowMotionMod::_slowMotionTimeScale);
    type.Field("slowDownTransSpeed", &SlowMotionMod::_slowDownTransSpeed);
    type.Field("slowDownReturnSpeed", &SlowMotionMod::_slowDownReturnSpeed);
}

engine::Routine SlowMotionMod::ModInLevelAction() {
    co_await engine::NextFrame();
    double last = engine::Time::Real();
    _mustSlowDown = false;
    _timeElapsed = 0;
    _isShowingFeedback = false;
    const engine::Ref<LevelController> level = LevelController::Instance();
    const engine::Ref<CameraMovement> camera = level && level->Player() ? level->Player()->CameraMovement() : nullptr;
    if (level) {
        level->HeadshotScored.Add(this, &SlowMotionMod::RollSlowdownChance);
    }
    while (IsExecutingInLevel()) {
        co_await engine::EndOfFrame();
        const double now = engine::Time::Real();
        const float dt = std::clamp(static_cast<float>(now - last), 0.0f, MaxSlowMotionStep);
        last = now;
        Step(dt, camera && camera->IsAiming());
    }
    if (const engine::Ref<LevelController> current = LevelController::Instance()) {
        current->HeadshotScored.Remove(this, &SlowMotionMod::RollSlowdownChance);
    }
    DismissGameUIFeedback(false);
    GameTime::SetTimeScale(1);
}

void SlowMotionMod::Step(float dt, bool aiming) {
    _timeElapsed += dt;
    if (!aiming) {
        GameTime::SetTimeScale(1);
        if (_isShowingFeedback) {
            DismissGameUIFeedback(false);
            _isShowingFeedback = false;
        }
        return;
    }
    if (_mustSlowDown && _timeElapsed < _slowDownTime) {
        GameTime::SetTimeScale(Lerp(GameTime::TimeScale(), _slowMotionTimeScale, _slowDownTransSpeed * dt));
        if (GameTime::TimeScale() <= 0.9f && !_isShowingFeedback) {
            ShowGameUIFeedback(true);
            _isShowingFeedback = true;
        }
        return;
    }
    GameTime::SetTimeScale(Lerp(GameTime::TimeScale(), 1, dt * _slowDownReturnSpeed));
    if (GameTime::TimeScale() >= 0.8f && _isShowingFeedback) {
        DismissGameUIFeedback(false);
        _isShowingFeedback = false;
    }
    _timeElapsed = 0;
    _mustSlowDown = false;
}

void SlowMotionMod::CalcSpecificModStats(int level) {
    _slowDownTime = LevelStat(4.85f, 0.1575f, level, 1);
    _successRate = LevelledChance(level);
}

std::string SlowMotionMod::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100, _slowDownTime);
}

void SlowMotionMod::RollSlowdownChance() {
    if (Roll(_successRate)) {
        _mustSlowDown = true;
        _timeElapsed = 0;
    }
}

}  // namespace quorrel::Player::Mods
