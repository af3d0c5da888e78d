/*
 * Turns a path, a verb and JSON parameters into one HTTP request, sends it, and reports the
 * outcome as error, body and status. The four verb methods differ only in what they hand to
 * `CreateAndSend`, which has `CreateRequest` build the whole request before anything is sent.
 * There the serializer writes first, the decorators follow in list order, and the User-Agent comes
 * last. The callback holds its own serializer and completion and never touches the client.
 */
#include "game/services/rest/rest_client.h"

#include "engine/base/error.h"
#include "engine/base/regex.h"
#include "engine/net/url.h"
#include "game/core/app.h"
#include "game/services/rest/json_helper.h"

namespace quorrel {
namespace {

using engine::HttpMethod;
using engine::Json;

// One instance serves every client that names no serializer of its own. It is made on first use
// and holds no state.
const RestClient::ResponseSerializerPtr& DefaultTextResponseSerializer() {
    static const RestClient::ResponseSerializerPtr shared = std::make_shared<TextResponseSerializer>();
    return shared;
}

// The "?" depends on the fields before filtering. Without fields the address stays bare, while
// fields that are all filtered out still leave a "?" behind.
std::string Query(const Json& parameters) {
    engine::NameValues fields = JsonHelper::TextMembers(parameters);
    if (fields.empty()) {
        return "";
    }
    std::erase_if(fields, [](const auto& field) { return field.first.empty() || field.second.empty(); });
    return "?" + engine::UrlEncodeForm(fields);
}

}  // namespace

std::string PathSegment(std::string_view id) {
    std::string segment = engine::UrlEscape(id);
    // Dots are unreserved characters, which escaping leaves alone, so these two segments are
    // spelled out: ".." becomes "%2E%2E". Dots inside a longer id, as in "a..b", stay.
    if (segment == "." || segment == "..") {
        std::string dots;
        for (size_t i = 0; i < segment.size(); ++i) {
            dots += "%2E";
        }
        return dots;
    }
    return segment;
}

// An answer decides alone: success gives none and a 404 gives "404". Only without an answer does
// the transfer's own reason count, and `fallback` only if that is empty.
RestError ErrorOf(const engine::HttpTransfer& transfer, std::string_view fallback) {
    if (const auto& response = transfer.Response()) {
        return response->IsSuccess() ? RestError() : std::to_string(response->status);
    }
    return transfer.Failure().empty() ? std::string(fallback) : transfer.Failure();
}

RestClient::RestClient(std::string baseUrl, const std::optional<UserAgent>& customAgent,
                       RequestSerializerPtr requestSerializer, ResponseSerializerPtr responseSerializer,
                       Decorators requestDecorators)
    : _baseUrl(std::move(baseUrl)),
      _userAgents(fmt::format("quorrel/{},RestClient/{}", App::BuildNumber(), ClientVersion)),
      _requestDecorators(std::move(requestDecorators)) {
    static const engine::Regex baseAddress(R"((http|https)\:\/\/.*\/)");
    if (!baseAddress.IsMatch(_baseUrl)) {
        throw engine::Error("baseUrl is not in the expected format");
    }
    if (customAgent) {
        _userAgents += "," + customAgent->ToString();
    }
    // The setters turn null into a default, so both serializers can be used later without a null
    // check.
    SetRequestSerializer(std::move(requestSerializer));
    SetResponseSerializer(std::move(responseSerializer));
}

void RestClient::SetRequestSerializer(RequestSerializerPtr serializer) {
    _requestSerializer = serializer ? std::move(serializer) : std::make_shared<UrlFormRequestSerializer>();
}

void RestClient::SetResponseSerializer(ResponseSerializerPtr serializer) {
    _responseSerializer = serializer ? std::move(serializer) : DefaultTextResponseSerializer();
}

void RestClient::Get(const std::string& path, Json parameters, RestCompletion completionHandler) const {
    CreateAndSend(path, HttpMethod::Get, std::move(parameters), std::move(completionHandler));
}

void RestClient::Post(const std::string& path, Json parameters, RestCompletion completionHandler,
                      ResponseSerializerPtr customResponseSerializer) const {
    CreateAndSend(path, HttpMethod::Post, std::move(parameters), std::move(completionHandler),
                  std::move(customResponseSerializer));
}

void RestClient::Put(const std::string& path, Json parameters, RestCompletion completionHandler) const {
    CreateAndSend(path, HttpMethod::Put, std::move(parameters), std::move(completionHandler));
}

void RestClient::Delete(const std::string& path, Json parameters, RestCompletion completionHandler,
                        ResponseSerializerPtr customResponseSerializer) const {
    CreateAndSend(path, HttpMethod::Delete, std::move(parameters), std::move(completionHandler),
                  std::move(customResponseSerializer));
}

void RestClient::CreateAndSend(const std::string& path, HttpMethod verb, Json parameters,
                               RestCompletion completionHandler, ResponseSerializerPtr customResponseSerializer) const {
    // Chosen at the time of the call and shared with the callback, so a later
    // `SetResponseSerializer` leaves requests in flight alone.
    const ResponseSerializerPtr serializer =
        customResponseSerializer ? std::move(customResponseSerializer) : _responseSerializer;
    // `CreateRequest` runs before the send, so if it throws, the completion is never called.
    engine::SendHttp(CreateRequest(path, verb, std::move(parameters)),
                     [serializer, complete = std::move(completionHandler)](const engine::HttpTransfer& transfer) {
                         const auto& response = transfer.Response();
                         // A refusal still carries its body: a 404 yields ("404", body, 404), with
                         // the body read by the same serializer as a success.
                         complete(ErrorOf(transfer, "null response"),
                                  response ? serializer->Serialize(*response) : Json(),
                                  response ? response->status : NoStatus);
                     });
}

engine::HttpRequest RestClient::CreateRequest(const std::string& path, HttpMethod verb, Json parameters) const {
    // No slash is added between base and path. With a base ending in "/api", the path "users"
    // would give "/apiusers".
    engine::HttpRequest request{.method = verb,
                                .url = _baseUrl + path + (verb == HttpMethod::Get ? Query(parameters) : ""),
                                .connectTimeoutSeconds = ConnectTimeout,
                                .timeoutSeconds = DefaultTimeout};
    if (!engine::Url::Parse(request.url)) {
        throw engine::Error("The path \"{}\" does not make a valid address", path);
    }
    // A GET has its parameters in the address already, so the serializer is skipped and the body
    // stays empty.
    if (verb != HttpMethod::Get) {
        _requestSerializer->Serialize(request, parameters);
    }
    // Decorators may add members without checking for null. The serializer has already run, so it
    // still sees null as the caller passed it.
    if (parameters.IsNull()) {
        parameters = Json::Object{};
    }
    for (const auto& decorator : _requestDecorators) {
        decorator->Decorate(request, parameters);
    }
    // Set after the decorators, so this value is the last one written.
    request.headers.Set("User-Agent", _userAgents);
    return request;
}

}  // namespace quorrel
