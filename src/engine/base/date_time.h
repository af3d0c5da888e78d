#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int64_t TicksPerMillisecond = 10'000;
constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr int64_t TicksPerDay = 24 * TicksPerHour;

/// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }

    /// These round to the nearest millisecond and saturate; NaN gives zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    /// The plain sum of the parts, each of which may exceed its natural range. A sum too long to hold is an `Error`.
    static TimeSpan FromParts(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    constexpr int64_t Ticks() const { return _ticks; }

    /// The components, each with the sign of the whole.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return In(TicksPerDay); }
    constexpr double TotalHours() const { return In(TicksPerHour); }
    constexpr double TotalMinutes() const { return In(TicksPerMinute); }
    constexpr double TotalSeconds() const { return In(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return In(TicksPerMillisecond); }

    constexpr TimeSpan Absolute() const { return _ticks < 0 ? -*this : *this; }

    constexpr TimeSpan operator-() const { return TimeSpan() - *this; }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    /// Sums and differences saturate, so that `MaxValue` can stand for "never".
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        int64_t sum = 0;
        const bool overflowed = __builtin_add_overflow(a._ticks, b._ticks, &sum);
        return overflowed ? (b._ticks > 0 ? MaxValue() : MinValue()) : TimeSpan(sum);
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        int64_t difference = 0;
        const bool overflowed = __builtin_sub_overflow(a._ticks, b._ticks, &difference);
        return overflowed ? (b._ticks < 0 ? MaxValue() : MinValue()) : TimeSpan(difference);
    }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    constexpr double In(int64_t unit) const { return static_cast<double>(_ticks) / static_cast<double>(unit); }

    int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time of the years 1 to 9999, as ticks of 100 ns since 0001-01-01. It starts as that earliest date.
/// Comparing and subtracting ignore the kind. Arithmetic that would leave the range stops at its end.
/// A date knows no clock: the present comes from `Time::UtcNow`.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;

    /// Parts that make no date are an `Error`.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime date;
        date._ticks = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        date._kind = kind;
        return date;
    }
    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return FromTicks(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return FromTicks(719'162 * TicksPerDay, DateTimeKind::Utc); }

    /// Whether the parts name a moment of the calendar.
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr engine::DayOfWeek DayOfWeek() const {
        return static_cast<engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
    }
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }

    /// Midnight of the same day.
    constexpr DateTime Date() const { return FromTicks(_ticks - _ticks % TicksPerDay, _kind); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TicksPerDay); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

    /// Keeps the day of the month, or takes the last day of a shorter one.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// The same ticks under another kind.
    constexpr DateTime WithKind(DateTimeKind kind) const { return FromTicks(_ticks, kind); }

    /// Convert with `TimeZone::Local`. An unspecified kind is taken to be the one converted from.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend constexpr DateTime operator+(DateTime date, TimeSpan span) {
        return FromTicks((TimeSpan::FromTicks(date._ticks) + span).Ticks(), date._kind);
    }
    friend constexpr DateTime operator-(DateTime date, TimeSpan span) { return date + -span; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a._ticks - b._ticks); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// The rule that turns UTC into wall-clock time: a fixed offset, or the operating system's zone.
class TimeZone {
public:
    /// UTC itself.
    TimeZone() = default;

    static TimeZone Fixed(TimeSpan offset);
    static TimeZone System();

    /// The zone in which dates of this process are local: UTC until the host sets another, before it starts threads.
    static TimeZone Local();
    static void SetLocal(TimeZone zone);

    /// How far the wall clock is ahead of UTC at a moment given in UTC.
    TimeSpan OffsetAt(DateTime utc) const;

private:
    std::optional<TimeSpan> _fixedOffset = TimeSpan::Zero();
};

/// The general form, "MM/dd/yyyy HH:mm:ss".
std::string ToText(DateTime date);

/// By a pattern of yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s and f to fffffff. A backslash keeps the character after
/// it, and all others stand for themselves. The pattern "O" is the round-trip form: yyyy-MM-ddTHH:mm:ss.fffffff, then
/// "Z" for UTC, the offset for local time, and nothing for an unspecified kind.
std::string ToText(DateTime date, std::string_view pattern);

/// "[-][d.]hh:mm:ss[.fffffff]".
std::string ToText(TimeSpan span);

/// Reads yyyy-MM-dd or MM/dd/yyyy, then perhaps a blank or "T" and HH:mm[:ss[.fraction]], then perhaps "Z" or an
/// offset. A text with a zone gives that instant in local time; one without gives an unspecified kind.
std::optional<DateTime> TryParseDateTime(std::string_view text);

/// As `TryParseDateTime`, but takes the round-trip form alone.
std::optional<DateTime> TryParseRoundTripDateTime(std::string_view text);

/// Reads what `ToText` writes; the seconds may be left out.
std::optional<TimeSpan> TryParseTimeSpan(std::string_view text);

}  // namespace engine
