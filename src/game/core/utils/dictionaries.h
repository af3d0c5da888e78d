#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

// Tolerant readers and small editors of decoded JSON objects, such as a server's replies. A value that is not an
// object reads as an empty one.

namespace quorrel::VantorUtils {

/// A text as it stands, a number or flag as `engine::ToText` prints it, nothing for null, and JSON for the rest.
std::string PlainText(const engine::Json& value);

/// The member, unless it is absent or null.
engine::Json Fetch(const engine::Json& object, std::string_view key, engine::Json fallback = {});

/// The same for any standard map.
template <class Map>
    requires requires { typename Map::mapped_type; }
typename Map::mapped_type Fetch(const Map& map, const typename Map::key_type& key,
                                typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

/// 0 when absent or null. Floats round half to even, and flags are 1 and 0. Anything else that makes no 32-bit
/// integer is an `Error`.
int FetchInt(const engine::Json& object, std::string_view key);

/// The member if its plain text is a 32-bit integer, else the fallback.
int FetchInt(const engine::Json& object, std::string_view key, int fallback);

/// The member if it is a number or a text that reads as one, else the fallback.
float FetchFloat(const engine::Json& object, std::string_view key, float fallback = 0.0f);
double FetchDouble(const engine::Json& object, std::string_view key, double fallback);

/// The member if it is of the same kind as the fallback.
engine::Json FetchNullable(const engine::Json& object, std::string_view key, engine::Json fallback);

/// True, with the value, for an integer that fits. Otherwise false, with -1.
bool TryParse(const engine::Json& value, int& result);

/// A later member replaces an earlier one of the same name.
engine::Json Merge(engine::Json first, const std::vector<engine::Json>& others);

/// Moves the members that are present to their new names and counts them. Lists of unequal length give -1.
int RenameKeys(engine::Json& object, const std::vector<std::string>& oldKeys, const std::vector<std::string>& newKeys);

/// Adds a value whose plain text is not empty. A key that is taken is an `Error`.
void AddIfNotEmpty(engine::Json& object, std::string_view key, engine::Json value);

/// "{a=1,b=2}".
std::string ToDebugString(const engine::Json& object);

}  // namespace quorrel::VantorUtils
