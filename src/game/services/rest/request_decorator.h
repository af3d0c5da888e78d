#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/net/http.h"

namespace quorrel {

/// Changes a request after its body is written: headers, credentials, the certificate check.
class IRequestDecorator {
public:
    virtual ~IRequestDecorator() = default;

    /// `parameters` is always an object. What is added to it reaches later decorators, but not the body.
    virtual void Decorate(engine::HttpRequest& request, engine::Json& parameters) const = 0;
};

/// Sends a user name and a password with every request.
class BasicAuthDecorator : public IRequestDecorator {
public:
    BasicAuthDecorator(std::string user, std::string password) : _credentials{std::move(user), std::move(password)} {}

    void Decorate(engine::HttpRequest& request, engine::Json&) const override { request.credentials = _credentials; }

private:
    engine::HttpCredentials _credentials;
};

}  // namespace quorrel
