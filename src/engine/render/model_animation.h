#pragma once

#include <string>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

/// The keys of one property of one node, in engine coordinates.
struct ModelChannel {
    enum class Property { Position, Rotation, Scale };

    /// The names from below the model's root down to the node, such as "Hips/Spine".
    std::string path;
    Property property = Property::Position;
    /// Holds each key until the next instead of blending.
    bool stepped = false;
    /// Seconds, ascending; never empty.
    std::vector<float> times;
    /// One to a time. A rotation is (x, y, z, w); the others leave w at 0.
    std::vector<Vector4> values;
};

/// An animation as a model file holds it.
struct ModelAnimation {
    std::string name;
    std::vector<ModelChannel> channels;
    /// The file's `extras` as JSON text, or empty.
    std::string extras;
};

}  // namespace engine
