/*
 * Turns dates and time spans into text and back. Writing walks a pattern run by run, and the
 * default and round-trip forms are themselves patterns fed to that walk. Reading matches the text
 * against a regular expression, converts its groups to numbers, with an absent group counting as
 * zero, and assembles the value from them. Text of another shape gives no value instead of an
 * error.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace engine {
namespace {

constexpr size_t FractionDigits = 7;

// The zeros in front carry meaning: 1234 ticks past the second must give "0001234". Negative ticks
// would bring a sign into the digits, so the text of a span passes its absolute size.
std::string FractionText(int64_t ticks) {
    return fmt::format("{:07}", ticks % TicksPerSecond);
}

// Padding on the right turns the digits into ticks: "5" becomes "5000000", and an empty group
// becomes zero. Digits past the seventh are cut off, not rounded.
TimeSpan ReadFraction(const std::string& digits) {
    return TimeSpan::FromTicks(ParseLong(PadRight(digits.substr(0, FractionDigits), FractionDigits, '0')));
}

int NumberOrZero(const std::string& digits) {
    return TryParseInt(digits).value_or(0);
}

std::string ZoneText(DateTime date) {
    if (date.Kind() != DateTimeKind::Local) {
        return date.Kind() == DateTimeKind::Utc ? "Z" : "";
    }
    const TimeSpan offset = date - date.ToUniversalTime();
    // The sign is written apart from the size, because an offset of minus half an hour has zero
    // hours and would otherwise lose it.
    const TimeSpan size = offset.Absolute();
    return fmt::format("{}{:02}:{:02}", offset < TimeSpan::Zero() ? '-' : '+', size.Hours(), size.Minutes());
}

/// The text for a run of `count` times the same character of a pattern.
std::string FieldText(DateTime date, char letter, size_t count) {
    const auto padded = [count](int value) { return fmt::format("{:0{}}", value, count); };
    switch (letter) {
        case 'y':
            // Up to two letters give the year within its century, so 2024 is "24" for "yy" and
            // "2024" for "yyyy".
            return padded(count <= 2 ? date.Year() % 100 : date.Year());
        case 'M':
            return padded(date.Month());
        case 'd':
            return padded(date.Day());
        case 'H':
            return padded(date.Hour());
        case 'm':
            return padded(date.Minute());
        case 's':
            return padded(date.Second());
        case 'f':
            // Cuts without rounding: "fff" gives the first three of the seven digits.
            return FractionText(date.Ticks()).substr(0, count);
        default:
            return std::string(count, letter);
    }
}

}  // namespace

std::string ToText(DateTime date) {
    return ToText(date, "MM/dd/yyyy HH:mm:ss");
}

std::string ToText(DateTime date, std::string_view pattern) {
    if (pattern == "O" || pattern == "o") {
        return ToText(date, "yyyy-MM-ddTHH:mm:ss.fffffff") + ZoneText(date);
    }
    std::string text;
    while (!pattern.empty()) {
        // A backslash makes the next character plain text. One at the very end has nothing to
        // escape and is written as itself by the run below.
        if (pattern.front() == '\\' && pattern.size() > 1) {
            text += pattern[1];
            pattern.remove_prefix(2);
            continue;
        }
        // When the run reaches the end of the pattern, the search gives `npos`, which the minimum
        // turns into the remaining length.
        const size_t count = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += FieldText(date, pattern.front(), count);
        pattern.remove_prefix(count);
    }
    return text;
}

std::string ToText(TimeSpan span) {
    // Working on the size keeps the sign out of each field. A span of one day, two hours and half
    // a second gives "1.02:00:00.5000000".
    const TimeSpan size = span.Absolute();
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", span < TimeSpan::Zero() ? "-" : "",
                       size.Days() > 0 ? fmt::format("{}.", size.Days()) : "", size.Hours(), size.Minutes(),
                       size.Seconds(), size.Ticks() % TicksPerSecond != 0 ? "." + FractionText(size.Ticks()) : "");
}

std::optional<DateTime> TryParseDateTime(std::string_view text) {
    static const Regex form(R"(^\s*(?:([0-9]{4})[-/]([0-9]{1,2})[-/]([0-9]{1,2})|([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})))"
                            R"((?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\.([0-9]+))?)?)?)"
                            R"( ?(Z|([+-])([01][0-9]):?([0-5][0-9]))?\s*$)");
    const std::optional<RegexMatch> match = form.Match(text);
    if (!match) {
        return std::nullopt;
    }
    const std::vector<std::string>& part = match->groups;
    const auto number = [&](size_t group) { return NumberOrZero(part[group]); };
    // Groups 1 to 3 hold year, month and day; groups 4 to 6 hold month, day and year. Thus
    // "03/04/2024" is the fourth of March.
    const bool yearFirst = !part[1].empty();
    const int year = number(yearFirst ? 1 : 6);
    const int month = number(yearFirst ? 2 : 4);
    const int day = number(yearFirst ? 3 : 5);
    if (!DateTime::IsValid(year, month, day, number(7), number(8), number(9))) {
        return std::nullopt;
    }
    const DateTime date = DateTime(year, month, day, number(7), number(8), number(9)) + ReadFraction(part[10]);
    if (part[11].empty()) {
        return date;
    }
    const TimeSpan offset = TimeSpan::FromParts(0, number(13), number(14), 0);
    // Taking the offset away gives universal time: 12:00+02:00 is 10:00, and 12:00-02:00 is 14:00.
    // For "Z" the offset groups are empty, so nothing is shifted.
    return (part[12] == "-" ? date + offset : date - offset).ToLocalTime();
}

std::optional<DateTime> TryParseRoundTripDateTime(std::string_view text) {
    static const Regex form(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}(Z|[+-]\d\d:\d\d)?\z)");
    // The expression checks only the shape; the general parser still refuses a month of 13.
    return form.IsMatch(text) ? TryParseDateTime(text) : std::nullopt;
}

std::optional<TimeSpan> TryParseTimeSpan(std::string_view text) {
    static const Regex form(
        R"(^\s*(-?)(?:([0-9]{1,8})\.)?([01]?[0-9]|2[0-3]):([0-5]?[0-9])(?::([0-5]?[0-9])(?:\.([0-9]{1,7}))?)?\s*$)");
    const std::optional<RegexMatch> match = form.Match(text);
    if (!match) {
        return std::nullopt;
    }
    const std::vector<std::string>& part = match->groups;
    // Eight digits of days fit an `int`, and the expression holds hours to 23 and minutes and
    // seconds to 59. The sign is applied last, to the whole sum: "-1.12:00" is minus 36 hours.
    const TimeSpan span = TimeSpan::FromDays(NumberOrZero(part[2])) +
                          TimeSpan::FromParts(0, NumberOrZero(part[3]), NumberOrZero(part[4]), NumberOrZero(part[5])) +
                          ReadFraction(part[6]);
    return part[1].empty() ? span : -span;
}

}  // namespace engine
