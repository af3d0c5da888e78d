/*
 * Turns lists of bundle names into groups of manifest entries, then starts, checks or sums up a
 * whole group in one call. Remembered stores groups in _groups, so that names are built once per
 * key. Until _manifest is there, lookups give an empty group, starts and checks give false, and
 * the download state is an error.
 */
#include <algorithm>

#include "game/content/bundles/bundles.h"

namespace quorrel {

// Names that the manifest lacks are left out without a message, so a group can be shorter than its
// names or even empty.
BundleGroup Bundles::GetBundlesByName(const Names& names) const {
    if (!_manifest) {
        engine::Log::Error("Trying to access not ready bundle.");
        return {};
    }
    BundleGroup group;
    for (const std::string& name : names) {
        if (const Bundle* bundle = _manifest->Get(name)) {
            group.push_back(bundle);
        }
    }
    return group;
}

// The names function runs only when the key is new. Nothing is stored without a manifest, so an
// early call does not leave an empty group behind.
BundleGroup Bundles::Remembered(const std::string& key, const std::function<Names()>& names) {
    if (!_manifest) {
        return {};
    }
    const auto known = _groups.find(key);
    return known != _groups.end() ? known->second : _groups[key] = GetBundlesByName(names());
}

// These two count instead of stopping at the first that is missing, so that one call starts them all.
bool Bundles::Cache(const BundleGroup& group) {
    return _manifest && std::ranges::count_if(group, [this](const Bundle* bundle) { return !Cache(*bundle); }) == 0;
}

bool Bundles::Request(const BundleGroup& group) {
    return _manifest && std::ranges::count_if(group, [this](const Bundle* bundle) { return !Request(*bundle); }) == 0;
}

// An empty group counts as cached, because all_of holds for no elements.
bool Bundles::IsCached(const BundleGroup& group) const {
    return _manifest &&
           std::ranges::all_of(group, [this](const Bundle* bundle) { return (*this)[*bundle].IsCached(); });
}

bool Bundles::IsReady(const BundleGroup& group) const {
    return _manifest && std::ranges::all_of(group, [this](const Bundle* bundle) { return (*this)[*bundle].IsReady(); });
}

BundlesDownloadState Bundles::GetDownloadState(const BundleGroup& group) const {
    using Status = BundlesDownloadState::Status;
    if (!_manifest) {
        // The total is 1 and not 0, so that a share worked out from the two sizes is 0 and not a
        // division by zero.
        return {Status::ErrorNoBundles, 0, 1};
    }
    BundlesDownloadState download{Status::Downloading};
    for (const Bundle* bundle : group) {
        const BundleState& state = (*this)[*bundle];
        download.totalSize += bundle->size;
        download.availableSize += state.AvailableSize();
        // A missing connection outranks other failures: it replaces an earlier
        // ErrorDownloadFailed, while a later failure of another kind leaves it in place.
        if (state.LastError() == BundleState::Error::NoInternetConnection) {
            download.currentStatus = Status::ErrorNoInternetConnection;
        } else if (state.LastError() != BundleState::Error::None && !download.IsError()) {
            download.currentStatus = Status::ErrorDownloadFailed;
        }
    }
    // The sizes have the last word: with 300 of 300 available the group is Cached, even if a
    // bundle in it still carries an error.
    if (download.availableSize == download.totalSize) {
        download.currentStatus = Status::Cached;
    }
    return download;
}

}  // namespace quorrel
