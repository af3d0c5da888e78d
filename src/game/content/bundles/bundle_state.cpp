/*
 * Works out a bundle's status from what is held instead of storing it: a loaded asset bundle means
 * ready, and a running transfer means loading or downloading, depending on whether the bundle is
 * cached. The setters record real times for the retry delay and for the order of use.
 */
#include "game/content/bundles/bundle_state.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_transfer.h"
#include "engine/scene/time.h"

namespace quorrel {

bool BundleState::IsCached() const {
    return IsReady() || bundle.included || engine::BundleCache::IsVersionCached(bundle.name, bundle.version);
}

BundleState::Status BundleState::CurrentStatus() const {
    if (IsReady()) {
        return Status::Ready;
    }
    if (IsCached()) {
        return www ? Status::Loading : Status::Cached;
    }
    return www ? Status::Downloading : Status::Unknown;
}

bool BundleState::Waiting() const {
    // An attempt at second 10 blocks until second 12. The initial value of -2 lets the first
    // attempt run at once.
    return engine::Time::Real() < _lastTryTime + RetryInterval;
}

int64_t BundleState::AvailableSize() const {
    if (IsCached()) {
        return bundle.size;
    }
    return www ? static_cast<int64_t>(www->Progress() * static_cast<double>(bundle.size)) : 0;
}

void BundleState::SetLastError(Error error) {
    _lastError = error;
    _lastTryTime = engine::Time::Real();
}

void BundleState::Touch() {
    _lastUseTime = engine::Time::Real();
}

void BundleState::SetReady(std::shared_ptr<engine::AssetBundle> loaded) {
    assetBundle = std::move(loaded);
    SetLastError(Error::None);
    Touch();
}

void BundleState::Unload() {
    if (assetBundle) {
        // The member is emptied before the call, so IsReady is already false while the asset
        // bundle unloads.
        std::exchange(assetBundle, nullptr)->Unload();
        requested = false;
    }
}

}  // namespace quorrel
