#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace art::sound {

constexpr int SampleRate = 44100;  // samples a second

/// One channel of sound at `SampleRate`. Full scale is -1 to 1.
using Signal = std::vector<float>;

/// A finished sound: one signal for mono, two of equal length for stereo.
using Channels = std::vector<Signal>;

std::size_t SampleCount(double seconds);
double SecondsAt(std::size_t sample);
float FromDecibels(float decibels);
float Peak(const Signal& signal);
void Scale(Signal& signal, float factor);

/// A frequency that changes over time. It glides evenly in pitch between its points, and holds beyond them.
class Contour {
public:
    struct Point {
        double seconds = 0;
        double hertz = 0;  // above 0
    };

    explicit Contour(double hertz) : _points{{0, hertz}} {}

    /// Needs at least one point, in order of time.
    explicit Contour(std::vector<Point> points) : _points(std::move(points)) {}

    double At(double seconds) const;
    Contour Transposed(double ratio) const;

private:
    std::vector<Point> _points;
};

}  // namespace art::sound
