#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "game/content/widgets/bundled_texture.h"

namespace widgets {
class Picture;
}

namespace quorrel {

class BundleDownloadStatusView;

/// Shows a picture from a bundle as soon as that is loaded, and the download until then. Its template is
/// "content/Thumbnail".
class BundleTextureSetter final : public engine::Component {
public:
    static void Describe(engine::Type<BundleTextureSetter>& type);

    engine::Event<> TextureSet;

    /// With none, no thumbnail, or a bundle that the manifest lacks, it hides its own object.
    void Setup(engine::Ref<IBundledTexture> bundledTexture);
    void UpdateThumbnail(engine::Ref<engine::Texture> texture);

private:
    void OnCreate() override;
    void ShowFromBundle();

    engine::Ref<BundleDownloadStatusView> _downloadStatus;
    engine::Ref<widgets::Picture> _texture;
    std::optional<CompositeBundleDownloader> _downloader;
    engine::Ref<IBundledTexture> _bundledTexture;
};

}  // namespace quorrel
