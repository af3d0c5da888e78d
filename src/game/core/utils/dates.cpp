/*
 * Converts dates and durations to and from numbers, text and the field-by-field structs that files
 * hold. The two duration texts share `UnitsOf`, which rounds and drops the leading empty units, so
 * they agree on what the largest unit is. There are two ways to read a date from text:
 * `DateTimeParse` gives a substitute when it fails, while `ToDateTime` throws. There are also two
 * ways to Unix time: `ToUnix` converts to UTC first, and the functions at the end do not.
 */
#include "game/core/utils/dates.h"

#include <array>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/utils/error_reports.h"
#include "widgets/localization.h"

namespace quorrel {

using engine::DateTime;
using engine::TimeSpan;

namespace VantorUtils {
namespace {

// One part of a duration with the localization key of its text.
struct Unit {
    int count;
    const char* key;

    /// Each language places the number: "1 min", and "1 分钟", whose bare "分" would read as a point.
    std::string Text() const { return widgets::Localization::Format(key, count); }
};

/// From the largest unit that the duration reaches, down to the seconds.
std::vector<Unit> UnitsOf(TimeSpan exact) {
    // Adding 999 ms before the parts are cut off rounds up: 59.001 s becomes 1 min 0 s, while
    // exactly 59 s stays 59 s. A countdown thus shows 0 only when it is over.
    const TimeSpan span = exact + TimeSpan::FromMilliseconds(999);
    const std::array<Unit, 4> units{{{span.Days(), "DaysAbbreviation"},
                                     {span.Hours(), "HoursAbbreviation"},
                                     {span.Minutes(), "MinutesAbbreviation"},
                                     {span.Seconds(), "SecondsAbbreviation"}}};
    // The search stops short of the seconds, so these are always in the list and it is never
    // empty. Units after the first stay even at 0, which keeps the next smaller unit at index 1.
    return {std::find_if(units.begin(), units.end() - 1, [](const Unit& unit) { return unit.count > 0; }), units.end()};
}

}  // namespace

double ToUnix(DateTime date) {
    return (date.ToUniversalTime() - Epoch()).TotalMilliseconds();
}

DateTime AsLocal(DateTime date) {
    return date.WithKind(engine::DateTimeKind::Local);
}

TimeSpan Second(int count) {
    return TimeSpan::FromSeconds(count);
}

TimeSpan Multiply(TimeSpan span, int factor) {
    return TimeSpan::FromTicks(span.Ticks() * factor);
}

TimeSpan Multiply(TimeSpan span, double factor) {
    // The product goes through a double, so very long spans can lose single ticks.
    return TimeSpan::FromTicks(engine::ToLong(static_cast<double>(span.Ticks()) * factor));
}

DateTime DateTimeParse(std::string_view text) {
    // 100,000 days are about 273.8 years, which counted from the start of year 1 end in the year
    // 274.
    constexpr double FallbackDays = 100'000;
    if (const std::optional<DateTime> date = engine::TryParseDateTime(text)) {
        return *date;
    }
    engine::Log::Warning("Couldn't parse the date correctly: {}", text);
    // The warning is logged in either case, but the report is sent only while the runtime exists.
    if (engine::Runtime::Exists()) {
        ErrorReports::Report("Couldn't parse the date correctly:" + std::string(text));
    }
    return DateTime::MinValue().AddDays(FallbackDays);
}

std::string Serialize(DateTime date) {
    return engine::ToText(date, "O");
}

DateTime ToDateTime(std::string_view text) {
    if (const std::optional<DateTime> date = engine::TryParseRoundTripDateTime(text)) {
        return *date;
    }
    throw engine::Error("\"{}\" is not a date in the round-trip form", text);
}

std::string FormatTimeSpan(TimeSpan span) {
    const std::vector<Unit> units = UnitsOf(span);
    std::string text;
    for (const Unit& unit : units) {
        // A count of 0 is left out unless it is the sole unit, so that an empty duration still
        // shows its seconds.
        if (unit.count != 0 || units.size() == 1) {
            // The address tells the last unit from the others, which works because the loop holds
            // references into the list.
            text += unit.Text() + (&unit == &units.back() ? "" : " ");
        }
    }
    return text;
}

std::string FormatTimeSpanShorter(TimeSpan span) {
    const std::vector<Unit> units = UnitsOf(span);
    // Only the direct neighbour counts: 1 day, 0 hours and 5 minutes give the days alone.
    return units.size() > 1 && units[1].count != 0 ? units[0].Text() + " " + units[1].Text() : units[0].Text();
}

std::string ConvertToTimer(float seconds) {
    // Hours are not split off: 3,725 seconds give "62:05".
    const int minutes = engine::ToInt(seconds / 60.0f);
    const int rest = engine::ToInt(seconds) % 60;
    return minutes < 1 ? std::to_string(rest) : fmt::format("{}:{:02}", minutes, rest);
}

void TimeSpanWrapper::Describe(engine::Type<TimeSpanWrapper>& type) {
    type.Field("days", &TimeSpanWrapper::days);
    type.Field("hours", &TimeSpanWrapper::hours);
    type.Field("minutes", &TimeSpanWrapper::minutes);
    type.Field("seconds", &TimeSpanWrapper::seconds);
    type.Field("milliseconds", &TimeSpanWrapper::milliseconds);
}

// The fields need not be in their usual ranges: 90 minutes and 1 hour and 30 minutes are the same
// duration.
TimeSpan TimeSpanWrapper::ToTimeSpan() const {
    return TimeSpan::FromParts(days, hours, minutes, seconds, milliseconds);
}

// Stores the parts, not totals, and drops what is finer than a millisecond. The values are listed
// in the order of the struct's fields, so reordering those would mix them up.
void TimeSpanWrapper::SetFromTimeSpan(TimeSpan span) {
    *this = {span.Days(), span.Hours(), span.Minutes(), span.Seconds(), span.Milliseconds()};
}

void DateTimeWrapper::Describe(engine::Type<DateTimeWrapper>& type) {
    type.Field("year", &DateTimeWrapper::year);
    type.Field("month", &DateTimeWrapper::month);
    type.Field("day", &DateTimeWrapper::day);
    type.Field("hour", &DateTimeWrapper::hour);
    type.Field("minute", &DateTimeWrapper::minute);
    type.Field("second", &DateTimeWrapper::second);
    type.Field("millisecond", &DateTimeWrapper::millisecond);
    type.Field("kind", &DateTimeWrapper::kind);
}

DateTime DateTimeWrapper::ToDateTime() const {
    // Checked here because the milliseconds are added after the date is made: 1,500 would silently
    // carry into the seconds instead of being refused.
    if (millisecond < 0 || millisecond > 999) {
        throw engine::Error("A date cannot have {} milliseconds", millisecond);
    }
    return DateTime(year, month, day, hour, minute, second, kind).AddMilliseconds(millisecond);
}

}  // namespace VantorUtils

namespace Ovix::DateTimeExtensions {

DateTime FromEpoch(int64_t seconds) {
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

int64_t ToMillis(DateTime date) {
    return (date - DateTime::UnixEpoch()).Ticks() / engine::TicksPerMillisecond;
}

int64_t ToEpoch(DateTime date) {
    // The division cuts toward zero, so 1,999 ms give 1, and -1,500 ms, before the epoch, give -1
    // and not -2.
    return ToMillis(date) / 1000;
}

}  // namespace Ovix::DateTimeExtensions
}  // namespace quorrel
