#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/enums.h"

// Numbers to text and back, in one fixed culture: "." before the fraction and "," between thousands.

namespace engine {

/// Floats print short, to 7 significant digits, and doubles to 15; flags print as "True" and "False".
std::string ToText(float value);
std::string ToText(double value);

template <std::integral T>
std::string ToText(T value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else {
        return std::to_string(value);
    }
}

/// By a number format. The standard ones are a letter and perhaps a count: D (at least so many digits), F (decimals),
/// N (decimals, with thousands), P (per cent, "12.5 %"), X (hexadecimal), G and R (general, and exact). Custom ones
/// are made of "0", "#", ",", ".", "%" and literal text, in up to three sections for positive, negative and zero:
/// "0.00", "+#;-#". Halves round away from zero. A format that does not suit the number is an `Error`.
std::string ToText(float value, std::string_view format);
std::string ToText(double value, std::string_view format);
std::string ToText(int64_t value, std::string_view format);

inline std::string ToText(int value, std::string_view format) {
    return ToText(int64_t{value}, format);
}

/// One argument of `Format`: a number, a flag, a text, an enumerator, or anything else that has a `ToText`.
class FormatArgument {
public:
    template <typename T>
    FormatArgument(const T& value) {  // NOLINT(google-explicit-constructor): arguments convert as they are listed
        if constexpr (std::floating_point<T>) {
            _value = value;
        } else if constexpr (std::integral<T> && !std::same_as<T, bool>) {
            _value = static_cast<int64_t>(value);
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            _value = std::string(value);
        } else if constexpr (std::is_enum_v<T>) {
            _value = EnumName(value);
        } else {
            _value = ToText(value);
        }
    }

    /// Only numbers heed the format.
    std::string Text(std::string_view format) const;

private:
    std::variant<int64_t, float, double, std::string> _value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills the places {index[,width][:format]} of a pattern that comes from data, such as a text table. Doubled braces
/// stand for one, and arguments may go unused. A stray brace or a place without an argument is an `Error`.
template <typename... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{FormatArgument(arguments)...};
    return FormatList(pattern, list);
}

/// Integers take a sign and surrounding blanks, and nothing else. What does not fit the type gives none.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);

/// These also take a fraction, an exponent and thousands separators, but no name such as "NaN".
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// As the above, but what they refuse is an `Error` that quotes the text.
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace engine
