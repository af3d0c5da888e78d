/*
 * Brings a bundle to a file on the device, from which it can then be loaded. `Begin` picks one of
 * three routes: an included file, a cached file or a download. `Advance` is polled and carries
 * that route to `Finish`; a download first passes through `OnDownloaded` to `Store`, whose outcome
 * comes back through the future `_storing`. `Store` runs on another thread and is given all it
 * needs, so it never touches the transfer's members.
 */
#include "engine/assets/bundle_transfer.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/streaming_assets.h"
#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/net/network.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int Found = 200;
constexpr int NotFound = 404;

/// Runs off the main thread. The folder is filled elsewhere and then moved, so that it never exists half made.
void Store(const HttpTransfer& download, uint32_t crc, const fs::path& file, const fs::path& staging) {
    const std::string& bytes = download.Response()->body;
    // Both checks come before the first write, so a refused download creates no folder at all.
    CheckBundleCrc(bytes, crc, download.Request().url);
    BundleArchive(bytes, download.Request().url).Verify();

    std::error_code error;
    const Finally cleanUp([&] { fs::remove_all(staging, error); });
    WriteFileAtomically(staging / file.filename(), bytes);
    fs::create_directories(file.parent_path().parent_path());
    // A folder can be renamed onto an empty one, such as `Begin` leaves for an included bundle,
    // but not onto one that holds files.
    fs::rename(staging, file.parent_path(), error);
    // Another transfer of the same version may have come first.
    if (error && !FileExists(file)) {
        throw Error("{} cannot be written: {}", file.string(), error.message());
    }
}

}  // namespace

std::shared_ptr<BundleTransfer> BundleTransfer::Start(std::string url, const BundleVersion& version, uint32_t crc) {
    const auto transfer = std::make_shared<BundleTransfer>();
    transfer->_url = std::move(url);
    transfer->_crc = crc;
    transfer->Begin(version);
    // The callback's copy of the pointer keeps the transfer alive after the caller drops its own.
    PollEachFrame([transfer] { return transfer->Advance(); });
    return transfer;
}

void BundleTransfer::Begin(const BundleVersion& version) {
    const fs::path cached = BundleCache::File(_url, version);
    if (const std::optional<fs::path> included = StreamingAssets::FileAt(_url)) {
        // `_inCache` stays false on this route, which keeps `LoadBundle` from deleting anything.
        _file = *included;
        std::error_code ignored;
        if (FileExists(_file)) {
            fs::create_directories(cached.parent_path(), ignored);
        }
        return;
    }
    _file = cached;
    _inCache = true;
    if (!FileExists(_file)) {
        _download = SendHttp({.url = _url, .maxResponseBytes = MaxDownloadBytes});
    }
}

bool BundleTransfer::Advance() {
    // This must be tested before `_download`, which stays set until `Finish`: otherwise each frame
    // spent storing would call `OnDownloaded` again. After an `Abort` the polling still goes on
    // until `Store` has ended.
    if (_storing.valid()) {
        if (_storing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        try {
            // Rethrows what `Store` threw, and leaves the future invalid, so this branch finishes
            // only once.
            _storing.get();
            Finish("");
        } catch (const std::exception& error) {
            Finish(error.what());
        }
    } else if (_download) {
        _bytesDownloaded = _download->BytesReceived();
        if (_download->IsDone()) {
            OnDownloaded();
        }
    } else if (!_done) {
        const std::optional<std::string> unreadable = WhyUnreadable(_file);
        _status = unreadable ? NotFound : Found;
        Finish(unreadable.value_or(""));
    }
    return _done;
}

void BundleTransfer::OnDownloaded() {
    _status = _download->Response() ? _download->Response()->status : 0;
    if (const std::string error = _download->ErrorText(); !error.empty()) {
        Finish(error);
        return;
    }
    // The captures are copies: an `Abort` during storing resets `_download`, but the task's own
    // pointer keeps the response body alive. The new GUID gives each transfer a staging folder to
    // itself.
    _storing = std::async(std::launch::async, [download = _download, crc = _crc, file = _file,
                                               staging = BundleCache::TemporaryCachePath() / NewGuid()] {
        Store(*download, crc, file, staging);
    });
}

void BundleTransfer::Finish(std::string error) {
    // The first outcome stays. If `Abort` comes while `Store` is running and `Store` then
    // succeeds, the later `Finish("")` does not wipe out "Request aborted".
    if (!_done) {
        _done = true;
        _error = std::move(error);
    }
    _download.reset();
}

float BundleTransfer::Progress() const {
    return _done ? 1 : _download ? _download->Progress() : 0;
}

std::shared_ptr<AssetBundle> BundleTransfer::LoadBundle() const {
    if (!_done || !_error.empty()) {
        return nullptr;
    }
    try {
        return AssetBundle::LoadFromFile(_file, _crc);
    } catch (const Error&) {
        std::error_code ignored;
        // For an included bundle the parent is the folder it shipped in, with whatever lies beside
        // it, so only a cache entry's folder is removed.
        if (_inCache) {
            fs::remove_all(_file.parent_path(), ignored);
        }
        throw;
    }
}

std::shared_ptr<AssetBundle> BundleTransfer::Bundle() const {
    try {
        return LoadBundle();
    } catch (const Error& error) {
        Log::Exception(error);
        return nullptr;
    }
}

void BundleTransfer::Abort() {
    if (_download) {
        _download->Abort();
    }
    Finish("Request aborted");
}

}  // namespace engine
