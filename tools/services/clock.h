#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

namespace services {

/// The services' time, given from outside so that a run can be repeated: it stands still where it was set, and moves
/// only when told. Any thread.
class Clock {
public:
    explicit Clock(engine::DateTime now) : _now(now) {}

    engine::DateTime Now() const;
    void Set(engine::DateTime now);
    void Advance(engine::TimeSpan span);
    /// Moves the clock on by `seconds`, or back for fewer than none; false, and the clock where it was, for a move
    /// past the dates it can hold.
    bool TryAdvance(double seconds);

private:
    mutable std::mutex _lock;
    engine::DateTime _now;
};

}  // namespace services

namespace services {

/// `from` moved by `seconds`; none for a move that is no number or that leaves the dates a clock can hold.
std::optional<engine::DateTime> Moved(engine::DateTime from, double seconds);
/// A date as the services write it: "2026-01-05T09:00:00.0000000Z".
std::string ToText(engine::DateTime utc);
/// Takes the round-trip form or yyyy-MM-dd[THH:mm[:ss]]; a zoned text gives its instant, one without a zone is UTC.
std::optional<engine::DateTime> ParseInstant(std::string_view text);

}  // namespace services
