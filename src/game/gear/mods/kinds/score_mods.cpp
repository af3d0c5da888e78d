/*
 * Runs the mods that pay extra points or raise the score cap in a tournament level, and registers
 * them with the engine. An in-level routine waits a frame, checks that the level and the mod are
 * still running, and only then adds its handlers or sets the cap; the finalizer undoes this. Hits
 * and headshots arrive as events, and their bonus goes to the tournament controller and the mod's
 * feedback. The stats for the level must be calculated before a mod starts, since the awards read
 * the stored numbers.
 */
#include "game/gear/mods/kinds/score_mods.h"

#include "engine/base/format.h"
#include "engine/base/scalar.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/kill_bar.h"
#include "game/tournament/tournament_content.h"
#include "game/tournament/tournament_in_game_controller.h"
#include "game/world/effects/explosion.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<FrenzyMod> frenzy;
const engine::Registered<MoreSkullCoinsMod> moreSkullCoins;
const engine::Registered<SkullHeadshotMod> skullHeadshot;
const engine::Registered<ExtraDamageMod> extraDamage;

/// How long the kill bar's coin of a bonus waits.
constexpr float CoinDelay = 0.75f;  // seconds

}  // namespace

void LevelPointsModData::CalcSpecificModStats(int level) {
    // The level itself is the award's size: level 4 stores 4.
    _levelPoints = level;
    SetDurationForLevel(level);
}

std::string LevelPointsModData::GetModDescription() const {
    return engine::Format(Description(), _levelPoints);
}

engine::Routine FrenzyMod::ModInLevelAction() {
    // Cleared before the wait, so a stop during that frame finds nothing to undo; the check after
    // the wait then sees that the mod no longer runs.
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<CharacterShooter> shooter = LevelShooter();
    if (!InTournamentLevel() || !IsExecutingInLevel() || !shooter) {
        co_return;
    }
    // Removed before being added, so that a repeated start on the same shooter leaves one handler
    // and a hit counts once.
    shooter->ShotMiss.Remove(this, &FrenzyMod::ResetFrenzy);
    shooter->ShotHit.Remove(this, &FrenzyMod::CheckFrenzy);
    shooter->ShotMiss.Add(this, &FrenzyMod::ResetFrenzy);
    shooter->ShotHit.Add(this, &FrenzyMod::CheckFrenzy);
    _frenzyCounter = 0;
    _wasFrenzyHit = false;
    _hasInitialized = true;
}

void FrenzyMod::FinalizeInLevelAction() {
    // False while the routine still waits or after it gave up early; no handler was added then.
    if (!_hasInitialized) {
        return;
    }
    if (const engine::Ref<CharacterShooter> shooter = LevelShooter()) {
        shooter->ShotMiss.Remove(this, &FrenzyMod::ResetFrenzy);
        shooter->ShotHit.Remove(this, &FrenzyMod::CheckFrenzy);
    }
    _hasInitialized = false;
    _frenzyCounter = 0;
    _wasFrenzyHit = false;
}

void FrenzyMod::CheckFrenzy(const Hits& hits) {
    if (hits.empty()) {
        return;
    }
    // Only the first hit decides, so a shot through several targets moves the series by one step
    // at the most.
    const HitInfo& first = hits.front();
    const Hitable* hitable = first.hitable.Pointer();
    const Explosion* blast = hitable ? hitable->Owner().Get<Explosion>().Pointer() : nullptr;
    // A killed person, a destroyed target that carries a reward, or a blast that killed someone
    // qualifies. A hit that is none of these pays nothing but does not break the series.
    const bool qualifies = (first.person && first.killed) ||
                           (hitable && hitable->Owner().Get<TournamentTargetReward>() && hitable->Destroyed()) ||
                           (blast && blast->KilledPerson());
    if (qualifies) {
        FrenzyHit();
    }
}

void FrenzyMod::FrenzyHit() {
    // The award is paid before the counter rises, so the first hit pays nothing. At level 3 a
    // series pays 0, 1, 2, 3 and then 3 for each further hit, as the clamp holds the counter
    // there.
    if (_frenzyCounter > 0) {
        if (const engine::Ref<TournamentInGameController> tournament = TournamentInGameController::Instance()) {
            tournament->Scored(_frenzyCounter, CoinDelay, true);
        }
        _wasFrenzyHit = true;
        DismissGameUIFeedback(false);
        ShowGameUIFeedback(true);
    }
    _frenzyCounter = std::clamp(_frenzyCounter + 1, 0, LevelPoints());
}

void FrenzyMod::ResetFrenzy(const engine::Vector3& /*impact*/) {
    _frenzyCounter = 0;
    // The change of feedback follows only a series that has paid a bonus; a miss after a single
    // hit just clears the counter.
    if (_wasFrenzyHit) {
        _wasFrenzyHit = false;
        DismissGameUIFeedback(false);
        ShowGameUIFeedback(false);
    }
}

engine::Routine MoreSkullCoinsMod::ModInLevelAction() {
    _hasInitialized = false;
    co_await engine::NextFrame();
    const engine::Ref<TournamentInGameController> tournament = TournamentInGameController::Instance();
    const engine::Ref<TournamentRepetitionLevelData> level =
        LevelController::Data() ? LevelController::Data().As<TournamentRepetitionLevelData>() : nullptr;
    if (!InTournamentLevel() || !IsExecutingInLevel() || !tournament || !level) {
        co_return;
    }
    const TournamentDifficultyData* difficulty = level->GetDifficulty(level->CurrentMissionInfo());
    if (!difficulty) {
        co_return;
    }
    // The bonus is set and switched on before the kill bar is set up, because the bar takes its
    // target from the tournament controller.
    tournament->SetCapBonus(CapBonus(difficulty->TargetScore()));
    tournament->SetUseCapBonus(true);
    if (const engine::Ref<GameScreen::HUD> hud = LevelController::Instance()->HUD(); hud && hud->KillBar()) {
        hud->KillBar()->Setup(tournament->TargetPoints());
    }
    _hasInitialized = true;
}

void MoreSkullCoinsMod::FinalizeInLevelAction() {
    // The flag is read and cleared in one step, so a second call leaves the cap alone.
    if (std::exchange(_hasInitialized, false)) {
        if (const engine::Ref<TournamentInGameController> tournament = TournamentInGameController::Instance()) {
            tournament->SetUseCapBonus(false);
        }
    }
}

int MoreSkullCoinsMod::CapBonus(int targetScore) const {
    return engine::RoundToInt(static_cast<float>(targetScore) * _pointMult);
}

void MoreSkullCoinsMod::CalcSpecificModStats(int level) {
    // Level 3 gives 0.065 + 3 * 0.0367 = 0.1751, rounded to 0.18: a target score of 1000 raises
    // the cap by 180, and the description gets 18.
    _pointMult = LevelStat(0.065f, 0.0367f, level, 2);
    SetDurationForLevel(level);
}

std::string MoreSkullCoinsMod::GetModDescription() const {
    return engine::Format(Description(), _pointMult * 100);
}

engine::Routine SkullHeadshotMod::ModInLevelAction() {
    co_await engine::NextFrame();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!InTournamentLevel() || !IsExecutingInLevel()) {
        co_return;
    }
    // InTournamentLevel() has established that the level controller exists, so it is used here
    // without a check of its own.
    level->HeadshotScored.Remove(this, &SkullHeadshotMod::GainPoints);
    level->HeadshotScored.Add(this, &SkullHeadshotMod::GainPoints);
}

void SkullHeadshotMod::FinalizeInLevelAction() {
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->HeadshotScored.Remove(this, &SkullHeadshotMod::GainPoints);
    }
}

void SkullHeadshotMod::GainPoints() {
    if (const engine::Ref<TournamentInGameController> tournament = TournamentInGameController::Instance()) {
        // There is no series to build up here: at level 4 each headshot pays 4 points, the first
        // one included.
        tournament->Scored(LevelPoints(), CoinDelay, true);
    }
    ShowGameUIFeedback(true);
}

void ExtraDamageMod::CalcSpecificModStats(int level) {
    SetDurationForLevel(level);
}

std::string ExtraDamageMod::GetModDescription() const {
    return Description();
}

}  // namespace quorrel::Player::Mods
