/*
 * Eases a mission for a player who keeps failing it, by destroying an object at its start or by
 * slowing the walker, flier or killer on it at its creation. Both components read the level's
 * recent failures once, and do nothing without a current level and a selected weapon that is good
 * enough for it.
 */
#include "game/campaign/retry_aids.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/mission/props/fly_path.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/behaviours/follow_path.h"
#include "game/world/people/killers/killer.h"

namespace quorrel {
namespace {

const engine::Registered<HideOnRetry, DecelerateOnRetry> registered;

/// With too weak a weapon, upgrades are the answer, and the mission is not eased.
bool HasWeaponFor(const LevelData* level) {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return level && weapon && level->IsWeaponEnough(weapon->UpgradedParams());
}

bool MayBeSlowed(const LevelData& level) {
    // The timing of these missions is their whole point.
    constexpr std::array ExemptCodes{"Brief", "Helicopter", "TimeCrisis", "ConcealedWeapon1"};
    // A level without a region gets -1 and is never slowed.
    const int city = level.Region() ? level.Region()->Number() : -1;
    return (city == 0 || city == 3) && std::ranges::none_of(ExemptCodes, [&](const char* code) {
               // A code that merely contains one of these is exempt too.
               return level.MissionCode().find(code) != std::string::npos;
           });
}

}  // namespace

void HideOnRetry::Describe(engine::Type<HideOnRetry>& type) {
    type.Field("retriesToHide", &HideOnRetry::_retriesToHide);
}

void HideOnRetry::OnStart() {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    // At the default of 0 the object goes even on a first attempt.
    if (HasWeaponFor(level) && level->NumberOfRecentFails() >= _retriesToHide) {
        engine::Destroy(&Owner());
    }
}

void DecelerateOnRetry::Describe(engine::Type<DecelerateOnRetry>& type) {
    type.Field("factor", &DecelerateOnRetry::_factor);
    type.Field("maxRetries", &DecelerateOnRetry::_maxRetries);
    type.Field("additiveTimeToKillPlayer", &DecelerateOnRetry::_additiveTimeToKillPlayer);
}

void DecelerateOnRetry::OnCreate() {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    // HasWeaponFor is false for a null level, so it must stay ahead of MayBeSlowed, which
    // dereferences it.
    if (!Edition::Current().dynamicDifficultyEnabled || !HasWeaponFor(level) || !MayBeSlowed(*level)) {
        return;
    }
    const auto retries = static_cast<float>(std::min(level->NumberOfRecentFails(), _maxRetries));
    // The factor compounds: 0.9 with 7 failures, capped at 5, gives about 0.59 of the speed.
    // Without failures it is 1 and changes nothing.
    const float slowing = std::pow(_factor, retries);
    if (const auto walker = Get<Person::FollowPath>()) {
        walker->SetSpeed(walker->MoveSpeed() * slowing);
    }
    if (const auto flier = Get<Mission::FlyPath>()) {
        flier->SetSpeed(flier->MoveSpeed() * slowing);
    }
    if (const auto killer = Get<Person::Killer>()) {
        killer->SlowDown(slowing);
        // The delay grows linearly instead: 3 failures at 2.5 seconds add 7.5.
        killer->SetKillPlayerDelay(killer->KillPlayerDelay() + _additiveTimeToKillPlayer * retries);
    }
}

}  // namespace quorrel
