#include "engine/net/http_exchange.h"

#include "engine/base/text.h"

namespace engine {
namespace {

constexpr size_t MaxHeaderBytes = size_t{256} << 10;
constexpr long MaxRedirections = 5;
constexpr long StallSeconds = 300;

long Milliseconds(float seconds) {
    return static_cast<long>(seconds * 1000);
}

}  // namespace

HttpExchange::HttpExchange(HttpRequest request, std::string proxy)
    : _request(std::move(request)), _proxy(std::move(proxy)) {}

CURL* HttpExchange::Prepare() {
    _handle.reset(curl_easy_init());
    Option(CURLOPT_URL, _request.url.c_str());
    Option(CURLOPT_NOSIGNAL, 1L);
    // Both are always set, so that the environment's proxy variables have no say.
    Option(CURLOPT_PROXY, _proxy.c_str());
    Option(CURLOPT_NOPROXY, "");
    Option(CURLOPT_ACCEPT_ENCODING, "gzip");
    Option(CURLOPT_HEADERFUNCTION, OnHeader);
    Option(CURLOPT_HEADERDATA, this);
    Option(CURLOPT_WRITEFUNCTION, OnBody);
    Option(CURLOPT_WRITEDATA, this);
    Option(CURLOPT_XFERINFOFUNCTION, OnProgress);
    Option(CURLOPT_XFERINFODATA, this);
    Option(CURLOPT_NOPROGRESS, 0L);
    PrepareMessage();
    PrepareSecurity();
    PrepareLimits();
    return _handle.get();
}

void HttpExchange::PrepareMessage() {
    const auto addHeader = [this](const std::string& line) {
        _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
    };
    for (const auto& [name, value] : _request.headers.entries) {
        addHeader(name + ": " + value);
    }
    if (_request.method != HttpMethod::Get) {
        Option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        Option(CURLOPT_POSTFIELDS, _request.body.c_str());
        if (_request.method != HttpMethod::Post) {
            Option(CURLOPT_CUSTOMREQUEST, std::string(HttpMethodName(_request.method)).c_str());
            Option(CURLOPT_POSTREDIR, CURL_REDIR_POST_ALL);
        }
        // A name without a value stops the library from adding that header itself.
        addHeader("Expect:");
        if (_request.headers.Get("Content-Type").empty()) {
            addHeader("Content-Type:");
        }
    }
    Option(CURLOPT_HTTPHEADER, _headers.get());
}

void HttpExchange::PrepareSecurity() {
    Option(CURLOPT_PROTOCOLS_STR, "http,https");
    Option(CURLOPT_REDIR_PROTOCOLS_STR, _request.url.starts_with("http:") ? "http,https" : "https");
    if (_request.credentials) {
        Option(CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        Option(CURLOPT_USERNAME, _request.credentials->user.c_str());
        Option(CURLOPT_PASSWORD, _request.credentials->password.c_str());
    }
    if (_request.certificateCheck) {
        Option(CURLOPT_SSL_VERIFYHOST, 0L);
        Option(CURLOPT_CAINFO, nullptr);
        Option(CURLOPT_CAPATH, nullptr);
    }
    if (_request.certificateCheck || _request.clientIdentity) {
        Option(CURLOPT_SSL_CTX_FUNCTION, OnTlsContext);
        Option(CURLOPT_SSL_CTX_DATA, this);
        // A shared connection or session would carry one request's verdict and identity over to another.
        Option(CURLOPT_FRESH_CONNECT, 1L);
        Option(CURLOPT_FORBID_REUSE, 1L);
        Option(CURLOPT_SSL_SESSIONID_CACHE, 0L);
        Option(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    }
}

void HttpExchange::PrepareLimits() {
    Option(CURLOPT_FOLLOWLOCATION, 1L);
    Option(CURLOPT_MAXREDIRS, MaxRedirections);
    Option(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_request.connectTimeoutSeconds));
    Option(CURLOPT_TIMEOUT_MS, Milliseconds(_request.timeoutSeconds));
    Option(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Option(CURLOPT_LOW_SPEED_TIME, StallSeconds);
    // Giving up must not wait for a name look-up that hangs.
    Option(CURLOPT_QUICK_EXIT, 1L);
}

void HttpExchange::Finish(CURLcode result) {
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        _arriving.status = static_cast<int>(status);
        response = std::move(_arriving);
    } else {
        failure = _tooLarge ? "The answer is too large" : curl_easy_strerror(result);
    }
    _handle.reset();
    finished = true;
}

size_t HttpExchange::OnHeader(char* line, size_t, size_t size, HttpExchange* self) {
    self->_headerBytes += size;
    if (self->_headerBytes > MaxHeaderBytes) {
        self->_tooLarge = true;
        return 0;
    }
    const std::string_view text(line, size);
    if (text.starts_with("HTTP/")) {
        self->_arriving = {};  // a redirection or a proxy spoke first
    } else if (const size_t colon = text.find(':'); colon != text.npos) {
        self->_arriving.headers.entries.emplace_back(text.substr(0, colon), Trim(text.substr(colon + 1)));
    }
    return size;
}

size_t HttpExchange::OnBody(char* bytes, size_t, size_t size, HttpExchange* self) {
    if (self->_arriving.body.size() + size > self->_request.maxResponseBytes) {
        self->_tooLarge = true;
        return 0;
    }
    self->_arriving.body.append(bytes, size);
    return size;
}

int HttpExchange::OnProgress(HttpExchange* self, curl_off_t expected, curl_off_t received, curl_off_t,
                             curl_off_t sent) {
    self->expected = expected;
    self->received = received;
    self->sent = sent;
    return self->abandoned ? 1 : 0;
}

CURLcode HttpExchange::OnTlsContext(CURL*, void* context, HttpExchange* self) {
    auto* tls = static_cast<ssl_ctx_st*>(context);
    if (self->_request.certificateCheck) {
        InstallCertificateCheck(tls, self->_request.certificateCheck);
    }
    const auto& identity = self->_request.clientIdentity;
    return !identity || identity->InstallIn(tls) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

}  // namespace engine
