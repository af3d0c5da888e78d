#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/error.h"
#include "engine/base/ref.h"
#include "engine/net/http.h"
#include "game/services/security/certificate_validators.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// For a caller that wants to treat a refused server as an error of its own kind.
class ValidationFailedException : public engine::Error {
public:
    explicit ValidationFailedException(const std::string& message = "Validation failed",
                                       std::exception_ptr inner = nullptr)
        : Error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

}  // namespace quorrel

/// HTTPS to the maker's own services, with the pins and the client certificate below `resources/Certificates`.
/// Sending throws, and sends nothing, if one of those files is missing or does not open.
namespace quorrel::Ovix::Modules::SecureNetworking {

/// A finished request.
class Response {
public:
    explicit Response(engine::HttpResponse response) : _response(std::move(response)) {}

    int StatusCode() const { return _response.status; }
    bool IsSuccess() const { return _response.IsSuccess(); }
    const std::string& Data() const { return _response.body; }
    const std::string& DataAsText() const { return _response.body; }
    /// Decoded once and kept; none without a body. A body that is no picture throws.
    engine::Ref<engine::Texture> DataAsTexture2D() const;

private:
    engine::HttpResponse _response;
    mutable engine::Ref<engine::Texture> _texture;
};

/// Gets none when no answer came, as from a refused server. It runs in a later frame.
using Callback = std::function<void(const std::optional<Response>&)>;
/// A name may repeat. Pairs with an empty value are left out.
using Query = std::optional<engine::NameValues>;

/// Where a request goes, and as whom. Credentials are sent only if both halves are given.
struct Endpoint {
    std::string baseAddress;
    std::string path;
    std::string login = {};
    std::string password = {};
};

void Get(const Endpoint& endpoint, Callback callback, const Query& query = {});
void Post(const Endpoint& endpoint, std::string body, Callback callback, const Query& query = {});
void Put(const Endpoint& endpoint, std::string body, Callback callback, const Query& query = {});
void Patch(const Endpoint& endpoint, std::string body, Callback callback, const Query& query = {});
/// Posts the entries as a JSON object of strings.
void Post(const Endpoint& endpoint, const engine::NameValues& entries, Callback callback);

engine::HttpRequest CreateRequest(const Endpoint& endpoint, engine::HttpMethod verb, std::string body,
                                  const Query& query);
void GetResponse(engine::HttpRequest request, Callback callback);

/// Accepts a pinned server that is not self-signed. Any thread.
bool CustomCerticateValidator(const engine::Certificate& certificate, const Certificates& pins);

}  // namespace quorrel::Ovix::Modules::SecureNetworking
