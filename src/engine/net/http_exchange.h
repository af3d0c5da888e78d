#pragma once

#include <atomic>
#include <memory>

#include <curl/curl.h>

#include "engine/net/http.h"

namespace engine {

/// One request as the network thread sees it. The main thread may use the atomics at any time, and takes the
/// outcome once `finished` is set.
class HttpExchange {
public:
    HttpExchange(HttpRequest request, std::string proxy);

    /// Network thread: makes the handle that performs the request.
    CURL* Prepare();
    /// Network thread: records how the handle ended, releases it and sets `finished`.
    void Finish(CURLcode result);

    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = 0;
    std::atomic<int64_t> sent = 0;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> finished = false;
    std::optional<HttpResponse> response;
    std::string failure;

private:
    template <class Value>
    void Option(CURLoption option, Value value) {
        curl_easy_setopt(_handle.get(), option, value);
    }
    void PrepareMessage();
    void PrepareSecurity();
    void PrepareLimits();

    static size_t OnHeader(char* line, size_t, size_t size, HttpExchange* self);
    static size_t OnBody(char* bytes, size_t, size_t size, HttpExchange* self);
    static int OnProgress(HttpExchange* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t sent);
    static CURLcode OnTlsContext(CURL*, void* context, HttpExchange* self);

    const HttpRequest _request;
    const std::string _proxy;
    HttpResponse _arriving;
    size_t _headerBytes = 0;
    bool _tooLarge = false;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{nullptr, curl_easy_cleanup};
};

}  // namespace engine
