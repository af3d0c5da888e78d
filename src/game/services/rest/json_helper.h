#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/net/url.h"

/// JSON as the services exchange it. Null stands for "none" throughout, and no reader throws.
namespace quorrel::JsonHelper {

std::string ToJson(const engine::Json& value);

/// Null for text that is not JSON.
engine::Json ObjectFromJson(std::string_view text);
/// Always a list: an empty one unless the text is a JSON list.
engine::Json ListFromJson(std::string_view text);
/// Always an object: an empty one unless the text is a JSON object.
engine::Json DictionaryFromJson(std::string_view text);

/// An object's members with their values as plain text; none for anything but an object.
engine::NameValues TextMembers(const engine::Json& dictionary);

}  // namespace quorrel::JsonHelper
