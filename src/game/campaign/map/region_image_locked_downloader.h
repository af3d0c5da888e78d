#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "game/content/bundles/bundle_downloader.h"

namespace engine {
class Texture;
}

namespace quorrel {

class BundleDownloadStatusView;

/// Fetches a locked city's picture, and shows it on its parent's `Picture` once it is there.
class RegionImageLockedDownloader final : public engine::Component {
public:
    using TextureGetter = std::function<engine::Ref<engine::Texture>()>;

    static void Describe(engine::Type<RegionImageLockedDownloader>& type);

    void SetTexture(TextureGetter getter, CompositeBundleDownloader downloader);

private:
    void UpdateTexture();

    engine::Ref<BundleDownloadStatusView> _downloadStatus;
    TextureGetter _textureGetter;
    std::optional<CompositeBundleDownloader> _bundleDownloader;
};

}  // namespace quorrel
