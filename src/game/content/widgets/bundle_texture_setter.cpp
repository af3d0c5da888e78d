/*
 * Connects a bundled picture to its downloader and to the status view. Setup requests the bundle
 * and shows the picture at once if it can; otherwise the BundleReady event brings another attempt.
 * Both ways end in UpdateThumbnail, which raises TextureSet after the picture has changed.
 */
#include "game/content/widgets/bundle_texture_setter.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "widgets/picture.h"

namespace quorrel {

const engine::Registered<BundleTextureSetter> registered;

void BundleTextureSetter::Describe(engine::Type<BundleTextureSetter>& type) {
    type.Field("downloadStatus", &BundleTextureSetter::_downloadStatus).Required();
    type.Field("texture", &BundleTextureSetter::_texture).Required();
}

void BundleTextureSetter::OnCreate() {
    // The bundle's name is ignored: any bundle that becomes ready causes an attempt, and
    // UpdateThumbnail drops it while this downloader is not ready.
    App::Bundles()->BundleReady.Add(this, [this](const std::string&) { ShowFromBundle(); });
}

void BundleTextureSetter::Setup(engine::Ref<IBundledTexture> bundledTexture) {
    if (!bundledTexture || !bundledTexture->HasThumbnail() || !bundledTexture->Downloader().IsValid()) {
        Owner().SetActive(false);
        _downloadStatus->SetSelectedBundle(nullptr);
        return;
    }
    Owner().SetActive(true);
    _downloader = bundledTexture->Downloader();
    _bundledTexture = std::move(bundledTexture);
    if (_downloader->Request()) {
        ShowFromBundle();
    }
    // The view receives a reference to the downloader stored in this component, not to the
    // temporary that Downloader returned.
    _downloadStatus->SetSelectedBundle(&*_downloader);
}

void BundleTextureSetter::ShowFromBundle() {
    if (_bundledTexture) {
        UpdateThumbnail(_bundledTexture->GetTextureFromBundle(_downloader->FirstBundle()));
    }
}

void BundleTextureSetter::UpdateThumbnail(engine::Ref<engine::Texture> texture) {
    if (!_downloader || !_downloader->IsReady()) {
        return;
    }
    if (texture) {
        _texture->SetTexture(std::move(texture));
        TextureSet();
    } else {
        // Ready but without a texture: the bundle is requested again and the status view is
        // pointed at it.
        _downloader->Request();
        _downloadStatus->SetSelectedBundle(&*_downloader);
    }
}

}  // namespace quorrel
