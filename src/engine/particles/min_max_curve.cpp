/*
 * Picks one value from constants or curves: draw matters only in the two-sided modes, and
 * curveMultiplier scales curves but leaves constants as they are.
 */
#include "engine/particles/min_max_curve.h"

#include "engine/base/scalar.h"

namespace engine {

float MinMaxCurve::Evaluate(float time, float draw) const {
    switch (mode) {
        case Mode::Curve:
            return curveMax.Evaluate(time) * curveMultiplier;
        case Mode::TwoCurves:
            return Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), draw) * curveMultiplier;
        case Mode::TwoConstants:
            return Lerp(constantMin, constantMax, draw);
        case Mode::Constant:
            break;
    }
    return constantMax;
}

}  // namespace engine
