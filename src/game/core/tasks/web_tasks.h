#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle_cache.h"
#include "engine/net/http.h"
#include "game/core/tasks/task_updater.h"

namespace engine {
class AssetBundle;
class AudioClip;
class BundleTransfer;
class Texture;
}  // namespace engine

namespace quorrel::Framework {

/// A request that failed, with its HTTP status, or 0 if there is none.
class WebError : public engine::Error {
public:
    WebError(int statusCode, const std::string& message) : Error(message), StatusCode(statusCode) {}

    int StatusCode;
};

class WWWException : public WebError {
    using WebError::WebError;
};

class LudraWebRequestException : public WebError {
    using WebError::WebError;
};

/// What the two web tasks share: a plain request or a bundle's download as a task, with progress and a watch on stalls.
/// A status of 400 or more is a fault, and so is a stall ("Timeout 408"). Only the stall has to be observed.
/// Cancelling aborts the request.
class WebTask : public IUpdatableTask {
public:
    /// Whether the bundle was in the cache when the task was made.
    bool IsCached() const { return _isCached; }

    /// Real seconds without progress, 1 to 300.
    float Timeout() const { return _timeout; }
    void SetTimeout(float seconds);

    /// Calls back whenever the progress has changed, and once more before the task finishes.
    WebTask& OnProgress(std::function<void(WebTask&)> listener);

    const std::string& Url() const { return _request.url; }
    /// The answer, once there is one; text and bytes are the same thing.
    const std::string& Text() const;
    const std::string& Bytes() const { return Text(); }
    const engine::HttpHeaders& ResponseHeaders() const;
    int64_t BytesDownloaded() const;
    float UploadProgress() const;
    /// Decode the answer as a picture or a WAV sound. One that is neither is an `Error`.
    engine::Ref<engine::Texture> Texture() const;
    void LoadImageIntoTexture(engine::Texture& texture) const;
    engine::Ref<engine::AudioClip> GetAudioClip() const;
    /// Loads the bundle that was fetched through the cache. None for a failure or a plain request.
    std::shared_ptr<engine::AssetBundle> AssetBundle() const;

protected:
    explicit WebTask(engine::HttpRequest request) : _request(std::move(request)) {}
    WebTask(std::string url, engine::BundleVersion version, uint32_t crc);

    /// Sends the request, once.
    void Begin();
    float TransferProgress() const;
    float LastProgress() const { return _lastProgress; }
    int Status() const;
    /// Why a finished request got no answer, or what a bundle's download found wrong; otherwise empty.
    const std::string& TransportFailure() const;

    /// The progress that counts for the listeners and the watch.
    virtual float ReadProgress() { return TransferProgress(); }
    virtual std::exception_ptr FailureFault(const std::string& errorText) const = 0;
    virtual std::exception_ptr StallFault(int status, const std::string& message) const = 0;

private:
    void Update() override;
    void Finish(bool ranToCompletion) override;
    void OnDisposed() override { _onProgress.Clear(); }
    const engine::HttpResponse& Response() const;

    engine::HttpRequest _request;
    std::optional<engine::BundleVersion> _version;
    uint32_t _crc = 0;
    bool _isCached = false;
    std::shared_ptr<engine::HttpTransfer> _http;
    std::shared_ptr<engine::BundleTransfer> _bundle;

    float _timeout = 31.0f;
    float _lastProgress = -1.0f;
    double _lastProgressTime = 0.0;  // real seconds
    engine::Event<WebTask&> _onProgress;
};

/// A request that is sent as soon as it is made. It fails with a `WWWException`.
class WWWTask final : public WebTask {
public:
    explicit WWWTask(engine::HttpRequest request);
    explicit WWWTask(std::string url) : WWWTask(engine::HttpRequest{.url = std::move(url)}) {}
    /// These two post.
    WWWTask(std::string url, std::string body, engine::HttpHeaders headers = {});
    WWWTask(std::string url, const engine::NameValues& form);
    WWWTask(std::string url, engine::BundleVersion version, uint32_t crc);

    static std::shared_ptr<WWWTask> LoadFromCacheOrDownload(std::string url, engine::BundleVersion version,
                                                            uint32_t crc = 0);

    /// 0 until the request has reported something other than 0 and a half.
    float Progress() const { return _progressHack ? TransferProgress() : 0.0f; }

private:
    float ReadProgress() override;
    std::exception_ptr FailureFault(const std::string& errorText) const override;
    std::exception_ptr StallFault(int status, const std::string& message) const override;
    bool ShouldObserveException(const std::exception_ptr& fault) const override;

    bool _progressHack = false;
};

/// A request that waits for `Send`. It fails with a `LudraWebRequestException`.
class LudraWebRequestTask final : public WebTask {
public:
    /// Completes when the request has finished, however it has.
    using WaitSendTask = ActionTask;

    explicit LudraWebRequestTask(engine::HttpRequest request) : WebTask(std::move(request)) {}
    LudraWebRequestTask(std::string url, engine::BundleVersion version, uint32_t crc)
        : WebTask(std::move(url), std::move(version), crc) {}

    static std::shared_ptr<LudraWebRequestTask> Get(std::string url);
    static std::shared_ptr<LudraWebRequestTask> GetAssetBundle(std::string url, engine::BundleVersion version,
                                                               uint32_t crc = 0);

    std::shared_ptr<WaitSendTask> Send();

    /// -1 before the first frame, and 1 after success.
    float Progress() const { return IsFinished() && !IsFaulted() ? 1.0f : LastProgress(); }

private:
    std::exception_ptr FailureFault(const std::string& errorText) const override;
    std::exception_ptr StallFault(int status, const std::string& message) const override;
    bool ShouldObserveException(const std::exception_ptr& fault) const override;
};

}  // namespace quorrel::Framework
