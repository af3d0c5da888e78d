/*
 * Turns the values of a recipe into vectors, colours and bounded numbers, and supplies defaults
 * for members left out. Reading the raw type is left to `JsonReader`; the checks added here are on
 * range and colour, and both report through the reader's `Fail`. The `Or` functions test only for
 * absence, so a member that is present is read as its type, and neither it nor the default is held
 * to a range.
 */
#include "art/driver/recipe_values.h"

#include <fmt/format.h>

namespace art {

namespace {

template <class Number>
Number Within(const engine::JsonReader& value, Number number, Number lowest, Number highest) {
    // Both bounds pass: for 16 to 1024, 16 and 1024 are returned and 15 fails.
    if (number < lowest || number > highest) {
        value.Fail(fmt::format("expected {} to {}, found {}", lowest, highest, number));
    }
    return number;
}

}  // namespace

engine::Vector2 ReadVector2(const engine::JsonReader& value) {
    const std::vector<float> numbers = value.Floats(2);
    return {numbers[0], numbers[1]};
}

engine::Vector3 ReadVector3(const engine::JsonReader& value) {
    const std::vector<float> numbers = value.Floats(3);
    return {numbers[0], numbers[1], numbers[2]};
}

engine::Color ReadColor(const engine::JsonReader& value) {
    const std::optional<engine::Color> color = engine::TryParseColor(value.String());
    if (!color) {
        value.Fail(fmt::format("expected a colour such as \"#C04030\", found \"{}\"", value.String()));
    }
    // `Fail` must not return, or this would read an empty optional.
    return *color;
}

float ReadFloat(const engine::JsonReader& value, float lowest, float highest) {
    return Within(value, value.Float(), lowest, highest);
}

int ReadInt(const engine::JsonReader& value, int lowest, int highest) {
    return Within(value, value.Int(), lowest, highest);
}

float FloatOr(const engine::JsonReader& object, std::string_view name, float absent) {
    const auto member = object.Find(name);
    return member ? member->Float() : absent;
}

int IntOr(const engine::JsonReader& object, std::string_view name, int absent) {
    const auto member = object.Find(name);
    return member ? member->Int() : absent;
}

bool BoolOr(const engine::JsonReader& object, std::string_view name, bool absent) {
    const auto member = object.Find(name);
    return member ? member->Bool() : absent;
}

std::string StringOr(const engine::JsonReader& object, std::string_view name, std::string_view absent) {
    const auto member = object.Find(name);
    return member ? member->String() : std::string(absent);
}

}  // namespace art
