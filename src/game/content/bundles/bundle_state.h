#pragma once

#include <memory>

#include "game/content/bundles/bundle_manifest.h"

namespace engine {
class AssetBundle;
class BundleTransfer;
}  // namespace engine

namespace quorrel {

/// Where one bundle stands between the server and memory. The bundle service owns one for each entry of its manifest.
class BundleState : public engine::Tracked {
public:
    enum class Error { None = 0, NoInternetConnection = 1, DownloadFailed = 2, InvalidBundle = 3 };
    enum class Status { Unknown = 0, Downloading = 1, Cached = 2, Loading = 3, Ready = 4 };

    /// The least real time between two attempts, in seconds.
    static constexpr double RetryInterval = 2.0;

    explicit BundleState(const BundleManifest::Bundle& entry) : bundle(entry) {}

    bool IsReady() const { return assetBundle != nullptr; }
    bool IsCached() const;
    bool IsLoading() const { return www && IsCached(); }
    bool IsDownloading() const { return www && !IsCached(); }
    Status CurrentStatus() const;
    /// Whether it is too soon to try again.
    bool Waiting() const;
    int64_t AvailableSize() const;

    Error LastError() const { return _lastError; }
    /// Also counts as an attempt.
    void SetLastError(Error error);
    double LastUseTime() const { return _lastUseTime; }
    void Touch();
    void SetReady(std::shared_ptr<engine::AssetBundle> loaded);
    /// What was taken from the bundle stays.
    void Unload();

    const BundleManifest::Bundle& bundle;
    /// The download, or the load from the cache, that is under way.
    std::shared_ptr<engine::BundleTransfer> www;
    /// Some feature wants it loaded.
    bool requested = false;
    std::shared_ptr<engine::AssetBundle> assetBundle;

private:
    Error _lastError = Error::None;
    double _lastTryTime = -RetryInterval;  // real seconds
    double _lastUseTime = 0;
};

}  // namespace quorrel
