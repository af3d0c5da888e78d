#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/rest/request_decorator.h"
#include "game/services/rest/serializers.h"

namespace quorrel {

/// One token of a User-Agent header.
struct UserAgent {
    std::string name;
    std::string value;

    std::string ToString() const { return name + "/" + value; }
};

/// None on success; otherwise the status in decimal, or why no answer came.
using RestError = std::optional<std::string>;

/// Text from outside as one segment of a path: "/", "?" and "#" are escaped, and so are the dots of "." and "..", so
/// that no id can change where a request goes.
std::string PathSegment(std::string_view id);

/// The error of a finished transfer. `fallback` serves when it has neither an answer nor a reason.
RestError ErrorOf(const engine::HttpTransfer& transfer, std::string_view fallback);

/// What a REST call ends in: a function of (error, body) or of (error, body, status). Without an answer the body is
/// null and the status -1. It runs in a later frame and may outlive its caller, so it holds a `Ref`, never `this`.
class RestCompletion {
public:
    template <std::invocable<const RestError&, const engine::Json&, int> Function>
    RestCompletion(Function function) : _function(std::move(function)) {}

    template <std::invocable<const RestError&, const engine::Json&> Function>
    RestCompletion(Function function)
        : _function([function = std::move(function)](const RestError& error, const engine::Json& body, int) mutable {
              function(error, body);
          }) {}

    void operator()(const RestError& error, const engine::Json& body, int status) const {
        _function(error, body, status);
    }

private:
    std::function<void(const RestError&, const engine::Json&, int)> _function;
};

/// Calls one REST service. It keeps nothing per request, so any number may be in flight and it may go before they end.
///
/// A path is appended to the base address as it stands: escape what comes from outside with `engine::UrlEscape`.
/// Parameters are a JSON object, or null for none. A call throws, and sends nothing, if the address that results is
/// malformed or a decorator throws.
class RestClient {
public:
    using RequestSerializerPtr = std::shared_ptr<const IRequestParametersSerializer>;
    using ResponseSerializerPtr = std::shared_ptr<const IResponseSerializer>;
    using Decorators = std::vector<std::shared_ptr<const IRequestDecorator>>;

    static constexpr const char* ClientVersion = "1.2";
    static constexpr float ConnectTimeout = 2;   // seconds
    static constexpr float DefaultTimeout = 10;  // seconds
    static constexpr int NoStatus = -1;

    /// By default it sends forms and answers text. Throws unless `baseUrl` is http or https with a "/" after the host.
    explicit RestClient(std::string baseUrl, const std::optional<UserAgent>& customAgent = {},
                        RequestSerializerPtr requestSerializer = {}, ResponseSerializerPtr responseSerializer = {},
                        Decorators requestDecorators = {});

    const RequestSerializerPtr& RequestSerializer() const { return _requestSerializer; }
    void SetRequestSerializer(RequestSerializerPtr serializer);
    const ResponseSerializerPtr& ResponseSerializer() const { return _responseSerializer; }
    void SetResponseSerializer(ResponseSerializerPtr serializer);
    const Decorators& RequestDecorators() const { return _requestDecorators; }
    void SetRequestDecorators(Decorators decorators) { _requestDecorators = std::move(decorators); }

    /// The parameters form the query; those with an empty name or value are left out.
    void Get(const std::string& path, engine::Json parameters, RestCompletion completionHandler) const;
    void Post(const std::string& path, engine::Json parameters, RestCompletion completionHandler,
              ResponseSerializerPtr customResponseSerializer = {}) const;
    void Put(const std::string& path, engine::Json parameters, RestCompletion completionHandler) const;
    void Delete(const std::string& path, engine::Json parameters, RestCompletion completionHandler,
                ResponseSerializerPtr customResponseSerializer = {}) const;
    void CreateAndSend(const std::string& path, engine::HttpMethod verb, engine::Json parameters,
                       RestCompletion completionHandler, ResponseSerializerPtr customResponseSerializer = {}) const;

private:
    engine::HttpRequest CreateRequest(const std::string& path, engine::HttpMethod verb, engine::Json parameters) const;

    std::string _baseUrl;
    std::string _userAgents;
    RequestSerializerPtr _requestSerializer;
    ResponseSerializerPtr _responseSerializer;
    Decorators _requestDecorators;
};

}  // namespace quorrel
