#pragma once

#include <vector>

#include "art/kit/mesh.h"

namespace art {

/// A smooth path through keys at rising times. It never overshoots a key, so a planted foot stays on the ground.
class KeyCurve {
public:
    void Add(float time, const Vector3& value);

    /// Needs one key or more. It holds the first and last values beyond them.
    Vector3 At(float time) const;

private:
    std::vector<float> _times;
    std::vector<Vector3> _values;

    Vector3 Slope(size_t key) const;
};

/// Evenly spaced times from 0 to `seconds`, both included, at about `rate` a second.
std::vector<float> SampleTimes(float seconds, float rate);

}  // namespace art
