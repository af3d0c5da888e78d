/*
 * Fills patterns such as "{0,-8:F2}" with arguments and reads numbers and truth values from text.
 * Formatting copies plain characters, and hands what stands between braces to a helper that finds
 * the argument, its width and its format. A faulty pattern throws. The number parsers share one
 * template: the `TryParse` functions give none on failure, and the `Parse` functions throw
 * instead.
 */
#include "engine/base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace engine {
namespace {

// The limit applies to both signs, which also makes it harmless to negate the width.
constexpr int WidestPlace = 1000;

[[noreturn]] void RefusePattern(std::string_view pattern, std::string_view reason) {
    throw Error(fmt::format("The format \"{}\" has {}", pattern, reason));
}

/// The text for what stands between a pair of braces.
std::string PlaceText(std::string_view pattern, std::string_view place, std::span<const FormatArgument> arguments) {
    // For "0,-8:F2" the comma is at 1 and the colon at 4, giving index 0, width -8 and format
    // "F2". Without a colon, its position is the length of the place.
    const size_t colon = std::min(place.find(':'), place.size());
    // A comma after the colon belongs to the format, so "0:#,##0" has no width.
    const size_t comma = std::min(place.find(','), colon);
    const std::optional<int> index = TryParseInt(place.substr(0, comma));
    const std::optional<int> width = comma < colon ? TryParseInt(place.substr(comma + 1, colon - comma - 1)) : 0;
    if (!index || !width || *width < -WidestPlace || *width > WidestPlace) {
        RefusePattern(pattern, "a place that cannot be read");
    }
    if (*index < 0 || static_cast<size_t>(*index) >= arguments.size()) {
        RefusePattern(pattern, fmt::format("no argument for {{{}}}", *index));
    }
    // The minimum keeps the start within the place when there is no colon, and the format is then
    // empty.
    const std::string text =
        arguments[static_cast<size_t>(*index)].Text(place.substr(std::min(colon + 1, place.size())));
    // A negative width puts the padding on the right, a positive one on the left.
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

template <typename Number>
std::optional<Number> ReadNumber(std::string_view source) {
    std::string text = Trim(source);
    // `from_chars` takes no plus sign, so one is removed. In "+-5" it stays, and the text is
    // refused instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.erase(0, 1);
    }
    if constexpr (std::floating_point<Number>) {
        const auto wholeEnd = std::ranges::find(text, '.');
        if (!text.starts_with(',')) {
            // Commas before the point count as separators: "1,234.5" becomes "1234.5". One at the
            // start or after the point stays and makes the parse fail.
            text.erase(std::remove(text.begin(), wholeEnd, ','), wholeEnd);
        }
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12abc" is refused, as are values out of range,
    // infinities and NaN.
    return error == std::errc() && stop == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

template <typename Number>
Number RequireNumber(std::string_view text) {
    if (const std::optional<Number> value = ReadNumber<Number>(text)) {
        return *value;
    }
    throw Error(fmt::format("\"{}\" is not a {} in range", text, std::integral<Number> ? "whole number" : "number"));
}

}  // namespace

std::string FormatArgument::Text(std::string_view format) const {
    return std::visit(
        [format]<typename T>(const T& value) {
            if constexpr (std::same_as<T, std::string>) {
                // Text ignores the format; the other types pass it to their own `ToText`.
                return value;
            } else {
                return ToText(value, format);
            }
        },
        _value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char character = pattern[at];
        if (character != '{' && character != '}') {
            // A doubled brace stands for one: "{{" gives "{".
            text += character;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == character) {
            text += character;
            ++at;
        } else {
            const size_t close = pattern.find('}', at);
            // A lone "}" finds itself, and an opening brace without a partner finds nothing.
            if (close == at || close == std::string_view::npos) {
                RefusePattern(pattern, "a stray brace");
            }
            text += PlaceText(pattern, pattern.substr(at + 1, close - at - 1), arguments);
            // Goes on after the closing brace, so braces inside an argument's text are not read as
            // places.
            at = close;
        }
    }
    return text;
}

std::optional<int> TryParseInt(std::string_view text) {
    return ReadNumber<int>(text);
}

std::optional<int64_t> TryParseLong(std::string_view text) {
    return ReadNumber<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return ReadNumber<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return ReadNumber<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    // Case and outer white space do not matter, but "1" or "yes" gives none.
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

int ParseInt(std::string_view text) {
    return RequireNumber<int>(text);
}

int64_t ParseLong(std::string_view text) {
    return RequireNumber<int64_t>(text);
}

float ParseFloat(std::string_view text) {
    return RequireNumber<float>(text);
}

double ParseDouble(std::string_view text) {
    return RequireNumber<double>(text);
}

}  // namespace engine
