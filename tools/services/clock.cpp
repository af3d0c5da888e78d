/*
 * Keeps one settable date behind a mutex, with free functions that move, write and parse dates.
 * Each clock method takes the lock itself, so none may call another while holding it. TryAdvance
 * leaves its range checks to Moved, which takes no lock.
 */
#include "services/clock.h"

#include <cmath>
#include <cstdint>

namespace services {

engine::DateTime Clock::Now() const {
    const std::scoped_lock lock(_lock);
    return _now;
}

void Clock::Set(engine::DateTime now) {
    const std::scoped_lock lock(_lock);
    _now = now;
}

void Clock::Advance(engine::TimeSpan span) {
    const std::scoped_lock lock(_lock);
    _now = _now + span;
}

bool Clock::TryAdvance(double seconds) {
    const std::scoped_lock lock(_lock);
    // One lock spans the read and the write, so a Set from another thread can't fall between them
    // and be overwritten.
    const std::optional<engine::DateTime> moved = Moved(_now, seconds);
    if (moved) {
        _now = *moved;
    }
    return moved.has_value();
}

}  // namespace services

namespace services {

std::optional<engine::DateTime> Moved(engine::DateTime from, double seconds) {
    // Beyond any span: a span of the most ticks would be taken for one that stopped there.
    if (!std::isfinite(seconds) || std::abs(seconds) >= static_cast<double>(engine::DateTime::MaxTicks) /
                                                            static_cast<double>(engine::TicksPerSecond)) {
        return std::nullopt;
    }
    int64_t ticks = 0;
    // The overflow test comes first: the range checks mean something only for a sum that fitted.
    if (__builtin_add_overflow(from.Ticks(), engine::TimeSpan::FromSeconds(seconds).Ticks(), &ticks) || ticks < 0 ||
        ticks > engine::DateTime::MaxTicks) {
        return std::nullopt;
    }
    return engine::DateTime::FromTicks(ticks, from.Kind());
}

std::string ToText(engine::DateTime utc) {
    // Relabels the ticks without converting them, so the date must already be in UTC.
    return engine::ToText(engine::DateTime::FromTicks(utc.Ticks(), engine::DateTimeKind::Utc), "O");
}

std::optional<engine::DateTime> ParseInstant(std::string_view text) {
    const std::optional<engine::DateTime> parsed = engine::TryParseDateTime(text);
    if (!parsed) {
        return std::nullopt;
    }
    // A time without a zone keeps its ticks and is only marked as UTC: 09:00 stays 09:00.
    if (parsed->Kind() == engine::DateTimeKind::Unspecified) {
        return engine::DateTime::FromTicks(parsed->Ticks(), engine::DateTimeKind::Utc);
    }
    return parsed->ToUniversalTime();
}

}  // namespace services
