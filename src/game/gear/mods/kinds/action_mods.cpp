/*
 * Runs the mods that act by chance during a level. Each ModInLevelAction waits a frame, then
 * subscribes to events, loops while the mod is executing, or does both; the handlers call Roll and
 * leave flags or list entries for the loop or for outside callers. CalcSpecificModStats has to run
 * first, as the success rate starts at zero. Where FinalizeInLevelAction is overridden here,
 * _hasInitialized tells it whether a start was completed and needs undoing; slow motion cleans up
 * after its own loop instead.
 */
#include "game/gear/mods/kinds/action_mods.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/game_time.h"
#include "game/core/utils/scene_objects.h"
#include "game/gear/mods/mod_manager.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/tournament/tournament_content.h"
#include "game/world/effects/explosion.h"
#include "game/world/people/person.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<BodyBlowMod> bodyBlow;
const engine::Registered<FreezeShotMod> freezeShot;
const engine::Registered<GoldHeadshotMod> goldHeadshot;
const engine::Registered<InstantReloadMod> instantReload;
const engine::Registered<SlowMotionMod> slowMotion;

/// The longest real step that slow motion counts, so that a stall does not use it up.
constexpr float MaxSlowMotionStep = 0.02f;  // seconds

/// The renderers of the person's own body, on the layer "People": what freezes, and nothing that others share.
std::vector<engine::Ref<engine::Renderer>> FrozenRenderers(const Person::Person& person) {
    // All renderers below the person are gathered first and then filtered, so an effect hung under
    // the person on another layer keeps its look.
    std::vector<engine::Ref<engine::Renderer>> renderers = person.Owner().GetAllInChildren<engine::Renderer>();
    std::erase_if(renderers, [people = engine::Layers::Named("People")](const engine::Ref<engine::Renderer>& renderer) {
        return renderer->Owner().Layer() != people;
    });
    return renderers;
}

// The fraction is clamped, so a long step lands on the target value and does not shoot past it.
float Lerp(float from, float to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace

bool ChanceModData::Roll() const {
    return engine::Random::Value() <= _successRate;
}

void ChanceModData::CalcSpecificModStats(int level) {
    // The blast's 0.18 and 0.021 give 0.201 at level 1, kept as 0.20, and 0.60 at level 20.
    _successRate = LevelStat(_rateBase, _ratePerLevel, level, 2);
}

std::string ChanceModData::GetModDescription() const {
    return engine::Format(Description(), _successRate * 100);
}

// What makes a target a bomb is the Explosion it carries; its reward type is not asked.
bool ChanceModData::Checkforbomber(const engine::SceneObject& target) {
    return static_cast<bool>(target.Get<Explosion>());
}

bool ChanceModData::CheckforTournamentTarget(const engine::SceneObject& target) {
    return target.Get<TournamentTargetReward>() && !Checkforbomber(target);
}

void BodyBlowMod::Describe(engine::Type<BodyBlowMod>& type) {
    // ChanceModData describes no fields, so the base named here is the class above it; the two
    // rate numbers come from the constructor.
    type.Base<UpgradableModData>();
    type.Field("explosionGroundTemplate", &BodyBlowMod::_explosionGroundTemplate).Required();
    type.Field("explosionAirTemplate", &BodyBlowMod::_explosionAirTemplate).Required();
}

engine::Routine BodyBlowMod::ModInLevelAction() {
    // Cleared before the first wait, so that a finalize during that frame finds nothing to undo.
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<CharacterShooter> shooter = LevelShooter();
    if (!InTournamentLevel() || !IsExecutingInLevel() || !shooter) {
        co_return;
    }
    // Removing first keeps a repeated start from subscribing twice, which would give one shot two
    // rolls.
    shooter->ShotHit.Remove(this, &BodyBlowMod::RollExplosionChance);
    shooter->ShotHit.Add(this, &BodyBlowMod::RollExplosionChance);
    _mustExplode = false;
    _curExplosion = nullptr;
    _hasInitialized = true;
    // A roll won by the shot that brings the kill cam still blows; only what it shows waits for the kill cam's end.
    while (IsExecutingInLevel() || (_mustExplode && !_curExplosion)) {
        if (_mustExplode && !_curExplosion) {
            if (!_targetHit) {
                engine::Log::Error("BodyBlowMod: Tried to explode but _targetHit is null!");
                co_return;
            }
            // Explode reads the reward component without a check of its own, so a target that no
            // longer has one is dropped here.
            if (!_targetHit->Get<TournamentTargetReward>()) {
                _mustExplode = false;
            } else {
                Explode(*_targetHit);
                // The wait lets a kill cam brought on by the same shot begin before InKillCam is
                // asked.
                co_await engine::NextFrame();
                if (InKillCam()) {
                    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
                        events->NotifEvent.Remove(this, &BodyBlowMod::WaitKillCam);
                        events->NotifEvent.Add(this, &BodyBlowMod::WaitKillCam);
                    }
                    // From here WaitKillCam finishes the job in place of this loop, which is why
                    // the blast and its target are kept in fields.
                    co_return;
                }
                DoExplosionFeedback();
                continue;
            }
        }
        co_await engine::NextFrame();
    }
}

// Needs a target that carries TournamentTargetReward. A jetpack man gets the air blast and other
// targets the ground one. If the created object has no Explosion, the pending flag is dropped.
void BodyBlowMod::Explode(const engine::SceneObject& target) {
    const bool flies = target.Get<TournamentTargetReward>()->TargetType() == TournamentTargetType::JetpackMan;
    const engine::Ref<engine::SceneObject> blast =
        engine::Instantiate(flies ? _explosionAirTemplate : _explosionGroundTemplate, {.position = target.Position()});
    _curExplosion = blast->Get<Explosion>();
    if (_curExplosion) {
        _curExplosion->Explode();
    } else {
        _mustExplode = false;
    }
}

void BodyBlowMod::FinalizeInLevelAction() {
    // Reading and clearing the flag in one step makes a second call do nothing.
    if (!std::exchange(_hasInitialized, false) || !LevelController::Instance()) {
        return;
    }
    if (const engine::Ref<CharacterShooter> shooter = LevelShooter()) {
        shooter->ShotHit.Remove(this, &BodyBlowMod::RollExplosionChance);
    }
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.Remove(this, &BodyBlowMod::WaitKillCam);
    }
}

// Looks only at the first hit of a shot. A shot that meets no fitting target also cancels a win
// that has not blown yet. A survivor, or a blast already pending, changes nothing and costs no new
// roll.
void BodyBlowMod::RollExplosionChance(const Hits& hits) {
    const Person::Person* person = hits.empty() ? nullptr : hits.front().person.Pointer();
    if (!person || !CheckforTournamentTarget(person->Owner())) {
        _mustExplode = false;
        return;
    }
    if (person->IsAlive() || _mustExplode) {
        return;
    }
    if (Roll()) {
        _targetHit = &person->Owner();
        _mustExplode = true;
    }
}

void BodyBlowMod::WaitKillCam(const EventManager::Event& event) {
    if (event.eventType == EventManager::EventType::KillCamEnded) {
        if (const engine::Ref<EventManager> events = EventManager::Instance()) {
            // The handler takes itself off before the feedback, so one kill cam's end shows it
            // once.
            events->NotifEvent.Remove(this, &BodyBlowMod::WaitKillCam);
        }
        DoExplosionFeedback();
    }
}

// Reached from the loop or from WaitKillCam. The notice is shown in either case, while the blast's
// own feedback needs both the blast and the target to be there still. Clearing the two fields at
// the end lets the next kill roll again.
void BodyBlowMod::DoExplosionFeedback() {
    ShowGameUIFeedback(true);
    if (_curExplosion && _targetHit) {
        _curExplosion->DoFeedback(_targetHit);
    }
    _curExplosion = nullptr;
    _mustExplode = false;
}

void FreezeShotMod::Describe(engine::Type<FreezeShotMod>& type) {
    type.Base<UpgradableModData>();
    type.Field("freezeTiming", &FreezeShotMod::_freezeTiming);
    type.Field("freezeTintColor", &FreezeShotMod::_freezeTintColor);
    type.Field("freezeShader", &FreezeShotMod::_freezeShader).Required();
    type.Field("freezeEffectTemplate", &FreezeShotMod::_freezeEffectTemplate).Required();
}

// This loop only ages and stiffens people. They enter the list through ApplyFreeze, which runs as
// a routine of its own on the mod manager.
engine::Routine FreezeShotMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    if (!InTournamentLevel() || !IsExecutingInLevel()) {
        co_return;
    }
    _frozenTargets.clear();
    _hasInitialized = true;
    while (IsExecutingInLevel()) {
        if (_frozenTargets.empty()) {
            co_await engine::NextFrame();
        }
        // Walks a copy, because entries are erased from the real list on the way. The age tested
        // below comes from the copy, but Stiffen must be given the real entry: advancing the copy
        // would leave the stored time at 0 for good.
        for (auto& [person, info] : std::vector(_frozenTargets)) {
            const auto entry = std::ranges::find(_frozenTargets, person, [](const auto& pair) { return pair.first; });
            // With an end of 1 second, a time of 1.0 still gets a step and 1.02 is dropped.
            if (!person || info.CurTime > info.EndTime) {
                _frozenTargets.erase(entry);
            } else {
                Stiffen(*person, entry->second);
            }
        }
        co_await engine::NextFrame();
    }
}

void FreezeShotMod::Stiffen(Person::Person& person, FreezeInfo& info) const {
    // An end of 0 counts as complete, which avoids a division by zero: the first step then stops
    // the animation and tints in full.
    const float t = info.EndTime > 0 ? info.CurTime / info.EndTime : 1;
    // The fraction is taken before the time moves on, so with a positive end the first step has t
    // at 0 and changes nothing visible.
    info.CurTime += engine::Time::Delta();
    if (const engine::Ref<engine::Animator> animator = person.PersonAnimator()) {
        // Multiplies the speed that earlier steps have already lowered, so the slowing compounds:
        // from 1, steps at t of 0.25 and 0.5 leave 0.75 and then 0.375.
        animator->SetSpeed(animator->Speed() * (1 - t));
    }
    for (const engine::Ref<engine::Renderer>& renderer : FrozenRenderers(person)) {
        for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
            if (material && material->HasProperty(engine::Material::MainColorName)) {
                // The tint runs at double pace: t of 0.25 mixes in half of it, and from 0.5 on the
                // colour is set in full. The material is changed in place, which relies on
                // ApplyFreeze having asked for this person's own copies beforehand.
                material->SetColor(engine::Lerp(material->Color(), _freezeTintColor, std::min(2 * t, 1.0f)));
            }
        }
    }
}

void FreezeShotMod::FinalizeInLevelAction() {
    if (std::exchange(_hasInitialized, false)) {
        _frozenTargets.clear();
    }
}

// The roll comes last, so a person who cannot freeze costs no draw. The answer is given at once
// and the look follows a frame later; without a mod manager the answer is still yes, but no look
// is started.
bool FreezeShotMod::RollFreezeChance(Person::Person& person) {
    if (InKillCam() || !CheckforTournamentTarget(person.Owner()) || !Roll()) {
        return false;
    }
    ShowGameUIFeedback(true);
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->Start(ApplyFreeze(&person));
    }
    return true;
}

engine::Routine FreezeShotMod::ApplyFreeze(engine::Ref<Person::Person> person) {
    co_await engine::NextFrame();
    // A frame has passed since the roll, so the person and the kill cam are both checked again.
    if (!person || InKillCam()) {
        co_return;
    }
    for (const engine::Ref<engine::Renderer>& renderer : FrozenRenderers(*person)) {
        // Its own copies, so that the look stays on this person.
        for (const engine::Ref<engine::Material>& material : renderer->OwnMaterials()) {
            material->SetShader(_freezeShader);
        }
    }
    const engine::Ref<engine::SceneObject> effect =
        engine::Instantiate(_freezeEffectTemplate, {.parent = &person->Owner()});
    VantorUtils::ResetLocal(*effect);
    // Listed last, once the shader and the effect are in place, because the loop starts stiffening
    // whoever it finds in the list.
    _frozenTargets.emplace_back(person, FreezeInfo{.CurTime = 0, .EndTime = _freezeTiming});
}

engine::Routine GoldHeadshotMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!InTournamentLevel() || !IsExecutingInLevel()) {
        co_return;
    }
    level->HeadshotScored.Remove(this, &GoldHeadshotMod::RollRewardChance);
    // A second subscription would pay twice for one headshot, hence the removal before it.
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
    // Without a profile or a top region the number is 0, so the curve is asked for 1.
    const int region = top ? top->Number() : 0;
    // Grows evenly with the level and along the curve with the region: where the curve gives 4,
    // level 3 pays 3 * 4 * 5 = 60.
    _softCurAmount = level * CalcStat(region + 1, ModStatCurve::PowerOf2) * 5;
    ChanceModData::CalcSpecificModStats(level);
}

std::string GoldHeadshotMod::GetModDescription() const {
    return engine::Format(Description(), SuccessRate() * 100, _softCurAmount);
}

void GoldHeadshotMod::RollRewardChance() {
    if (!Roll()) {
        return;
    }
    if (const engine::Ref<User::Profile> profile = App::User()) {
        profile->SetSoftCurrency(profile->SoftCurrency() + _softCurAmount);
    }
    const engine::Ref<LevelController> level = LevelController::Instance();
    // The currency is paid whatever state the level is in; only the notice is limited to Sniping.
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
    // The two listeners work as a pair: the start of a reload rolls and may set the flag, and its
    // end clears it, so one win serves one reload.
    level->Player()->StartReloading.Add(this, &InstantReloadMod::RollReloadChance);
    level->Player()->EndReloading.Add(this, &InstantReloadMod::ResetReloadChance);
    _hasInitialized = true;
}

void InstantReloadMod::FinalizeInLevelAction() {
    if (_hasInitialized) {
        // The level or its player may be gone by now; the flags below are cleared all the same.
        if (const engine::Ref<LevelController> level = LevelController::Instance(); level && level->Player()) {
            level->Player()->StartReloading.Remove(this, &InstantReloadMod::RollReloadChance);
            level->Player()->EndReloading.Remove(this, &InstantReloadMod::ResetReloadChance);
        }
    }
    _hasInitialized = false;
    _mustInstaReload = false;
}

// A lost roll leaves the flag as it is, since clearing it is the work of ResetReloadChance.
void InstantReloadMod::RollReloadChance() {
    if (Roll()) {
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

// Sets up, loops and cleans up in one routine: once the mod stops executing, the lines after the
// loop take off the listener, the notice and the slowed time.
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
        // Taken from the real clock, because game time is the very thing being slowed.
        const double now = engine::Time::Real();
        // A stall of 2 seconds counts as 0.02, and a negative difference as 0.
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

// The window keeps running while the player does not aim, and lowering the aim restores full speed
// at once, without easing. The win itself is kept, so aiming again before _slowDownTime is up
// slows time once more.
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
        // Each step closes a share of the gap to the slow scale. With the default speed of 6 and a
        // step of 0.02 the share is 0.12: from 1 to 0.916, then to about 0.842, where the notice
        // first appears.
        GameTime::SetTimeScale(Lerp(GameTime::TimeScale(), _slowMotionTimeScale, _slowDownTransSpeed * dt));
        if (GameTime::TimeScale() <= 0.9f && !_isShowingFeedback) {
            ShowGameUIFeedback(true);
            _isShowingFeedback = true;
        }
        return;
    }
    GameTime::SetTimeScale(Lerp(GameTime::TimeScale(), 1, dt * _slowDownReturnSpeed));
    // On the way back the notice goes at 0.8, while time is still easing up to full speed.
    if (GameTime::TimeScale() >= 0.8f && _isShowingFeedback) {
        DismissGameUIFeedback(false);
        _isShowingFeedback = false;
    }
    _timeElapsed = 0;
    // The win is spent here, so only a newly won headshot roll slows time again.
    _mustSlowDown = false;
}

void SlowMotionMod::CalcSpecificModStats(int level) {
    // At level 1 this gives 5.0 seconds and at level 20 it gives 8.0. The base call after it is
    // still needed, as it sets the success rate.
    _slowDownTime = LevelStat(4.85f, 0.1575f, level, 1);
    ChanceModData::CalcSpecificModStats(level);
}

std::string SlowMotionMod::GetModDescription() const {
    return engine::Format(Description(), SuccessRate() * 100, _slowDownTime);
}

void SlowMotionMod::RollSlowdownChance() {
    if (Roll()) {
        _mustSlowDown = true;
        // A win during a slowdown starts the window afresh and does not add to it.
        _timeElapsed = 0;
    }
}

}  // namespace quorrel::Player::Mods
