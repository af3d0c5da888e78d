#include "engine/net/http.h"

#include <algorithm>

#include "engine/assets/streaming_assets.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/net/http_worker.h"
#include "engine/net/network.h"
#include "engine/scene/system.h"

namespace engine {
namespace {

struct Http : System {
    std::string proxy;
    std::optional<HttpWorker> worker;  // started by the first request that needs it
};

bool HasLineBreak(const NameValues::value_type& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

void Refuse(HttpExchange& exchange, std::string failure) {
    exchange.failure = std::move(failure);
    exchange.finished = true;
}

void ReadLocalFile(HttpExchange& exchange, const std::filesystem::path& file, size_t maxBytes) {
    try {
        exchange.response = FileExists(file) ? HttpResponse{.status = 200, .body = ReadFile(file, maxBytes)}
                                             : HttpResponse{.status = 404};
        exchange.received = exchange.expected = std::ssize(exchange.response->body);
        exchange.finished = true;
    } catch (const Error& error) {
        Refuse(exchange, error.what());
    }
}

std::shared_ptr<HttpExchange> StartExchange(const HttpRequest& request) {
    Http& http = System::Get<Http>();
    auto exchange = std::make_shared<HttpExchange>(request, http.proxy);
    if (const auto file = StreamingAssets::FileAt(request.url)) {
        ReadLocalFile(*exchange, *file, request.maxResponseBytes);
    } else if (!Url::Parse(request.url)) {
        Refuse(*exchange, "The address is malformed");
    } else if (std::ranges::any_of(request.headers.entries, HasLineBreak)) {
        Refuse(*exchange, "A header holds a line break");
    } else {
        if (!http.worker) {
            http.worker.emplace();
        }
        http.worker->Add(exchange);
    }
    return exchange;
}

}  // namespace

/// Carries an exchange's state over to its transfer, on the main thread.
class HttpJob {
public:
    HttpJob(HttpRequest request, HttpCallback completion, HttpCallback progress)
        : _exchange(StartExchange(request)), _completion(std::move(completion)), _progress(std::move(progress)) {
        _transfer->_request = std::move(request);
    }

    const std::shared_ptr<HttpTransfer>& Transfer() const { return _transfer; }

    /// True once there is nothing more to do.
    bool operator()() const {
        const bool finished = _exchange->finished;  // read first, so that the figures below are the final ones
        if (!_transfer->IsDone()) {
            ReportProgress();
        }
        if (_transfer->IsDone()) {
            _exchange->abandoned = true;
            return true;
        }
        if (finished) {
            Complete();
        }
        return finished;
    }

private:
    void ReportProgress() const {
        const int64_t before = std::exchange(_transfer->_received, _exchange->received);
        _transfer->_expected = _exchange->expected;
        _transfer->_sent = _exchange->sent;
        if (_progress && _transfer->_received != before) {
            Log::Guard([this] { _progress(*_transfer); });
        }
    }

    void Complete() const {
        _transfer->_response = std::move(_exchange->response);
        _transfer->_failure = std::move(_exchange->failure);
        _transfer->_done = true;
        if (_completion) {
            _completion(*_transfer);
        }
    }

    std::shared_ptr<HttpTransfer> _transfer = std::make_shared<HttpTransfer>();
    std::shared_ptr<HttpExchange> _exchange;
    HttpCallback _completion;
    HttpCallback _progress;
};

std::shared_ptr<HttpTransfer> SendHttp(HttpRequest request, HttpCallback completion, HttpCallback progress) {
    const HttpJob job(std::move(request), std::move(completion), std::move(progress));
    PollEachFrame(job);
    return job.Transfer();
}

void SetHttpProxy(std::string address) {
    System::Get<Http>().proxy = std::move(address);
}

}  // namespace engine
