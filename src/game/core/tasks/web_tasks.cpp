/*
 * Runs a web transfer as a task: a plain HTTP request, or an asset bundle download when a version
 * is given. `Begin` starts the one or the other and registers the task, and `Update` then checks
 * it each frame for its end, for progress or for a stall. The two concrete tasks differ in when
 * they begin, since `WWWTask` does so in its constructor and `LudraWebRequestTask` in `Send`, and
 * in the kinds of error they raise and let go unread.
 */
#include "game/core/tasks/web_tasks.h"

#include "engine/assets/assets.h"
#include "engine/assets/bundle_transfer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/waveform.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"

namespace quorrel::Framework {
namespace {

engine::HttpRequest FormRequest(std::string url, const engine::NameValues& form) {
    engine::HttpRequest request{engine::HttpMethod::Post, std::move(url)};
    request.SetForm(form);
    return request;
}

}  // namespace

// The cache is asked with `_version`, as the parameter has been moved from. The answer is the
// state before the transfer begins.
WebTask::WebTask(std::string url, engine::BundleVersion version, uint32_t crc)
    : _request{.url = std::move(url)},
      _version(std::move(version)),
      _crc(crc),
      _isCached(engine::BundleCache::IsVersionCached(Url(), *_version)) {}

// Limits the time without progress, not the whole transfer. A value of 0 becomes 1 second, and
// 1000 becomes 300.
void WebTask::SetTimeout(float seconds) {
    _timeout = engine::Clamp(seconds, 1.0f, 300.0f);
}

WebTask& WebTask::OnProgress(std::function<void(WebTask&)> listener) {
    _onProgress.Add(std::move(listener));
    return *this;
}

const std::string& WebTask::Text() const {
    return Response().body;
}

const engine::HttpHeaders& WebTask::ResponseHeaders() const {
    return Response().headers;
}

// Zero until `Begin` has started a transfer.
int64_t WebTask::BytesDownloaded() const {
    return _bundle ? _bundle->BytesDownloaded() : (_http ? _http->BytesReceived() : 0);
}

float WebTask::UploadProgress() const {
    return _http ? _http->UploadProgress() : 0.0f;
}

// Each call decodes the bytes again and creates another texture.
engine::Ref<engine::Texture> WebTask::Texture() const {
    return engine::Assets::Create<engine::Texture>(engine::Image::Decode(Bytes(), Url()));
}

void WebTask::LoadImageIntoTexture(engine::Texture& texture) const {
    texture.SetPixels(engine::Image::Decode(Bytes(), Url()));
}

engine::Ref<engine::AudioClip> WebTask::GetAudioClip() const {
    return engine::Assets::Create<engine::AudioClip>(engine::DecodeWav(Bytes(), Url()));
}

// Null for a plain request, and before the download has started.
std::shared_ptr<engine::AssetBundle> WebTask::AssetBundle() const {
    return _bundle ? _bundle->Bundle() : nullptr;
}

void WebTask::Begin() {
    // A repeated call keeps the running transfer, and a task cancelled before it began sends
    // nothing.
    if (_http || _bundle || IsFinished()) {
        return;
    }
    if (_version) {
        _bundle = engine::BundleTransfer::Start(Url(), *_version, _crc);
    } else {
        _http = engine::SendHttp(_request);
    }
    TaskUpdater::Register(*this);
}

// Call this only after `Begin`: without a bundle it relies on `_http` being there.
float WebTask::TransferProgress() const {
    return _bundle ? _bundle->Progress() : _http->Progress();
}

const std::string& WebTask::TransportFailure() const {
    return _bundle ? _bundle->ErrorText() : _http->Failure();
}

int WebTask::Status() const {
    return _bundle ? _bundle->Status() : Response().status;
}

void WebTask::Update() {
    constexpr int RequestTimeout = 408;
    // The updater goes on polling a finished task until it is disposed or destroyed.
    if (IsFinished()) {
        return;
    }
    // Tested before the timeout, so a transfer that is done counts even if its last progress was
    // long ago. Listeners get a last call before the task finishes; if one cancels the task there,
    // the `Finish` or `Throw` below has no effect.
    if (_bundle ? _bundle->IsDone() : _http->IsDone()) {
        _onProgress(*this);
        const std::string errorText = _bundle ? _bundle->ErrorText() : _http->ErrorText();
        errorText.empty() ? Finish(true) : Throw(FailureFault(errorText));
    } else if (const float progress = ReadProgress(); !engine::Approximately(progress, _lastProgress)) {
        _lastProgress = progress;
        _lastProgressTime = engine::Time::Real();
        // The clock restarts only when progress changes. With a timeout of 30 and the last change
        // at second 100, a frame at 130 still waits and one at 131 fails.
        _onProgress(*this);
    } else if (engine::Time::Real() - _lastProgressTime > _timeout) {
        Throw(StallFault(RequestTimeout, "Timeout 408"));
    }
}

// `Cancel` and `Throw` both come through here, so a stalled transfer is aborted too, before the
// callbacks run.
void WebTask::Finish(bool ranToCompletion) {
    if (!ranToCompletion && _http) {
        _http->Abort();
    }
    if (!ranToCompletion && _bundle) {
        _bundle->Abort();
    }
    Task::Finish(ranToCompletion);
}

const engine::HttpResponse& WebTask::Response() const {
    // Static, because `Text` and `ResponseHeaders` hand out references into it when there is no
    // response, as with a bundle.
    static const engine::HttpResponse none;
    return _http && _http->Response() ? *_http->Response() : none;
}

WWWTask::WWWTask(engine::HttpRequest request) : WebTask(std::move(request)) {
    Begin();
}

WWWTask::WWWTask(std::string url, std::string body, engine::HttpHeaders headers)
    : WWWTask(engine::HttpRequest{engine::HttpMethod::Post, std::move(url), std::move(headers), std::move(body)}) {}

WWWTask::WWWTask(std::string url, const engine::NameValues& form) : WWWTask(FormRequest(std::move(url), form)) {}

WWWTask::WWWTask(std::string url, engine::BundleVersion version, uint32_t crc)
    : WebTask(std::move(url), std::move(version), crc) {
    Begin();
}

std::shared_ptr<WWWTask> WWWTask::LoadFromCacheOrDownload(std::string url, engine::BundleVersion version,
                                                          uint32_t crc) {
    return std::make_shared<WWWTask>(std::move(url), std::move(version), crc);
}

// The flag stays set once the transfer has shown a value other than 0 and 0.5: readings of 0, 0.5,
// 0.7 and 0.5 leave it false, false, true and true. Progress is read first, so a flag set in this
// frame cannot alter the value returned.
float WWWTask::ReadProgress() {
    const float counted = Progress();
    _progressHack = _progressHack || (TransferProgress() != 0.0f && TransferProgress() != 0.5f);
    return counted;
}

// "404 Not Found" gives status 404. A text of one word, or one that does not start with a number,
// gives 0.
std::exception_ptr WWWTask::FailureFault(const std::string& errorText) const {
    const std::vector<std::string> words = engine::Split(errorText, " ");
    return std::make_exception_ptr(
        WWWException(words.size() > 1 ? engine::TryParseInt(words[0]).value_or(0) : 0, errorText));
}

// A stall has the other task's kind of error, so that it is not exempt from being observed.
std::exception_ptr WWWTask::StallFault(int status, const std::string& message) const {
    return std::make_exception_ptr(LudraWebRequestException(status, message));
}

// A failed transfer may go unread, as may a cancellation; a stall left unread is logged or thrown
// by `Dispose`.
bool WWWTask::ShouldObserveException(const std::exception_ptr& fault) const {
    return FaultAs<WWWException>(fault) == nullptr && Task::ShouldObserveException(fault);
}

std::shared_ptr<LudraWebRequestTask> LudraWebRequestTask::Get(std::string url) {
    return std::make_shared<LudraWebRequestTask>(engine::HttpRequest{.url = std::move(url)});
}

std::shared_ptr<LudraWebRequestTask> LudraWebRequestTask::GetAssetBundle(std::string url, engine::BundleVersion version,
                                                                         uint32_t crc) {
    return std::make_shared<LudraWebRequestTask>(std::move(url), std::move(version), crc);
}

// The returned task completes however the request ends, so waiting for it throws no fault: look at
// the request itself for that. The callback lives in the request, which must therefore be kept
// until it finishes, or the returned task never completes.
std::shared_ptr<LudraWebRequestTask::WaitSendTask> LudraWebRequestTask::Send() {
    Begin();
    auto sent = std::make_shared<WaitSendTask>();
    OnFinished([sent](Task&) { sent->Complete(); });
    return sent;
}

std::exception_ptr LudraWebRequestTask::FailureFault(const std::string&) const {
    const int status = Status();
    // A plain request's refusal has nothing to say but its status; a bundle's download says what went wrong.
    const std::string& failure = TransportFailure();
    if (!failure.empty()) {
        return std::make_exception_ptr(LudraWebRequestException(status, fmt::format("{} {}", failure, status)));
    }
    // A phrase such as "Not Found" becomes "NotFound"; a status without a phrase is given as its
    // number.
    const std::string name = engine::Replace(engine::HttpStatusPhrase(status), " ", "");
    return std::make_exception_ptr(LudraWebRequestException(status, name.empty() ? std::to_string(status) : name));
}

std::exception_ptr LudraWebRequestTask::StallFault(int status, const std::string& message) const {
    return std::make_exception_ptr(WWWException(status, message));
}

bool LudraWebRequestTask::ShouldObserveException(const std::exception_ptr& fault) const {
    return FaultAs<LudraWebRequestException>(fault) == nullptr && Task::ShouldObserveException(fault);
}

}  // namespace quorrel::Framework
