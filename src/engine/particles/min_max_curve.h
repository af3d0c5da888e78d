#pragma once

#include "engine/base/curve.h"

namespace engine {

/// A quantity of a particle system: fixed, following a curve, or drawn between two of either.
struct MinMaxCurve {
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };

    Mode mode = Mode::Constant;
    float constantMin = 0.0f;
    /// Also the value of the mode `Constant`.
    float constantMax = 0.0f;
    Curve curveMin;
    /// Also the curve of the mode `Curve`.
    Curve curveMax;
    float curveMultiplier = 1.0f;

    static MinMaxCurve Of(float constant) { return {.constantMax = constant}; }
    static MinMaxCurve Between(float min, float max) { return {Mode::TwoConstants, min, max}; }

    /// `time` is the fraction of the system's duration, and `draw` goes from the minimum at 0 to the maximum at 1.
    float Evaluate(float time, float draw) const;
};

}  // namespace engine
