/*
 * Ties a city's scene to an asset whose name carries its index, and asks the bundles whether that
 * scene is cached.
 */
#include "game/campaign/scenery_data.h"

#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"

namespace quorrel {
namespace {

const engine::Registered<SceneryData> registered;

constexpr std::string_view NameMark = "Scenery";

}  // namespace

void SceneryData::Describe(engine::Type<SceneryData>& type) {
    type.Base<DataAsset>();
    type.Field("sceneName", &SceneryData::_sceneName).Required();
}

void SceneryData::Validate() const {
    if (Name().find(NameMark) == std::string::npos) {
        throw engine::Error("SceneryData {} should contain Scenery in its name!", Name());
    }
}

bool SceneryData::IsCached() const {
    return App::Bundles()->IsSceneryCached(_sceneName);
}

std::string SceneryData::GetSceneryIndex() const {
    // "Scenery02" gives "02", and a name that ends in the mark gives an empty string. Validate
    // guarantees the mark, without which npos + 7 would wrap to 6.
    return Name().substr(Name().rfind(NameMark) + NameMark.size());
}

}  // namespace quorrel
