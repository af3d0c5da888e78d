#include <algorithm>

#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"

namespace quorrel {

BundleGroup Bundles::GetTournamentBundles(const SceneryData& scenery) {
    return Remembered("Tournament" + scenery.Name(), [&] {
        Names names = GetSceneryBundlesNames(scenery.SceneName());
        names.push_back("TournamentScenes" + scenery.GetSceneryIndex());
        return names;
    });
}

}  // namespace quorrel
