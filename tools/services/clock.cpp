#include "services/clock.h"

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

}  // namespace services

namespace services {

std::string ToText(engine::DateTime utc) {
    return engine::ToText(engine::DateTime::FromTicks(utc.Ticks(), engine::DateTimeKind::Utc), "O");
}

std::optional<engine::DateTime> ParseInstant(std::string_view text) {
    const std::optional<engine::DateTime> parsed = engine::TryParseDateTime(text);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->Kind() == engine::DateTimeKind::Unspecified) {
        return engine::DateTime::FromTicks(parsed->Ticks(), engine::DateTimeKind::Utc);
    }
    return parsed->ToUniversalTime();
}

}  // namespace services
