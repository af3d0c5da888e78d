/*
 * Sends HTTP requests that present a client certificate and accept only pinned servers. Each verb
 * builds its request with `CreateRequest` and passes it to `GetResponse`, which attaches the
 * identity and the check, sends, and later runs the callback and logs the outcome. A request built
 * by hand gets neither identity nor check until it goes through `GetResponse`.
 */
#include "game/services/security/secure_networking.h"

#include <array>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "game/core/per_run.h"
#include "game/services/monitoring/monitor.h"
#include "game/services/rest/serializers.h"
#include "game/services/service_settings.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Ovix::Modules::SecureNetworking {
namespace {

using engine::HttpMethod;

constexpr std::array CertificatesPaths = {"Certificates/ovix.cer", "Certificates/ovix_test_ca.cer"};
constexpr const char* CertificatesClientPath = "Certificates/client.p12";
constexpr float TimeoutSeconds = 60;

const Monitor monitor("SecureNetworking");

// The client identity is a member initialiser, so it is opened before the constructor body reads
// the pins. If it throws, no `Keys` comes into being.
struct Keys {
    Keys() {
        for (const char* path : CertificatesPaths) {
            // An empty file adds no pin. If both are empty, `pins` stays empty and `GetResponse`
            // refuses to send.
            if (const std::string& bytes = Resource(path); !bytes.empty()) {
                pins.emplace_back(bytes);
            }
        }
    }

    static const std::string& Resource(const char* path) {
        return engine::Assets::Load<engine::TextAsset>(path)->Bytes();
    }

    engine::ClientIdentity client{Resource(CertificatesClientPath), ServiceSettings::Current().clientBundlePassword};
    Certificates pins;
};

// Slashes are trimmed at both ends only if the path starts with one: "/v1/items/" becomes
// "v1/items", but "v1/items/" keeps its last slash. A path of slashes alone becomes empty.
std::string RelativePath(const std::string& path) {
    if (!path.starts_with('/')) {
        return path;
    }
    const size_t first = path.find_first_not_of('/');
    return first == path.npos ? "" : path.substr(first, path.find_last_not_of('/') - first + 1);
}

void ReportFinished(const engine::HttpTransfer& transfer, engine::DateTime sent) {
    const engine::HttpRequest& request = transfer.Request();
    const std::string_view verb = HttpMethodName(request.method);
    // The first letter is kept and the rest lowercased, so "PATCH" is logged as "Patch".
    engine::NameValues facts = {
        {"url", request.url},
        {"method", verb.front() + engine::ToLower(verb.substr(1))},
        {"statusCode", transfer.Response() ? std::to_string(transfer.Response()->status) : "null"},
        {"duration", MillisecondsSince(sent)}};
    // This is the size of the body sent, not of the answer.
    if (!request.body.empty()) {
        facts.emplace_back("contentLength", std::to_string(request.body.size()));
    }
    monitor.LogEvent("request", facts);
}

}  // namespace

engine::Ref<engine::Texture> Response::DataAsTexture2D() const {
    // The texture is kept only once decoding has succeeded, so after a throw the next call tries
    // again. An empty body returns the unset reference.
    if (!_texture && !Data().empty()) {
        _texture = engine::Assets::Create<engine::Texture>(engine::Image::Decode(Data(), "The downloaded picture"));
    }
    return _texture;
}

void Get(const Endpoint& endpoint, Callback callback, const Query& query) {
    GetResponse(CreateRequest(endpoint, HttpMethod::Get, "", query), std::move(callback));
}

void Post(const Endpoint& endpoint, std::string body, Callback callback, const Query& query) {
    GetResponse(CreateRequest(endpoint, HttpMethod::Post, std::move(body), query), std::move(callback));
}

void Put(const Endpoint& endpoint, std::string body, Callback callback, const Query& query) {
    GetResponse(CreateRequest(endpoint, HttpMethod::Put, std::move(body), query), std::move(callback));
}

void Patch(const Endpoint& endpoint, std::string body, Callback callback, const Query& query) {
    GetResponse(CreateRequest(endpoint, HttpMethod::Patch, std::move(body), query), std::move(callback));
}

void Post(const Endpoint& endpoint, const engine::NameValues& entries, Callback callback) {
    // The entries become the body, not the query, and go on through the overload that takes text.
    Post(endpoint, engine::Json(engine::Json::Object(entries.begin(), entries.end())).Dump(), std::move(callback));
}

engine::HttpRequest CreateRequest(const Endpoint& endpoint, HttpMethod verb, std::string body, const Query& query) {
    engine::HttpRequest request{
        .method = verb,
        .url = endpoint.baseAddress + (endpoint.baseAddress.ends_with('/') ? "" : "/") + RelativePath(endpoint.path),
        .body = std::move(body),
        .timeoutSeconds = TimeoutSeconds};
    // A query that is given but empty still adds the "?"; only an absent one leaves the address as
    // it is. The pairs are copied because the caller's are const.
    if (query) {
        engine::NameValues pairs = *query;
        std::erase_if(pairs, [](const auto& pair) { return pair.second.empty(); });
        request.url += "?" + engine::UrlEncodeForm(pairs);
    }
    // Set for every verb, even for a GET without a body.
    request.headers.Set("Content-Type", JsonContentType);
    if (!endpoint.login.empty() && !endpoint.password.empty()) {
        request.credentials = {endpoint.login, endpoint.password};
    }
    return request;
}

void GetResponse(engine::HttpRequest request, Callback callback) {
    const Keys& keys = PerRun<Keys>();
    // Without pins the check would refuse every server, so this fails at once, with an event that
    // names the cause.
    if (keys.pins.empty()) {
        monitor.LogEvent("noServerCertificates");
        throw engine::Error("SecureNetwokring Exception: No server certificates found. Cannot verify server!");
    }
    request.clientIdentity = keys.client;
    // The pins are copied into the check, so it doesn't depend on `keys` when it runs later on a
    // network thread.
    request.certificateCheck = [pins = keys.pins](const engine::Certificate& certificate) {
        return CustomCerticateValidator(certificate, pins);
    };
    // `sent` is taken as the callback is built, just before the request is handed over.
    engine::SendHttp(std::move(request), [callback = std::move(callback),
                                          sent = AppDateTime::UtcNow()](const engine::HttpTransfer& transfer) {
        if (callback) {
            // Emptiness carries over: without an answer the callback gets none, not a `Response`
            // with status 0.
            callback(std::optional<Response>(transfer.Response()));
        }
        // Logged after the callback, so the duration includes the time the callback took.
        ReportFinished(transfer, sent);
    });
}

bool CustomCerticateValidator(const engine::Certificate& certificate, const Certificates& pins) {
    // A self-signed server is logged as such whether or not its key is pinned. A certificate
    // without a common name throws here, before the pins are looked at.
    if (IsSelfSigned(certificate)) {
        monitor.LogEvent("selfSignedCertificate");
        return false;
    }
    if (!HasPinnedKey(certificate, pins)) {
        monitor.LogEvent("certificateDenied");
        return false;
    }
    return true;
}

}  // namespace quorrel::Ovix::Modules::SecureNetworking
