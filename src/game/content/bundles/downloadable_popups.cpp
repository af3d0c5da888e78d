/*
 * Gets the popups that compare an offered weapon ready, and hands them out on request. On creation
 * the downloader takes the application's Bundles and listens for MenusLoaded, which makes it cache
 * the bundle of the popup that GetCurrentPopupName chooses. Later requests go through the same
 * Bundles object. Without it, requests and lookups return null and nothing is cached.
 */
#include "game/content/bundles/downloadable_popups.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"

namespace quorrel {
namespace {

// Nothing refers to these two objects by name: constructing them is what registers the types with
// the engine.
const engine::Registered<DownloadablePopupsResources> registeredResources;
const engine::Registered<DownloadablePopupsDownloader> registeredDownloader;

}  // namespace

void DownloadablePopupsResources::Describe(engine::Type<DownloadablePopupsResources>& type) {
    type.Field("oneTimeOfferComparingUsabilityName", &DownloadablePopupsResources::_oneTimeOfferComparingUsabilityName)
        .Required();
    type.Field("oneTimeOfferComparingWeaponParamsName",
               &DownloadablePopupsResources::_oneTimeOfferComparingWeaponParamsName)
        .Required();
}

void DownloadablePopupsDownloader::Describe(engine::Type<DownloadablePopupsDownloader>& type) {
    // The methods below use _resources without testing it, so the field has to be filled in.
    type.Field("resources", &DownloadablePopupsDownloader::_resources).Required();
}

void DownloadablePopupsDownloader::OnCreate() {
    // Taken once and before the handler is added, so that CacheOneTimeOfferPopup finds it set when
    // the menus load.
    _bundles = App::Bundles();
    App::MenusLoaded.Add(this, &DownloadablePopupsDownloader::CacheOneTimeOfferPopup);
}

void DownloadablePopupsDownloader::OnDestroy() {
    // The event holds a bare pointer to this component, and would call a destroyed object if it
    // stayed subscribed.
    App::MenusLoaded.RemoveAll(this);
}

engine::Ref<engine::SceneObject> DownloadablePopupsDownloader::OneTimeOfferComparingUsability() {
    return _bundles ? _bundles->RequestOneTimeOfferPopup(_resources->OneTimeOfferComparingUsabilityName()) : nullptr;
}

engine::Ref<engine::SceneObject> DownloadablePopupsDownloader::OneTimeOfferComparingWeaponParams() {
    return _bundles ? _bundles->RequestOneTimeOfferPopup(_resources->OneTimeOfferComparingWeaponParamsName()) : nullptr;
}

// Asks for the same popup that CacheOneTimeOfferPopup has cached, as long as the application's
// choice of popup has not changed in between.
engine::Ref<engine::SceneObject> DownloadablePopupsDownloader::RequestCurrentOneTimeOfferPopup() {
    return _bundles ? _bundles->RequestOneTimeOfferPopup(GetCurrentPopupName()) : nullptr;
}

// The reference points into _resources, so it must not outlive that asset.
const std::string& DownloadablePopupsDownloader::GetCurrentPopupName() const {
    return App::UseNewOneTimeOfferComparingUsability() ? _resources->OneTimeOfferComparingUsabilityName()
                                                       : _resources->OneTimeOfferComparingWeaponParamsName();
}

void DownloadablePopupsDownloader::CacheOneTimeOfferPopup() {
    if (_bundles && App::ShouldTryToDownloadOneTimeOffer()) {
        // The result is not needed: if the bundle is not cached yet, the next loading of the menus
        // asks again.
        _bundles->CachePopup(GetCurrentPopupName());
    }
}

// Only looks up the manifest entry; unlike the requests above, it loads nothing.
const BundleManifest::Bundle* DownloadablePopupsDownloader::GetOneTimeOfferComparingUsabilityBundle() const {
    return _bundles ? _bundles->GetPopupBundle(_resources->OneTimeOfferComparingUsabilityName()) : nullptr;
}

const BundleManifest::Bundle* DownloadablePopupsDownloader::GetOneTimeOfferComparingWeaponParams() const {
    return _bundles ? _bundles->GetPopupBundle(_resources->OneTimeOfferComparingWeaponParamsName()) : nullptr;
}

}  // namespace quorrel
