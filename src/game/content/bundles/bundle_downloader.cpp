/*
 * Answers for a group of bundles by fetching the group anew at each operation and forwarding it to
 * Bundles, so a downloader keeps no download state of its own. The forwarded group comes from
 * Present, without null entries, while FirstBundle and IsValid look at the group as it is.
 */
#include "game/content/bundles/bundle_downloader.h"

#include <algorithm>

#include "game/content/bundles/bundle_names.h"
#include "game/content/bundles/bundles.h"

namespace quorrel {

// The fixed group becomes a function that returns a copy, so Present can erase entries without
// changing the stored one.
CompositeBundleDownloader::CompositeBundleDownloader(Bundles& control, BundleGroup bundles)
    : CompositeBundleDownloader(control, [bundles = std::move(bundles)] { return bundles; }) {}

CompositeBundleDownloader::CompositeBundleDownloader(Bundles& control, std::function<BundleGroup()> bundles)
    : _control(&control), _bundles(std::move(bundles)) {}

BundleGroup CompositeBundleDownloader::Present() const {
    BundleGroup group = _bundles();
    std::erase(group, nullptr);
    return group;
}

const BundleManifest::Bundle* CompositeBundleDownloader::FirstBundle() const {
    const BundleGroup group = _bundles();
    // Null means either an empty group or a first entry that the manifest lacks.
    return group.empty() ? nullptr : group.front();
}

bool CompositeBundleDownloader::IsValid() const {
    // Null entries are left in, so that HasBundle is asked about them too. An empty group counts
    // as valid.
    return std::ranges::all_of(_bundles(), [this](const auto* bundle) { return _control->HasBundle(bundle); });
}

bool CompositeBundleDownloader::IsReady() const {
    // A single unknown name leaves an empty group here; IsValid tells that case apart.
    return _control->IsReady(Present());
}

bool CompositeBundleDownloader::IsCached() const {
    return _control->IsCached(Present());
}

BundlesDownloadState CompositeBundleDownloader::DownloadState() const {
    return _control->GetDownloadState(Present());
}

void CompositeBundleDownloader::Cache() {
    _control->Cache(Present());
}

bool CompositeBundleDownloader::Request() {
    return _control->Request(Present());
}

void CompositeBundleDownloader::Uncache() {
    _control->UncacheBundles(Present());
}

BundleDownloaderFactory::BundleDownloaderFactory(Bundles& bundles) : _bundles(&bundles) {}

CompositeBundleDownloader BundleDownloaderFactory::CreateWeaponTextureDownloader(std::string_view weaponName) const {
    return CreateTextureDownloader(BundleNames::WeaponTexture(weaponName));
}

CompositeBundleDownloader BundleDownloaderFactory::CreateImageLockedTextureDownloader(
    std::string_view imageLockedName) const {
    return CreateTextureDownloader(BundleNames::ImageLockedTexture(imageLockedName));
}

// The downloader keeps its own copy of the name, so it can outlive the string the name was made
// from.
CompositeBundleDownloader BundleDownloaderFactory::CreateTextureDownloader(std::string bundleName) const {
    // Looked up each time, so that one made before the manifest has been read becomes valid then.
    return {*_bundles,
            [bundles = _bundles, name = std::move(bundleName)] { return BundleGroup{bundles->GetBundle(name)}; }};
}

}  // namespace quorrel
