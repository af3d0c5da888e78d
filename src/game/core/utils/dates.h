#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/scene/object.h"

namespace quorrel::VantorUtils {

constexpr engine::DateTime Epoch() {
    return engine::DateTime::UnixEpoch();
}

/// Milliseconds since the epoch. A date that is not UTC is read as local time.
double ToUnix(engine::DateTime date);

/// The same ticks, called local.
engine::DateTime AsLocal(engine::DateTime date);

engine::TimeSpan Second(int count);
engine::TimeSpan Multiply(engine::TimeSpan span, int factor);
engine::TimeSpan Multiply(engine::TimeSpan span, double factor);

/// Reads any general form. What cannot be read is reported, and gives a fixed date in the year 274.
engine::DateTime DateTimeParse(std::string_view text);

/// The round-trip text in which saves hold dates.
std::string Serialize(engine::DateTime date);

/// Reads the round-trip text; any other is an `Error`. A date with a zone comes back in local time.
engine::DateTime ToDateTime(std::string_view text);

/// In the player's language, rounded up to whole seconds: every unit that is not 0, as in "1 d 5 min 3 s". A blank
/// follows every unit but the seconds.
std::string FormatTimeSpan(engine::TimeSpan span);

/// The same with the largest unit and, unless it is 0, the next: "1 d 2 h".
std::string FormatTimeSpanShorter(engine::TimeSpan span);

/// "7" below a minute, else "1:05".
std::string ConvertToTimer(float seconds);

/// A duration in a file: the sum of its fields.
struct TimeSpanWrapper {
    static void Describe(engine::Type<TimeSpanWrapper>& type);

    engine::TimeSpan ToTimeSpan() const;
    operator engine::TimeSpan() const { return ToTimeSpan(); }
    void SetFromTimeSpan(engine::TimeSpan span);

    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

/// A date in a file. Fields that make no date are an `Error` when it is converted.
struct DateTimeWrapper {
    static void Describe(engine::Type<DateTimeWrapper>& type);

    engine::DateTime ToDateTime() const;
    operator engine::DateTime() const { return ToDateTime(); }

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    engine::DateTimeKind kind = engine::DateTimeKind::Unspecified;
};

}  // namespace quorrel::VantorUtils

/// Unix time by the date's own wall clock, with no regard to its zone.
namespace quorrel::Ovix::DateTimeExtensions {

engine::DateTime FromEpoch(int64_t seconds);
int64_t ToMillis(engine::DateTime date);
/// In seconds.
int64_t ToEpoch(engine::DateTime date);

}  // namespace quorrel::Ovix::DateTimeExtensions
