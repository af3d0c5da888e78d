#pragma once

#include <vector>

namespace engine {

/// A point of a curve with its slope on either side. An infinite slope makes a step that holds the earlier value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// A function of time, cubic between its keys. An empty curve gives 0, and values are not limited to 0..1.
class Curve {
public:
    Curve() = default;

    /// The keys may come in any order.
    explicit Curve(std::vector<Keyframe> keys, CurveWrap wrap = CurveWrap::Clamp);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    /// The time of the last key, or 0.
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    CurveWrap Wrap() const { return _wrap; }
    void SetWrap(CurveWrap wrap) { _wrap = wrap; }

private:
    float Wrapped(float time) const;

    std::vector<Keyframe> _keys;
    CurveWrap _wrap = CurveWrap::Clamp;
};

}  // namespace engine
