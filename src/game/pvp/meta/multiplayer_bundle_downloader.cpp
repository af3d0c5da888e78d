#include "game/pvp/meta/multiplayer_bundle_downloader.h"

#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"

namespace quorrel::Game::Multiplayer {

MultiplayerBundleDownloader::MultiplayerBundleDownloader(Bundles& bundles, engine::Ref<SceneryData> scenery)
    : _group(bundles, [&bundles, scenery] {
          if (!bundles.ManifestReady()) {
              return BundleGroup{};
          }
          // Opponents come dressed, so a match needs the gear's bundle as much as its scenes.
          BundleGroup group = scenery ? bundles.GetPvpBundles(*scenery) : BundleGroup{};
          const BundleGroup gear = bundles.GetEquipmentBundle();
          group.insert(group.end(), gear.begin(), gear.end());
          return group;
      }) {}

}  // namespace quorrel::Game::Multiplayer
