#pragma once

#include <cstdint>
#include <functional>

#include "game/content/bundles/bundle_manifest.h"

namespace quorrel {

class Bundles;

/// How far the download of a group has got, known as `Bundles::BundlesDownloadState`.
struct BundlesDownloadState {
    enum class Status {
        Cached = 0,
        Downloading = 1,
        ErrorNoInternetConnection = -1,
        ErrorDownloadFailed = -2,
        ErrorNoBundles = -3,
    };

    Status currentStatus = Status::Cached;
    int64_t availableSize = 0;  // bytes
    int64_t totalSize = 0;

    bool IsError() const { return static_cast<int>(currentStatus) < 0; }
    /// 1 for a group with nothing in it.
    float Progress() const {
        return totalSize == 0 ? 1 : static_cast<float>(availableSize) / static_cast<float>(totalSize);
    }
};

/// Answers for the bundles of one piece of content. It raises no events: poll it.
class IBundleDownloader {
public:
    virtual ~IBundleDownloader() = default;

    /// All are loaded.
    virtual bool IsReady() const = 0;
    /// All are on the device.
    virtual bool IsCached() const = 0;
    virtual BundlesDownloadState DownloadState() const = 0;
    /// The player has asked for the download.
    virtual void UserCache() { Cache(); }
    /// Downloads what is missing, without loading it.
    virtual void Cache() = 0;
    /// Downloads and loads. True if all was loaded already.
    virtual bool Request() = 0;
};

/// The downloader of any group. An entry may be none, for a name that the manifest lacks; that makes it invalid, and
/// the other operations pass over it.
class CompositeBundleDownloader final : public IBundleDownloader, public engine::Tracked {
public:
    CompositeBundleDownloader(Bundles& control, BundleGroup bundles);
    /// Asks for the group anew at every operation.
    CompositeBundleDownloader(Bundles& control, std::function<BundleGroup()> bundles);

    const BundleManifest::Bundle* FirstBundle() const;
    bool IsValid() const;

    bool IsReady() const override;
    bool IsCached() const override;
    BundlesDownloadState DownloadState() const override;
    void Cache() override;
    bool Request() override;
    void Uncache();

private:
    BundleGroup Present() const;

    engine::Ref<Bundles> _control;
    std::function<BundleGroup()> _bundles;
};

/// Makes the downloaders of single pictures. The application root owns it.
class BundleDownloaderFactory {
public:
    explicit BundleDownloaderFactory(Bundles& bundles);

    CompositeBundleDownloader CreateWeaponTextureDownloader(std::string_view weaponName) const;
    CompositeBundleDownloader CreateImageLockedTextureDownloader(std::string_view imageLockedName) const;
    CompositeBundleDownloader CreateTextureDownloader(std::string bundleName) const;

private:
    engine::Ref<Bundles> _bundles;
};

}  // namespace quorrel
