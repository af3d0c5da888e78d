#include "engine/net/http_worker.h"

#include <utility>

namespace engine {
namespace {

constexpr int LongestSleepMilliseconds = 1000;

}  // namespace

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    _stopping = true;
    curl_multi_wakeup(_multi);
    _thread.join();
    for (const auto& [handle, exchange] : _running) {
        curl_multi_remove_handle(_multi, handle);
        exchange->Finish(CURLE_ABORTED_BY_CALLBACK);
    }
    curl_multi_cleanup(_multi);
}

void HttpWorker::Add(std::shared_ptr<HttpExchange> exchange) {
    const std::scoped_lock lock(_mutex);
    _added.push_back(std::move(exchange));
    curl_multi_wakeup(_multi);
}

void HttpWorker::Run() {
    while (!_stopping) {
        StartAdded();
        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        FinishEnded();
        curl_multi_poll(_multi, nullptr, 0, LongestSleepMilliseconds, nullptr);
    }
}

void HttpWorker::StartAdded() {
    std::unique_lock lock(_mutex);
    const auto added = std::exchange(_added, {});
    lock.unlock();
    for (const auto& exchange : added) {
        CURL* handle = exchange->Prepare();
        if (curl_multi_add_handle(_multi, handle) == CURLM_OK) {
            _running.emplace(handle, exchange);
        } else {
            exchange->Finish(CURLE_FAILED_INIT);
        }
    }
}

void HttpWorker::FinishEnded() {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(_multi, handle);
        _running.extract(handle).mapped()->Finish(result);
    }
}

}  // namespace engine
