#pragma once

#include <atomic>
#include <chrono>

#include "engine/base/date_time.h"

namespace engine {

/// Where the runtime gets its time and date.
class Clock {
public:
    virtual ~Clock() = default;

    /// Called as each frame begins: the seconds since the clock was made.
    virtual double Tick() = 0;
    /// The same, between frames.
    virtual double Elapsed() const = 0;
    virtual DateTime UtcNow() const = 0;
};

/// The machine's clock.
class RealClock final : public Clock {
public:
    double Tick() override { return Elapsed(); }
    double Elapsed() const override;
    DateTime UtcNow() const override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Moves by exactly one frame's length at each tick, so that a run can be repeated. The main thread moves it; a
/// network thread may read it, as it may read the real clock.
class SteppedClock final : public Clock {
public:
    /// Starts at noon UTC on Monday 2 March 2026.
    explicit SteppedClock(double framesPerSecond = 60);

    double Tick() override;
    double Elapsed() const override { return static_cast<double>(_frames.load()) / _framesPerSecond + _skipped.load(); }
    DateTime UtcNow() const override;

    /// Lets time pass with no frame.
    void Skip(double seconds) { _skipped = _skipped.load() + seconds; }
    /// Sets the date, as a user would; the count of seconds is not disturbed.
    void SetUtcNow(const DateTime& utc);

private:
    double _framesPerSecond;
    std::atomic<int64_t> _frames = 0;
    std::atomic<double> _skipped = 0;
    std::atomic<int64_t> _startTicks;  // UTC
};

}  // namespace engine
