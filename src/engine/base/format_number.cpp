/*
 * Writes numbers as text by a format string. `ReadStandard` first decides whether the format is a
 * letter with a count; what it declines is a custom format. Integers settle G, R, D and X
 * themselves, and floats settle G, R and values that are not finite; the rest meets in
 * `DecimalText`. There the number is a `Decimal`, a `Layout` says what surrounds its digits, and
 * rounding works on decimal digits before the sign is chosen.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

namespace engine {
namespace {

// The significant digits that a text keeps: the default count of G, and the length to which a
// `Decimal` is cut. 0.1f widens to 0.10000000149, and 7 digits drop that tail before any rounding
// sees it.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int DefaultDecimals = 2;

/// A number as decimal digits, so that rounding sees the 2.675 that was written and not the binary value below it.
class Decimal {
public:
    // The sign is cut from the text instead of negating the value, because the lowest int64_t has
    // no positive twin.
    explicit Decimal(int64_t value) : _negative(value < 0), _digits(std::to_string(value).substr(value < 0 ? 1 : 0)) {
        _point = static_cast<int>(_digits.size());
    }

    // Expects a finite value. 1234.5 to 7 digits gives "1.234500e+03": the digits become 1234500
    // and the point 3 + 1 = 4. 0.05 gives a point of -1, so a zero follows the point before the
    // first digit.
    Decimal(double value, int significant) : _negative(value < 0.0) {
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
        const size_t exponent = text.find('e');
        _digits = Replace(text.substr(0, exponent), ".", "");
        _point = ParseInt(text.substr(exponent + 1)) + 1;
    }

    bool IsZero() const { return _digits.find_first_not_of('0') == std::string::npos; }
    bool IsNegative() const { return _negative && !IsZero(); }

    Decimal AsPercent() const {
        Decimal percent = *this;
        percent._point += 2;
        return percent;
    }

    /// Halves go away from zero.
    Decimal Rounded(int decimals) const {
        Decimal result = *this;
        const int kept = _point + decimals;
        // The zero in front leaves room for a carry and moves the point by one. 9.99 to one
        // decimal becomes "099", the trailing nines go, and the 0 rises to 1 with the point at 2:
        // 10.
        result._digits = "0" + _digits.substr(0, static_cast<size_t>(std::max(kept, 0)));
        ++result._point;
        if (Digit(kept) >= '5') {
            const size_t last = result._digits.find_last_not_of('9');
            ++result._digits[last];
            result._digits.resize(last + 1);
        }
        return result;
    }

    /// The digits before the point, padded with zeros to `least`.
    std::string Whole(int least) const {
        std::string text = Digits(0, _point);
        text.erase(0, text.find_first_not_of('0'));
        return PadLeft(text, least, '0');
    }

    /// The point and `least` to `most` digits after it, or nothing.
    std::string Fraction(int least, int most) const {
        std::string text = Digits(_point, _point + most);
        // Trailing zeros go, but not below `least`: 1.50 under "0.0#" gives ".5".
        text.resize(std::max(text.find_last_not_of('0') + 1, static_cast<size_t>(least)));
        return text.empty() ? text : "." + text;
    }

private:
    char Digit(int index) const {
        return index >= 0 && index < static_cast<int>(_digits.size()) ? _digits[static_cast<size_t>(index)] : '0';
    }

    std::string Digits(int from, int to) const {
        std::string text;
        for (int index = from; index < to; ++index) {
            text += Digit(index);
        }
        return text;
    }

    bool _negative;
    std::string _digits;
    int _point = 0;  // how many digits come before the point
};

/// How a number is laid out. Both the standard formats and a section of a custom one come down to this.
struct Layout {
    std::string prefix;
    std::string suffix;
    int leastWhole = 0;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool hasDigits = false;
    bool grouped = false;
    bool percent = false;

    Decimal Rounded(const Decimal& number) const {
        // Percent comes before rounding: 0.126 under P0 gives 13, while rounding first would leave
        // 0.
        return (percent ? number.AsPercent() : number).Rounded(mostDecimals);
    }

    std::string WithoutSign(const Decimal& number) const {
        const Decimal rounded = Rounded(number);
        std::string whole = rounded.Whole(leastWhole);
        // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
        // 1234,567 and then 1,234,567.
        for (size_t end = whole.size(); grouped && end > 3; end -= 3) {
            whole.insert(end - 3, ",");
        }
        return prefix + (hasDigits ? whole + rounded.Fraction(leastDecimals, mostDecimals) : "") + suffix;
    }

    std::string WithSign(const Decimal& number) const {
        // The sign is judged after rounding, so -0.001 with two decimals prints as "0.00".
        return (Rounded(number).IsNegative() ? "-" : "") + WithoutSign(number);
    }
};

Layout ReadSection(std::string_view section) {
    Layout layout;
    bool pastPoint = false;
    for (size_t at = 0; at < section.size(); ++at) {
        const char character = section[at];
        if (character == '0' || character == '#') {
            layout.hasDigits = true;
            if (pastPoint) {
                ++layout.mostDecimals;
                // A 0 also makes the places before it required: "0.0#0" needs three decimals.
                layout.leastDecimals = character == '0' ? layout.mostDecimals : layout.leastDecimals;
            } else if (character == '0' || layout.leastWhole > 0) {
                ++layout.leastWhole;
            }
        } else if (character == '.') {
            pastPoint = true;
        } else if (character == ',' && layout.hasDigits) {
            layout.grouped = true;
        } else {
            layout.percent = layout.percent || character == '%';
            // A backslash yields to the character after it, which is then plain text: "\%" prints
            // the sign without scaling. At the end of a section it stands for itself.
            at += character == '\\' && at + 1 < section.size() ? 1 : 0;
            (layout.hasDigits ? layout.suffix : layout.prefix) += section[at];
        }
    }
    return layout;
}

std::string CustomText(const Decimal& number, std::string_view format) {
    const std::vector<std::string> sections = Split(format, ";");
    // A negative section must write its own sign; without one, or with an empty one, the first
    // section serves and gets a "-".
    const bool ownNegative = number.IsNegative() && sections.size() > 1 && !sections[1].empty();
    const Layout layout = ReadSection(sections[ownNegative ? 1 : 0]);
    // Whatever rounds to zero counts as zero: 0.04 under "0.0;-0.0;none" prints "none", and -0.04
    // does too.
    if (layout.Rounded(number).IsZero()) {
        return ReadSection(sections[sections.size() > 2 ? 2 : 0]).WithoutSign(Decimal(0));
    }
    return ownNegative ? layout.WithoutSign(number) : layout.WithSign(number);
}

struct StandardFormat {
    char letter = 'G';  // in capitals
    std::optional<int> count;
};

// A letter and up to two digits, such as "N2"; an empty format means G. Such a text never reaches
// the custom formats, so a lone letter is not a literal.
std::optional<StandardFormat> ReadStandard(std::string_view format) {
    if (format.empty()) {
        return StandardFormat{};
    }
    const auto first = static_cast<unsigned char>(format.front());
    if (format.size() > 3 || std::isalpha(first) == 0 ||
        format.find_first_not_of("0123456789", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return StandardFormat{static_cast<char>(std::toupper(first)), TryParseInt(format.substr(1))};
}

/// The formats that integers and floats share.
std::string DecimalText(const Decimal& number, std::string_view format) {
    const std::optional<StandardFormat> standard = ReadStandard(format);
    if (!standard) {
        return CustomText(number, format);
    }
    const char letter = standard->letter;
    if (letter != 'F' && letter != 'N' && letter != 'P') {
        throw Error(fmt::format("The format \"{}\" does not suit this number", format));
    }
    Layout layout;
    layout.hasDigits = true;
    layout.leastWhole = 1;
    layout.leastDecimals = layout.mostDecimals = standard->count.value_or(DefaultDecimals);
    layout.grouped = letter != 'F';
    layout.percent = letter == 'P';
    layout.suffix = layout.percent ? " %" : "";
    return layout.WithSign(number);
}

template <typename Float>
std::string FloatText(Float value, std::string_view format, int significant) {
    // The format has no say here; "inf" has no exponent for `Decimal` to read.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    const Float plain = value == 0 ? 0 : value;  // never "-0"
    const std::optional<StandardFormat> standard = ReadStandard(format);
    if (standard && standard->letter == 'R') {
        // The shortest text that reads back as the same `Float`, which is why the value has not
        // been widened to double.
        return ToUpper(fmt::format("{}", plain));
    }
    if (standard && standard->letter == 'G') {
        return fmt::format("{:.{}G}", plain, standard->count.value_or(significant));
    }
    return DecimalText(Decimal(plain, significant), format);
}

}  // namespace

std::string ToText(float value) {
    return ToText(value, "G");
}

std::string ToText(double value) {
    return ToText(value, "G");
}

std::string ToText(float value, std::string_view format) {
    return FloatText(value, format, FloatDigits);
}

std::string ToText(double value, std::string_view format) {
    return FloatText(value, format, DoubleDigits);
}

std::string ToText(int64_t value, std::string_view format) {
    const std::optional<StandardFormat> standard = ReadStandard(format);
    // At least one digit, or 0 under D would print as nothing.
    const int width = standard ? std::max(standard->count.value_or(1), 1) : 1;
    switch (standard ? standard->letter : '\0') {
        case 'G':
        case 'R':
            return std::to_string(value);
        case 'D':
            return (value < 0 ? "-" : "") + Decimal(value).Whole(width);
        case 'X': {
            // Negative numbers show their two's complement, so -1 gives sixteen f's.
            const std::string digits = fmt::format("{:0{}x}", static_cast<uint64_t>(value), width);
            return format.front() == 'X' ? ToUpper(digits) : digits;
        }
        default:
            return DecimalText(Decimal(value), format);
    }
}

}  // namespace engine
