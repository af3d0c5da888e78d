/*
 * Keeps keys in two parallel lists and joins them with cubic Hermite segments, whose slopes are
 * worked out from the neighbouring keys on demand.
 */
#include "art/shapes/curve.h"

#include <algorithm>

#include <glm/gtx/spline.hpp>

namespace art {

// Times must rise strictly, since `Slope` and `At` divide by the gap between neighbours.
void KeyCurve::Add(float time, const Vector3& value) {
    _times.push_back(time);
    _values.push_back(value);
}

Vector3 KeyCurve::Slope(size_t key) const {
    Vector3 slope(0.0f);
    if (key == 0 || key + 1 == _times.size()) {
        return slope;
    }
    const Vector3 before = (_values[key] - _values[key - 1]) / (_times[key] - _times[key - 1]);
    const Vector3 after = (_values[key + 1] - _values[key]) / (_times[key + 1] - _times[key]);
    for (int axis = 0; axis < 3; ++axis) {
        // The harmonic mean leans towards the gentler side: slopes of 1 and 3 give 1.5, not 2.
        // Where an axis turns back or rests, its slope stays 0, so the curve does not swing past
        // the key.
        if (before[axis] * after[axis] > 0.0f) {
            slope[axis] = 2.0f * before[axis] * after[axis] / (before[axis] + after[axis]);
        }
    }
    return slope;
}

Vector3 KeyCurve::At(float time) const {
    const auto next = static_cast<size_t>(std::ranges::upper_bound(_times, time) - _times.begin());
    if (next == 0 || next == _times.size()) {
        return next == 0 ? _values.front() : _values.back();
    }
    const float span = _times[next] - _times[next - 1];
    // Hermite tangents are measured over the whole segment, hence the factor `span`.
    return glm::hermite(_values[next - 1], Slope(next - 1) * span, _values[next], Slope(next) * span,
                        (time - _times[next - 1]) / span);
}

std::vector<float> SampleTimes(float seconds, float rate) {
    // One step at least: 0.01 seconds at 40 a second still gives the times 0 and 0.01.
    const int steps = std::max(engine::RoundToInt(seconds * rate), 1);
    std::vector<float> times;
    for (int step = 0; step <= steps; ++step) {
        times.push_back(seconds * static_cast<float>(step) / static_cast<float>(steps));
    }
    return times;
}

}  // namespace art
