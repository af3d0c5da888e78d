/*
 * Ties a person placed in a mission to his entry on the most-wanted list. The id is resolved on
 * first use and the result is shared: creation uses it to decide whether he stays, the prefab to
 * give his look, and his death to report back to the target and the level.
 */
#include "game/campaign/wanted/wanted_person.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"

namespace quorrel::Wanted {
namespace {

const engine::Registered<WantedPerson> registered;

}  // namespace

void WantedPerson::Describe(engine::Type<WantedPerson>& type) {
    type.Base<quorrel::Person::Person>();
    type.Field("wantedDataId", &WantedPerson::_wantedDataId).Required();
}

engine::Ref<WantedTargetData> WantedPerson::WantedData() {
    if (!_wantedDataRef) {
        // A failed lookup is not remembered, so a later call tries again.
        if (const engine::Ref<WantedControl> control = App::WantedControl()) {
            _wantedDataRef = control->FindTargetByID(_wantedDataId);
        }
    }
    return _wantedDataRef;
}

void WantedPerson::PreAwake() {
    const engine::Ref<WantedTargetData> target = WantedData();
    // The target is tested before it is read. With a chance of 0.25, a draw of 0.2 keeps him and
    // 0.3 removes him.
    const bool shows =
        App::MostWantedEnabled() && target && !target->Eliminated() && engine::Random::Value() <= target->ShowChance();
    if (!shows) {
        engine::Destroy(&Owner());
    }
}

WantedPerson::Template WantedPerson::GetPrefab() {
    const engine::Ref<WantedTargetData> target = WantedData();
    return target ? target->CharacterPrefab() : nullptr;
}

void WantedPerson::Kill(bool headshot) {
    // A second death would announce him twice.
    if (const engine::Ref<WantedTargetData> target = WantedData(); target && IsAlive()) {
        target->Eliminate();
        if (const engine::Ref<LevelController> level = LevelController::Instance()) {
            level->WantedEliminated(*target);
        }
    }
    // Runs whether or not a target was found, and after the IsAlive test, which needs his state
    // from before this death.
    quorrel::Person::Person::Kill(headshot);
}

}  // namespace quorrel::Wanted
