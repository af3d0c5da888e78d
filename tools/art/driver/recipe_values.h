#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/json_reader.h"
#include "engine/base/vector.h"

namespace art {

// The values that recipes are written in. A wrong one is an `engine::Error` that gives its file and place.

/// `[x, y]` and `[x, y, z]`.
engine::Vector2 ReadVector2(const engine::JsonReader& value);
engine::Vector3 ReadVector3(const engine::JsonReader& value);

/// "#RRGGBB" or "#RRGGBBAA".
engine::Color ReadColor(const engine::JsonReader& value);

/// A number that must lie between the bounds, both included.
float ReadFloat(const engine::JsonReader& value, float lowest, float highest);
int ReadInt(const engine::JsonReader& value, int lowest, int highest);

// Members that may be left out.
float FloatOr(const engine::JsonReader& object, std::string_view name, float absent);
int IntOr(const engine::JsonReader& object, std::string_view name, int absent);
bool BoolOr(const engine::JsonReader& object, std::string_view name, bool absent);
std::string StringOr(const engine::JsonReader& object, std::string_view name, std::string_view absent);

/// One of several words, each of which stands for a value. The error for any other lists them.
template <class Value>
Value ReadChoice(const engine::JsonReader& value, std::initializer_list<std::pair<std::string_view, Value>> choices) {
    std::string words;
    for (const auto& [word, choice] : choices) {
        if (word == value.String()) {
            return choice;
        }
        words.append(words.empty() ? "" : ", ").append(word);
    }
    value.Fail("expected one of " + words + ", found \"" + value.String() + "\"");
}

}  // namespace art
