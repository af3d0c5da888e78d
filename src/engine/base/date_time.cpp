/*
 * Does the calendar and time zone work behind `TimeSpan`, `DateTime` and `TimeZone`. Ticks are
 * split into a day number, which `std::chrono` turns into year, month and day, and a time of day,
 * which is added back afterwards. Conversions between UTC and local time ask the one zone held
 * here for its offset.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/scalar.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int LastYear = 9999;
// Ticks count days from 0001-01-01 but `std::chrono` counts them from 1970-01-01; this is the
// distance, 719162 days.
constexpr int64_t EpochDay = DateTime::UnixEpoch().Ticks() / TicksPerDay;

// Shared by the whole process and read without a lock.
TimeZone localZone;

// Rounds in milliseconds before going to ticks: 1.5 seconds become 1500 ms, then 15,000,000 ticks.
// The unit must be a whole number of milliseconds.
TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    const double milliseconds = std::round(count * static_cast<double>(ticksPerUnit / TicksPerMillisecond));
    int64_t ticks = 0;
    if (__builtin_mul_overflow(ToLong(milliseconds), TicksPerMillisecond, &ticks)) {
        return count > 0.0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    }
    return TimeSpan::FromTicks(ticks);
}

// May return a day that does not exist, such as 30 February; `IsValid` finds that out with `ok()`.
chrono::year_month_day CalendarDay(int year, int month, int day) {
    return chrono::year(year) / month / day;
}

chrono::year_month_day CalendarDay(DateTime date) {
    return chrono::sys_days(chrono::days(date.Ticks() / TicksPerDay - EpochDay));
}

int64_t MidnightTicks(chrono::sys_days day) {
    return (day.time_since_epoch().count() + EpochDay) * TicksPerDay;
}

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::FromParts(int days, int hours, int minutes, int seconds, int milliseconds) {
    // In 64 bits the sum itself cannot overflow for any `int` parts, so only the step to ticks
    // needs checking. Parts may differ in sign: 1 hour and -30 minutes make 30 minutes.
    const int64_t total = (((int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    int64_t ticks = 0;
    if (__builtin_mul_overflow(total, TicksPerMillisecond, &ticks)) {
        throw Error(fmt::format("A duration of {} ms is too long", total));
    }
    return TimeSpan(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    if (!IsValid(year, month, day, hour, minute, second)) {
        throw Error(fmt::format("{}-{}-{} {}:{}:{} is not a date", year, month, day, hour, minute, second));
    }
    _ticks = MidnightTicks(CalendarDay(year, month, day)) + TimeSpan::FromParts(0, hour, minute, second).Ticks();
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // The plain ranges come first because the chrono types hold months and days in a byte and
    // cannot represent every `int`.
    return Within(year, 1, LastYear) && Within(month, 1, 12) && Within(day, 1, 31) &&
           CalendarDay(year, month, day).ok() && Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).day()));
}

int DateTime::DayOfYear() const {
    // `Days` drops the time of day, and the 1 makes 1 January day 1, so 1 February is day 32.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::AddMonths(int months) const {
    // Months are numbered from January of year 0. For 2024-01-31 plus one month the index is
    // 24289, which splits into year 2024 and month 2; the day is then cut from 31 to 29.
    const int64_t index = int64_t{Year()} * 12 + Month() - 1 + months;
    // Index 12 is January of year 1, the earliest month. Testing here also keeps the year small
    // enough for `chrono::year`.
    if (index < 12 || index / 12 > LastYear) {
        return (months < 0 ? MinValue() : MaxValue()).WithKind(_kind);
    }
    const chrono::year_month month = chrono::year(static_cast<int>(index / 12)) / static_cast<int>(index % 12 + 1);
    const chrono::day day = std::min(CalendarDay(*this).day(), (month / chrono::last).day());
    return FromTicks(MidnightTicks(month / day), _kind) + TimeOfDay();
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset depends on the moment sought, so it is read at a first guess of that moment.
    const DateTime guess = *this - localZone.OffsetAt(*this);
    // With a zone two hours ahead, 12:00 gives a guess of 10:00, and the offset in force at 10:00
    // UTC decides the result. Near a clock change the two offsets can differ.
    return (*this - localZone.OffsetAt(guess)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // No guess is needed here, since the date is already taken as UTC, which is what `OffsetAt`
    // expects.
    return _kind == DateTimeKind::Local ? *this : (*this + localZone.OffsetAt(*this)).WithKind(DateTimeKind::Local);
}

TimeZone TimeZone::Fixed(TimeSpan offset) {
    TimeZone zone;
    zone._fixedOffset = offset;
    return zone;
}

TimeZone TimeZone::System() {
    ::tzset();
    TimeZone zone;
    // An empty offset is what sends `OffsetAt` to the operating system; a new `TimeZone` holds
    // zero, which means UTC.
    zone._fixedOffset.reset();
    return zone;
}

TimeZone TimeZone::Local() {
    return localZone;
}

void TimeZone::SetLocal(TimeZone zone) {
    localZone = zone;
}

TimeSpan TimeZone::OffsetAt(DateTime utc) const {
    if (_fixedOffset) {
        return *_fixedOffset;
    }
    // The subtraction ignores the kind, so the caller must pass a moment in UTC. Dates before 1970
    // give negative seconds. If the system cannot convert the moment, the offset is zero.
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks() / TicksPerSecond;
    std::tm parts{};
    // Whole minutes only: the round-trip text cannot hold the odd seconds of a town's old mean time.
    return ::localtime_r(&seconds, &parts) != nullptr ? TimeSpan::FromTicks(parts.tm_gmtoff / 60 * TicksPerMinute)
                                                      : TimeSpan::Zero();
}

}  // namespace engine
