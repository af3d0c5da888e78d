/*
 * Writes request bodies from parameters and reads answer bodies for the REST client. None of the
 * serializers holds state, so one instance can serve many requests at once.
 */
#include "game/services/rest/serializers.h"

#include "engine/base/text.h"
#include "game/services/rest/json_helper.h"

namespace quorrel {

void UrlFormRequestSerializer::Serialize(engine::HttpRequest& request, const engine::Json& parameters) const {
    request.SetForm(JsonHelper::TextMembers(parameters));
}

void JsonRequestSerializer::Serialize(engine::HttpRequest& request, const engine::Json& parameters) const {
    // Null and an empty object both leave the request untouched.
    if (parameters.IsObject() && !parameters.AsObject().empty()) {
        request.headers.Set("Content-Type", JsonContentType);
        request.body = JsonHelper::ToJson(parameters);
    }
}

engine::Json TextResponseSerializer::Serialize(const engine::HttpResponse& response) const {
    return response.body;
}

engine::Json JsonResponseSerializer::Serialize(const engine::HttpResponse& response) const {
    // An undeclared body is dropped unparsed, so an HTML error page becomes null.
    return DeclaresJson(response.headers) ? JsonHelper::ObjectFromJson(response.body) : engine::Json();
}

bool DeclaresJson(const engine::HttpHeaders& headers) {
    // Lowercased, then searched, so "Application/JSON; charset=utf-8" counts too.
    return engine::Contains(engine::ToLower(headers.Get("Content-Type")), "application/json");
}

}  // namespace quorrel
