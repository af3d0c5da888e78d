#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/assets/bundle_cache.h"

namespace engine {

class AssetBundle;
class HttpTransfer;

/// Fetches one version of a bundle through the cache. It is never done before the next frame, and goes on whether or
/// not anybody holds it. Main thread only.
///
/// A cached version is not downloaded again. A download that fails, or is not a well-formed bundle, ends with an error
/// and leaves nothing in the cache. A bundle in the streaming assets ("file://") is read where it is; its cache folder
/// is made but stays empty.
class BundleTransfer {
public:
    static constexpr size_t MaxDownloadBytes = size_t{256} << 20;

    /// With a `crc` that is not 0, a download with another CRC-32 is refused, and so is a stored file when it loads.
    static std::shared_ptr<BundleTransfer> Start(std::string url, const BundleVersion& version, uint32_t crc = 0);

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }
    /// 0 to 1.
    float Progress() const;
    int64_t BytesDownloaded() const { return _bytesDownloaded; }
    /// The server's status, 200 for a bundle already on the device, 404 for an included one that cannot be read, and
    /// 0 while there is no answer.
    int Status() const { return _status; }
    /// Empty unless it has failed. For a server's status of 400 or more it reads like "404 Not Found"; an included
    /// bundle that cannot be read is named, with the system's reason.
    const std::string& ErrorText() const { return _error; }

    /// Loads the bundle. None until done and after a failure. A stored file that turns out to be damaged, or to have
    /// another CRC-32 than the one given, is an `Error` that names it; a damaged cache entry is deleted first, so that
    /// the next transfer downloads it again.
    std::shared_ptr<AssetBundle> LoadBundle() const;
    /// The same, but a damaged file is logged and gives none.
    std::shared_ptr<AssetBundle> Bundle() const;

    /// Ends an unfinished transfer at once, with the error "Request aborted".
    void Abort();

private:
    void Begin(const BundleVersion& version);
    bool Advance();
    void OnDownloaded();
    void Finish(std::string error);

    std::string _url;
    uint32_t _crc = 0;
    std::filesystem::path _file;
    bool _inCache = false;
    std::shared_ptr<HttpTransfer> _download;
    std::future<void> _storing;
    int64_t _bytesDownloaded = 0;
    int _status = 0;
    std::string _error;
    bool _done = false;
};

}  // namespace engine
