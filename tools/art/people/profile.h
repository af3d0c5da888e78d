#pragma once

#include <vector>

#include "art/kit/mesh_builder.h"
#include "engine/base/json_reader.h"

namespace art {

/// How finely a person is built.
enum class Detail { Near, Middle, Far };

/// The cut through a part of the body at one height: how far it reaches sideways, forwards and backwards.
struct Section {
    float height = 0.0f;
    float halfWidth = 0.0f;
    float front = 0.0f;
    float back = 0.0f;
    Detail coarsest = Detail::Near;  ///< The last detail level that keeps this section.

    Section Grown(float thickness) const;

    /// Its outline in 4, 6, 8 or 10 points: from the front round the right side to the back, then the left.
    Ring ToRing(int sides) const;
};

/// The shape of a trunk, a limb or a head: sections from the lowest to the highest.
class Profile {
public:
    /// Reads rows of [height, half width, front, back, coarsest detail level].
    explicit Profile(const engine::JsonReader& rows);

    float Bottom() const { return _sections.front().height; }
    float Top() const { return _sections.back().height; }

    /// Beyond its ends the profile runs straight on.
    Section At(float height) const;

    /// Widens it by `factor` at `height`, and by less up to `reach` from there.
    void Swell(float factor, float height, float reach);

    /// The rings between two heights, `thickness` outside the profile.
    std::vector<Ring> Rings(float from, float to, float thickness, int sides, Detail detail) const;

private:
    std::vector<Section> _sections;
};

}  // namespace art
