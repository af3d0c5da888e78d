/*
 * Converts between seconds and samples and between decibels and factors, measures and scales
 * signals, and reads contours of frequency.
 */
#include "art/sound/signal.h"

#include <algorithm>
#include <cmath>

namespace art::sound {

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * SampleRate));
}

double SecondsAt(std::size_t sample) {
    return static_cast<double>(sample) / SampleRate;
}

float FromDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

float Peak(const Signal& signal) {
    float peak = 0;
    for (const float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void Scale(Signal& signal, float factor) {
    for (float& sample : signal) {
        sample *= factor;
    }
}

double Contour::At(double seconds) const {
    // The first point later than `seconds`, so of two points at the same time the second wins, and
    // the gap divided by below is above 0.
    const auto next = std::ranges::upper_bound(_points, seconds, {}, &Point::seconds);
    if (next == _points.begin()) {
        return next->hertz;
    }
    const Point& from = *std::prev(next);
    if (next == _points.end()) {
        return from.hertz;
    }
    // Equal times give equal ratios: halfway from 100 to 400 Hz is 200 Hz, not 250.
    return from.hertz * std::pow(next->hertz / from.hertz, (seconds - from.seconds) / (next->seconds - from.seconds));
}

Contour Contour::Transposed(double ratio) const {
    Contour transposed = *this;
    for (Point& point : transposed._points) {
        point.hertz *= ratio;
    }
    return transposed;
}

}  // namespace art::sound
