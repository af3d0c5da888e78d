#pragma once

#include <string>
#include <vector>

#include "art/kit/mesh.h"

namespace art::cities {

enum class PlaceKind {
    Vantage,  ///< Where the player stands.
    Corner,   ///< Of a block, on the pavement.
    Walk,     ///< On the pavement between corners.
    Spot,     ///< In a square, a park or a yard.
    Door,
    Roof,
    Balcony,
    Escape,  ///< On the pavement at the edge of the city.
};

/// Where the feet of a person go, by a name that missions use.
struct Place {
    std::string name;
    PlaceKind kind = PlaceKind::Spot;
    Vector3 position{0.0f};
    float yaw = 0.0f;    ///< Degrees; the way to face.
    float pitch = 0.0f;  ///< Degrees down, for a vantage.
};

/// Above a place, in metres.
constexpr float EyeHeight = 1.7f;

/// A node of a directed graph.
struct GraphNode {
    std::string name;
    Vector3 position{0.0f};
    std::vector<size_t> next;
};

using Graph = std::vector<GraphNode>;

}  // namespace art::cities
