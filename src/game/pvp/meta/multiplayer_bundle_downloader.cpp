#include "game/pvp/meta/multiplayer_bundle_downloader.h"

#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"

namespace quorrel::Game::Multiplayer {

MultiplayerBundleDownloader::MultiplayerBundleDownloader(Bundles& bundles, engine::Ref<SceneryData> scenery)
    : _group(bundles, [&bundles, scenery] {
          return scenery && bundles.ManifestReady() ? bundles.GetPvpBundles(*scenery) : BundleGroup{};
      }) {}

}  // namespace quorrel::Game::Multiplayer
