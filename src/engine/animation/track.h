#pragma once

#include <string>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

class JsonReader;
struct ModelChannel;

/// The keys of one property of one object. Every value is held as four numbers; a flag is 0 or 1.
struct Track {
    enum class Property { Position, Rotation, Scale, Active, Field };
    enum class Ease { Linear, Smooth, Step };

    /// From the playing object; empty for that object itself.
    std::string path;
    Property property = Property::Position;
    std::string component;  ///< Of a `Field`.
    std::string field;
    /// The keys of a rotation are Euler degrees in place of (x, y, z, w).
    bool euler = false;
    Ease ease = Ease::Linear;
    /// Seconds, ascending; never empty.
    std::vector<float> times;
    std::vector<Vector4> values;

    static Track From(const ModelChannel& channel);
    static Track Read(const JsonReader& json);

    /// Holds the first and last keys beyond its ends. A rotation is (x, y, z, w), and not normalised.
    Vector4 Sample(float time) const;
    /// The same, with `key` the place among the keys that the last sample of the same player left, and that this one
    /// leaves for the next: any place gives the same value, and the last one gives it soonest.
    Vector4 Sample(float time, size_t& key) const;
};

}  // namespace engine
