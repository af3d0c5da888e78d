/*
 * Ties the equipped mods to the course of a tournament level. On creation it subscribes to the
 * level controller and initialises the owned mods; state changes then start and stop the equipped
 * ones, and the level's end removes the handlers. Disabling the component stops whatever has not
 * been stopped by then.
 */
#include "game/gear/mods/mod_control.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<ModControl> registered;

}  // namespace

void ModControl::Describe(engine::Type<ModControl>& type) {
    // After the level controller, which it asks for the level.
    type.CreationOrder(1);
}

void ModControl::OnCreate() {
    _haveModsStarted = false;
    const engine::Ref<LevelController> level = LevelController::Instance();
    const engine::Ref<ModManager> manager = App::ModManager();
    if (!App::AllowMods() || !InTournamentLevel() || !manager) {
        // Leaves before subscribing and with both flags false, so OnDisable has nothing to stop.
        engine::Destroy(this);
        return;
    }
    level->StateChanged.Add(this, &ModControl::OnStateChanged);
    level->LevelEnded.Add(this, &ModControl::OnLevelEnded);
    _hasSubscribed = true;
    const std::vector<engine::Ref<ModItem>> owned = manager->OwnedMods();
    for (const engine::Ref<ModItem>& item : owned) {
        item->Init();
    }
    // True as soon as a mod is owned, even before an action starts, so OnDisable also covers a
    // level that is left early.
    _haveModsStarted = !owned.empty();
}

void ModControl::OnStateChanged(LevelController::LevelState previous) {
    using State = LevelController::LevelState;
    const engine::Ref<ModManager> manager = App::ModManager();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!manager || !level) {
        return;
    }
    const State now = level->State();
    if (now == State::KillCam || now == State::Ended) {
        StopEquipped();
    }
    // Only the step from briefing to sniping starts mods; a return to sniping from another state
    // does not revive stopped ones.
    if (previous == State::Briefing && now == State::Sniping) {
        for (const engine::Ref<ModItem>& item : manager->EquippedMods()) {
            if (!item->ModInfo()->IsExecutingInLevel()) {
                item->Execute(*this);
            }
        }
    }
}

void ModControl::OnLevelEnded() {
    if (!_hasSubscribed) {
        return;
    }
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->StateChanged.Remove(this, &ModControl::OnStateChanged);
        level->LevelEnded.Remove(this, &ModControl::OnLevelEnded);
    }
    _hasSubscribed = false;
}

void ModControl::OnDisable() {
    // StopEquipped clears the flag, so mods already stopped at the kill cam or the end are not
    // stopped again here.
    if (_haveModsStarted && App::ModManager()) {
        StopEquipped();
    }
}

void ModControl::StopEquipped() {
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        for (const engine::Ref<ModItem>& item : manager->EquippedMods()) {
            item->Stop();
        }
    }
    _haveModsStarted = false;
}

}  // namespace quorrel::Player::Mods
