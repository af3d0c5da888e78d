#pragma once

#include "game/content/bundles/bundle_downloader.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// Something whose picture lies in a bundle.
class IBundledTexture {
public:
    virtual ~IBundledTexture() = default;

    /// None until the bundle is loaded.
    virtual engine::Ref<engine::Texture> GetTextureFromBundle(const BundleManifest::Bundle* bundle) const = 0;
    virtual bool HasThumbnail() const = 0;
    /// Over the bundle that holds the picture.
    virtual CompositeBundleDownloader Downloader() const = 0;
};

}  // namespace quorrel
