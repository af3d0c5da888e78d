/*
 * Swaps the model's parts with the weapon's state: the loaded bow and the bolt show from the start
 * and after a reload, the unloaded bow from the moment of firing.
 */
#include "game/shooter/firearms/weapon_crossbow.h"

#include "engine/scene/type.h"

namespace quorrel::Player {
namespace {

const engine::Registered<WeaponCrossbow> registered;

}  // namespace

void WeaponCrossbow::Describe(engine::Type<WeaponCrossbow>& type) {
    type.Base<Weapon>();
    type.Field("bowLoaded", &WeaponCrossbow::_bowLoaded).Required();
    type.Field("bowUnloaded", &WeaponCrossbow::_bowUnloaded).Required();
    type.Field("bolt", &WeaponCrossbow::_bolt).Required();
}

void WeaponCrossbow::OnStart() {
    Weapon::OnStart();
    ShowLoaded(true);
}

// Returns the base's routine without being one, so the swap happens at the call itself.
engine::Routine WeaponCrossbow::FireInternal() {
    ShowLoaded(false);
    return Weapon::FireInternal();
}

void WeaponCrossbow::ShowLoaded(bool loaded) {
    _bowLoaded->SetActive(loaded);
    _bolt->SetActive(loaded);
    _bowUnloaded->SetActive(!loaded);
}

}  // namespace quorrel::Player
