#include "game/gear/mods/kinds/score_mods.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/effects/explosion.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<FrenzyMod> frenzy;
const engine::Registered<MoreSkullCoinsMod> moreSkullCoins;
const engine::Registered<SkullHeadshotMod> skullHeadshot;
const engine::Registered<ExtraDamageMod> extraDamage;

engine::Ref<CharacterShooter> Shooter() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level ? level->Player() : nullptr;
}

}  // namespace

engine::Routine FrenzyMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<CharacterShooter> shooter = Shooter();
    if (!InTournamentLevel() || !IsExecutingInLevel() || !shooter) {
        co_return;
    }
    shooter->ShotMiss.Remove(this, &FrenzyMod::ResetFrenzy);
    shooter->ShotHit.Remove(this, &FrenzyMod::CheckFrenzy);
    shooter->ShotMiss.Add(this, &FrenzyMod::ResetFrenzy);
    shooter->ShotHit.Add(this, &FrenzyMod::CheckFrenzy);
    _frenzyCounter = 0;
    _wasFrenzyHit = false;
    _hasInitialized = true;
}

void FrenzyMod::FinalizeInLevelAction() {
    if (!_hasInitialized) {
        return;
    }
    if (const engine::Ref<CharacterShooter> shooter = Shooter()) {
        shooter->ShotMiss.Remove(this, &FrenzyMod::ResetFrenzy);
        shooter->ShotHit.Remove(this, &FrenzyMod::CheckFrenzy);
    }
    _hasInitialized = false;
    _frenzyCounter = 0;
    _wasFrenzyHit = false;
}

void FrenzyMod::CalcSpecificModStats(int level) {
    _frenzyCap = level;
    SetDurationForLevel(level);
}

std::string FrenzyMod::GetModDescription() const {
    return engine::Format(Description(), _frenzyCap);
}

void FrenzyMod::CheckFrenzy(const Hits& hits) {
    if (hits.empty()) {
        return;
    }
    const HitInfo& first = hits.front();
    // A tournament target that is destroyed also qualifies; those targets come with the tournament levels.
    const bool qualifies =
        (first.person && first.killed) || (first.hitable && first.hitable->Owner().Get<Explosion>() &&
                                           first.hitable->Owner().Get<Explosion>()->KilledPerson());
    if (qualifies) {
        FrenzyHit();
    }
}

void FrenzyMod::FrenzyHit() {
    if (_frenzyCounter > 0) {
        // The points go to the tournament's score, which comes with the tournament levels.
        _wasFrenzyHit = true;
        DismissGameUIFeedback(false);
        ShowGameUIFeedback(true);
    }
    _frenzyCounter = std::clamp(_frenzyCounter + 1, 0, _frenzyCap);
}

void FrenzyMod::ResetFrenzy(const engine::Vector3& /*impact*/) {
    _frenzyCounter = 0;
    if (_wasFrenzyHit) {
        _wasFrenzyHit = false;
        DismissGameUIFeedback(false);
        ShowGameUIFeedback(false);
    }
}

void MoreSkullCoinsMod::CalcSpecificModStats(int level) {
    _pointMult = LevelStat(0.065f, 0.0367f, level, 2);
    SetDurationForLevel(level);
}

std::string MoreSkullCoinsMod::GetModDescription() const {
    return engine::Format(Description(), _pointMult * 100);
}

void SkullHeadshotMod::CalcSpecificModStats(int level) {
    _pointAward = level;
    SetDurationForLevel(level);
}

std::string SkullHeadshotMod::GetModDescription() const {
    return engine::Format(Description(), _pointAward);
}

void ExtraDamageMod::CalcSpecificModStats(int level) {
    SetDurationForLevel(level);
}

std::string ExtraDamageMod::GetModDescription() const {
    return Description();
}

}  // namespace quorrel::Player::Mods
