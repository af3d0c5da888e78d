/*
 * Requests a picture's bundle and puts the picture on the parent, or clears it while the bundle
 * isn't cached. SetTexture stores the getter and the downloader, and UpdateTexture runs at once,
 * then again whenever a bundle is ready or the status view reports its download done.
 */
#include "game/campaign/map/region_image_locked_downloader.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "widgets/picture.h"

namespace quorrel {

const engine::Registered<RegionImageLockedDownloader> registered;

void RegionImageLockedDownloader::Describe(engine::Type<RegionImageLockedDownloader>& type) {
    type.Field("downloadStatus", &RegionImageLockedDownloader::_downloadStatus).Required();
}

void RegionImageLockedDownloader::SetTexture(TextureGetter getter, CompositeBundleDownloader downloader) {
    _textureGetter = std::move(getter);
    _bundleDownloader.emplace(std::move(downloader));
    // SetTexture is called repeatedly for the same cover, so the old handler goes first to leave
    // just one.
    App::Bundles()->BundleReady.RemoveAll(this);
    App::Bundles()->BundleReady.Add(this, [this](const std::string&) { UpdateTexture(); });
    UpdateTexture();
}

void RegionImageLockedDownloader::UpdateTexture() {
    _bundleDownloader->Request();
    _downloadStatus->SetSelectedBundle(&*_bundleDownloader);
    _downloadStatus->OnDownloadDone.RemoveAll(this);
    const bool cached = _bundleDownloader->IsCached();
    // The getter is called only once the bundle is cached.
    Owner().Parent()->Get<widgets::Picture>()->SetTexture(cached ? _textureGetter() : nullptr);
    if (!cached) {
        _downloadStatus->OnDownloadDone.Add(this, &RegionImageLockedDownloader::UpdateTexture);
    }
}

}  // namespace quorrel
