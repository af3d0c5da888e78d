/*
 * Sends requests to the cloud save service and turns each finished transfer into an error or an
 * answer. `Get` puts its parameters in the URL and decodes the body by its declared type, while
 * `Put` and `Post` share `jsonRequest`, which sends a JSON body and hands back the raw text. All
 * of them end in `Send`, the one place that adds the connect timeout, the credentials and the
 * certificate check. The methods are const and keep no state between requests.
 */
#include "game/persistence/cloud/cloud_save_rest.h"

#include "engine/base/log.h"
#include "game/core/app.h"
#include "game/services/rest/json_helper.h"
#include "game/services/security/certificate_validators.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

using engine::HttpMethod;
using engine::HttpTransfer;
using engine::Json;

// Applies to every request, whereas the overall timeout is fixed for `Get` and chosen by the
// caller for `Put` and `Post`.
constexpr float ConnectTimeoutSeconds = 2;
constexpr float GetTimeoutSeconds = 8;

// The text given here is the fallback for a failure that `ErrorOf` cannot describe otherwise.
RestError ErrorMessage(const HttpTransfer& transfer) {
    return ErrorOf(transfer, "500 Unknown error");
}

// Goes by the headers rather than the body: text that merely looks like JSON stays a string unless
// the server declares it.
Json Decoded(const engine::HttpResponse& response) {
    return DeclaresJson(response.headers) ? JsonHelper::ObjectFromJson(response.body) : Json(response.body);
}

}  // namespace

// The credentials are read from the settings once, at construction. The validator is held through
// a shared pointer, so it lives at least as long as this client.
CloudSaveRest::CloudSaveRest(std::string baseUrl)
    : _baseUrl(std::move(baseUrl)),
      _basicAuth(ServiceSettings::Current().cloudSaveUser, ServiceSettings::Current().cloudSavePassword),
      _certificateValidator(App::CertificateValidator.Shared()) {}

void CloudSaveRest::Get(const std::string& path, Completion completion, const Json& query, Progress progress,
                        engine::HttpHeaders headers) const {
    const std::string form = engine::UrlEncodeForm(JsonHelper::TextMembers(query));
    // The "?" is added only if there are parameters: "a/b" stays as it is without a query, and
    // becomes "a/b?x=1" with x set to 1.
    Send(
        {.url = _baseUrl + path + (form.empty() ? "" : "?" + form),
         .headers = std::move(headers),
         .timeoutSeconds = GetTimeoutSeconds},
        [completion = std::move(completion)](const HttpTransfer& transfer) {
            const RestError error = ErrorMessage(transfer);
            // The response is touched only when there is no error, as a failed transfer may have
            // none; the completion then gets null.
            completion(error, error ? Json() : Decoded(*transfer.Response()));
        },
        [progress = std::move(progress)](const HttpTransfer& transfer) {
            // Progress is optional, and calling an empty `std::function` would throw.
            if (progress) {
                progress(transfer.BytesReceived(), transfer.BytesExpected());
            }
        });
}

void CloudSaveRest::Put(const std::string& path, const Json& parameters, Completion completion,
                        float timeoutSeconds) const {
    jsonRequest(HttpMethod::Put, path, parameters, std::move(completion), timeoutSeconds);
}

void CloudSaveRest::Post(const std::string& path, const Json& parameters, Completion completion,
                         float timeoutSeconds) const {
    jsonRequest(HttpMethod::Post, path, parameters, std::move(completion), timeoutSeconds);
}

// Logs failures here, on top of reporting them, so callers of `Put` and `Post` need not do it
// themselves.
void CloudSaveRest::jsonRequest(HttpMethod method, const std::string& path, const Json& parameters,
                                Completion completion, float timeoutSeconds) const {
    engine::HttpRequest request{.method = method,
                                .url = _baseUrl + path,
                                .body = JsonHelper::ToJson(parameters),
                                .timeoutSeconds = timeoutSeconds};
    request.headers.Set("Content-Type", JsonContentType);
    const auto complete = [completion = std::move(completion)](const HttpTransfer& transfer) {
        const RestError error = ErrorMessage(transfer);
        if (error) {
            engine::Log::Info("CloudSaveRest: {}", *error);
        }
        // The body is not decoded even when it is JSON; a caller that wants its members has to
        // parse it.
        completion(error, error ? Json() : Json(transfer.Response()->body));
    };
    Send(std::move(request), complete, {});
}

void CloudSaveRest::Send(engine::HttpRequest request, engine::HttpCallback completion,
                         engine::HttpCallback progress) const {
    // Exists to satisfy the decorators' signature. The body or query is already built by now, so
    // what a decorator adds here is not sent; only its changes to `request` count.
    Json parameters = Json::Object();
    request.connectTimeoutSeconds = ConnectTimeoutSeconds;
    // Both decorators must run before `request` is moved into `SendHttp`.
    _basicAuth.Decorate(request, parameters);
    _certificateValidator->Decorate(request, parameters);
    engine::SendHttp(std::move(request), std::move(completion), std::move(progress));
}

}  // namespace quorrel
