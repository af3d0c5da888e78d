/*
 * Joins the bundle names of the PvP scenery with the PvpScenes bundle into one remembered group.
 */
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"

namespace quorrel {

BundleGroup Bundles::GetPvpBundles(const SceneryData& scenery) {
    return Remembered("Pvp", [&] {
        Names names = GetSceneryBundlesNames(scenery.SceneName());
        names.push_back("PvpScenes");
        return names;
    });
}

}  // namespace quorrel
