/*
 * Evaluates a curve by wrapping the time into the span of the keys, finding the two keys around it
 * and blending them. The binary search relies on the order that the constructor sets up.
 */
#include "engine/base/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/scalar.h"

namespace engine {
namespace {

float Between(const Keyframe& from, const Keyframe& to, float time) {
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    // Never zero, because `Evaluate` picks keys with `from.time <= time < to.time`.
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1.0f - t;
    // Zero at both ends, so the tangents shape the path between the keys without moving the keys.
    const float bend = t * rest * span * (from.outTangent * rest - to.inTangent * t);
    return SmoothStep(from.value, to.value, t) + bend;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys, CurveWrap wrap) : _keys(std::move(keys)), _wrap(wrap) {
    // Keys at the same time stay in the order given, and at that exact time the last of them
    // counts.
    std::ranges::stable_sort(_keys, {}, &Keyframe::time);
}

Curve Curve::Constant(float value) {
    return Curve({Keyframe{0.0f, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime == startTime ? 0.0f : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    const float at = Wrapped(time);
    const auto next = std::ranges::upper_bound(_keys, at, {}, &Keyframe::time);
    if (next == _keys.begin()) {
        return next->value;
    }
    return next == _keys.end() ? _keys.back().value : Between(*(next - 1), *next, at);
}

float Curve::Wrapped(float time) const {
    // Needs at least one key, which `Evaluate` has checked.
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    if (_wrap == CurveWrap::Clamp || (time >= start && time <= end)) {
        return time;
    }
    return start + (_wrap == CurveWrap::Loop ? Repeat(time - start, end - start) : PingPong(time - start, end - start));
}

}  // namespace engine
