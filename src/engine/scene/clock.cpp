#include "engine/scene/clock.h"

namespace engine {
namespace {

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
    : _framesPerSecond(framesPerSecond), _start(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc) {}

double SteppedClock::Tick() {
    ++_frames;
    return Elapsed();
}

DateTime SteppedClock::UtcNow() const {
    return _start + ExactSpan(Elapsed());
}

void SteppedClock::SetUtcNow(const DateTime& utc) {
    _start = utc.WithKind(DateTimeKind::Utc) - ExactSpan(Elapsed());
}

}  // namespace engine
