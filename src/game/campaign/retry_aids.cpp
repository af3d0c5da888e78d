#include "game/campaign/retry_aids.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<HideOnRetry> registered;

/// With too weak a weapon, upgrades are the answer, and the mission is not eased.
bool HasWeaponFor(const LevelData* level) {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return level && weapon && level->IsWeaponEnough(weapon->UpgradedParams());
}

}  // namespace

void HideOnRetry::Describe(engine::Type<HideOnRetry>& type) {
    type.Field("retriesToHide", &HideOnRetry::_retriesToHide);
}

void HideOnRetry::OnStart() {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    if (HasWeaponFor(level) && level->NumberOfRecentFails() >= _retriesToHide) {
        engine::Destroy(&Owner());
    }
}

}  // namespace quorrel
