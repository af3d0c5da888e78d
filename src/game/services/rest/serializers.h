#pragma once

#include "engine/base/json.h"
#include "engine/net/http.h"

namespace quorrel {

constexpr const char* JsonContentType = "application/json; charset=UTF-8";

/// Writes a request's body and content type from its parameters: an object, or null for none.
class IRequestParametersSerializer {
public:
    virtual ~IRequestParametersSerializer() = default;
    virtual void Serialize(engine::HttpRequest& request, const engine::Json& parameters) const = 0;
};

/// Turns an answer of any status into the body that the caller gets.
class IResponseSerializer {
public:
    virtual ~IResponseSerializer() = default;
    virtual engine::Json Serialize(const engine::HttpResponse& response) const = 0;
};

/// A URL-encoded form of every parameter.
class UrlFormRequestSerializer : public IRequestParametersSerializer {
public:
    void Serialize(engine::HttpRequest& request, const engine::Json& parameters) const override;
};

/// A JSON object; without parameters, neither a body nor a content type.
class JsonRequestSerializer : public IRequestParametersSerializer {
public:
    void Serialize(engine::HttpRequest& request, const engine::Json& parameters) const override;
};

/// The body as a string.
class TextResponseSerializer : public IResponseSerializer {
public:
    engine::Json Serialize(const engine::HttpResponse& response) const override;
};

/// The parsed body if the answer says that it is JSON, and it is; otherwise null.
class JsonResponseSerializer : public IResponseSerializer {
public:
    engine::Json Serialize(const engine::HttpResponse& response) const override;
};

/// Whether the content type among the headers is JSON.
bool DeclaresJson(const engine::HttpHeaders& headers);

}  // namespace quorrel
