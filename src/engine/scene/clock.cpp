/*
 * Implements the machine's clock and a stepped one whose seconds and date both follow from its
 * count of frames plus skipped time.
 */
#include "engine/scene/clock.h"

namespace engine {
namespace {

// Rounds to the nearest tick, since truncating could lose one to floating-point error.
TimeSpan ExactSpan(double seconds) {
    return TimeSpan::FromTicks(std::llround(seconds * TicksPerSecond));
}

}  // namespace

double RealClock::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

DateTime RealClock::UtcNow() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpoch() + TimeSpan::FromTicks(sinceEpoch.count());
}

SteppedClock::SteppedClock(double framesPerSecond)
    : _framesPerSecond(framesPerSecond), _startTicks(DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc).Ticks()) {}

double SteppedClock::Tick() {
    ++_frames;
    return Elapsed();
}

DateTime SteppedClock::UtcNow() const {
    return DateTime::FromTicks(_startTicks, DateTimeKind::Utc) + ExactSpan(Elapsed());
}

// Stores the start that makes `UtcNow` give `utc` now: 10 seconds in, setting 12:00:00 stores
// 11:59:50.
void SteppedClock::SetUtcNow(const DateTime& utc) {
    _startTicks = (utc.WithKind(DateTimeKind::Utc) - ExactSpan(Elapsed())).Ticks();
}

}  // namespace engine
