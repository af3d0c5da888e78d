#pragma once

#include "game/content/bundles/bundle_downloader.h"

namespace quorrel {
class SceneryData;
}

namespace quorrel::Game::Multiplayer {

/// The arena's bundles: those of its scenery's arena scenes, then the gear's. Without a scenery it has the gear's
/// alone. Nothing is asked of the bundle service before its manifest is there, and until then nothing is ready or on
/// the device.
class MultiplayerBundleDownloader final : public IBundleDownloader, public engine::Tracked {
public:
    MultiplayerBundleDownloader(Bundles& bundles, engine::Ref<SceneryData> scenery);

    bool IsReady() const override { return _group.IsReady(); }
    bool IsCached() const override { return _group.IsCached(); }
    BundlesDownloadState DownloadState() const override { return _group.DownloadState(); }
    void Cache() override { _group.Cache(); }
    bool Request() override { return _group.Request(); }

private:
    CompositeBundleDownloader _group;
};

}  // namespace quorrel::Game::Multiplayer
