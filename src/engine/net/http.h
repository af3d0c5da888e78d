#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/certificate.h"
#include "engine/net/url.h"

namespace engine {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

/// "GET", "POST" and so on.
std::string_view HttpMethodName(HttpMethod method);
/// "Not Found" for 404; empty for a status without a standard phrase.
std::string_view HttpStatusPhrase(int status);

/// Header names compare without regard to case.
struct HttpHeaders {
    NameValues entries;

    /// Replaces every earlier value of that name.
    void Set(std::string_view name, std::string value);
    /// The first value of that name, or the empty text.
    std::string Get(std::string_view name) const;
};

struct HttpCredentials {
    std::string user;
    std::string password;
};

/// What to send. The address is http or https, or "file://" and a path inside the streaming assets.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers = {};
    std::string body = {};
    /// Basic authentication, sent with the first request.
    std::optional<HttpCredentials> credentials = {};
    /// Without a check, the server's chain and host name are verified against the system's roots.
    CertificateCheck certificateCheck = {};
    std::optional<ClientIdentity> clientIdentity = {};
    float connectTimeoutSeconds = 20;
    /// For the whole request. With 0 it fails only after five minutes without data.
    float timeoutSeconds = 0;
    /// An answer that grows past this, once unpacked, fails the request.
    size_t maxResponseBytes = size_t{32} << 20;

    /// Makes the body a URL-encoded form and sets its content type.
    void SetForm(const NameValues& fields);
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers = {};
    std::string body = {};

    /// 200 to 299, or 304.
    bool IsSuccess() const;
};

/// One request under way or finished. It is read on the main thread and changes only between frames, so never inside
/// `SendHttp`. The request goes on whether or not anybody holds the transfer.
class HttpTransfer {
public:
    /// A transfer that ended before anything was sent.
    static HttpTransfer Failed(HttpRequest request, std::string failure);

    const HttpRequest& Request() const { return _request; }
    bool IsDone() const { return _done; }
    /// None until done, and when no complete answer came. An answer may have any status.
    const std::optional<HttpResponse>& Response() const { return _response; }
    /// Why no answer came; otherwise empty.
    const std::string& Failure() const { return _failure; }
    /// `Failure`, or for a status of 400 or more that status and its phrase ("404 Not Found"); otherwise empty.
    std::string ErrorText() const;

    int64_t BytesReceived() const { return _received; }
    /// 0 while the server has not said.
    int64_t BytesExpected() const { return _expected; }
    /// 0 to 1; 1 once done.
    float Progress() const;
    float UploadProgress() const;

    /// Ends an unfinished request at once, with the failure "Request aborted" and without calling its completion.
    void Abort();

private:
    friend class HttpJob;

    HttpRequest _request;
    std::optional<HttpResponse> _response;
    std::string _failure;
    int64_t _received = 0;
    int64_t _expected = 0;
    int64_t _sent = 0;
    bool _done = false;
};

using HttpCallback = std::function<void(const HttpTransfer&)>;

/// Starts a request and returns at once. In a later frame, on the main thread, `progress` is called whenever more has
/// arrived and `completion` exactly once, also on failure (a malformed address included). Both may outlive their
/// caller, so they must not hold it by plain pointer. Gzip answers are unpacked and redirections followed.
std::shared_ptr<HttpTransfer> SendHttp(HttpRequest request, HttpCallback completion = {}, HttpCallback progress = {});

/// The proxy ("http://host:port") of all later requests; empty for none, which is the default.
void SetHttpProxy(std::string address);

}  // namespace engine
