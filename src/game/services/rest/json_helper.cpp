/*
 * Turns text into JSON and back, replacing parse errors and unexpected kinds of value with null or
 * an empty container.
 */
#include "game/services/rest/json_helper.h"

#include "engine/base/error.h"
#include "game/core/utils/dictionaries.h"

namespace quorrel::JsonHelper {

using engine::Json;

std::string ToJson(const Json& value) {
    return value.Dump();
}

// Accepts any JSON value, not just objects: "3" gives a number. The two readers below build on it
// and check the kind.
Json ObjectFromJson(std::string_view text) {
    try {
        return Json::Parse(text);
    } catch (const engine::Error&) {
        return nullptr;
    }
}

Json ListFromJson(std::string_view text) {
    Json value = ObjectFromJson(text);
    // The text {"a":1} gives an empty list here, just as malformed text does.
    return value.IsArray() ? std::move(value) : Json(Json::Array{});
}

Json DictionaryFromJson(std::string_view text) {
    Json value = ObjectFromJson(text);
    return value.IsObject() ? std::move(value) : Json(Json::Object{});
}

engine::NameValues TextMembers(const Json& dictionary) {
    engine::NameValues members;
    if (dictionary.IsObject()) {
        for (const auto& [name, value] : dictionary.AsObject()) {
            members.emplace_back(name, VantorUtils::PlainText(value));
        }
    }
    return members;
}

}  // namespace quorrel::JsonHelper
