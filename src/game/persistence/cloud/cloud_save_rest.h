#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/rest/rest_client.h"

namespace quorrel {

/// The client of the cloud save service (docs/formats/cloud_save.md). Every failure reaches the completion, in a later
/// frame, as an error text with a null answer: the status in decimal, or why no answer came.
class CloudSaveRest {
public:
    using Completion = std::function<void(const RestError& error, const engine::Json& answer)>;
    using Progress = std::function<void(int64_t received, int64_t total)>;

    /// `baseUrl` ends in "/". The credentials are the settings', and the pins the application root's.
    explicit CloudSaveRest(std::string baseUrl);

    /// The answer is decoded if the server says that it is JSON, and is otherwise a string.
    void Get(const std::string& path, Completion completion, const engine::Json& query = {}, Progress progress = {},
             engine::HttpHeaders headers = {}) const;
    /// The answer is the body, as a string.
    void Put(const std::string& path, const engine::Json& parameters, Completion completion,
             float timeoutSeconds) const;
    void Post(const std::string& path, const engine::Json& parameters, Completion completion,
              float timeoutSeconds) const;

private:
    void jsonRequest(engine::HttpMethod method, const std::string& path, const engine::Json& parameters,
                     Completion completion, float timeoutSeconds) const;
    void Send(engine::HttpRequest request, engine::HttpCallback completion, engine::HttpCallback progress) const;

    std::string _baseUrl;
    BasicAuthDecorator _basicAuth;
    std::shared_ptr<const IRequestDecorator> _certificateValidator;
};

}  // namespace quorrel
