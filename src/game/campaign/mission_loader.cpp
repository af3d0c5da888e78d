#include "game/campaign/mission_loader.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/world/quality/quality.h"

namespace quorrel {

const engine::Registered<MissionLoader> registered;

void MissionLoader::Describe(engine::Type<MissionLoader>& type) {
    type.Field("detailSceneName", &MissionLoader::_detailSceneName).Required();
}

void MissionLoader::OnStart() {
    // Both are asked for at once, and load in this order, so that the fade-in finds no gap between them.
    if (App::Quality()->LoadCityDetails()) {
        App::LoadSceneAdditiveAsync(_detailSceneName);
    }
    if (const engine::Ref<LevelData> level = App::CurrentLevel()) {
        App::LoadSceneAdditiveAsync(level->SceneName());
    }
}

}  // namespace quorrel
