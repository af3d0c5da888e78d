/*
 * Writes the current level's EnergyCost as plain digits when its object is enabled; a level that
 * changes while the label stays visible appears at the next enabling.
 */
#include "game/store/energy/level_energy_cost.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<LevelEnergyCost> registered;

}  // namespace

void LevelEnergyCost::Describe(engine::Type<LevelEnergyCost>& /*type*/) {}

void LevelEnergyCost::OnEnable() {
    const engine::Ref<LevelData> level = App::CurrentLevel();
    Get<widgets::Label>()->SetText(level ? std::to_string(level->EnergyCost()) : "");
}

}  // namespace quorrel
