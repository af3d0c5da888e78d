#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace quorrel {

/// Rough estimates of the share of the view that a target's renderer covers; 0 while no camera sees it. A target
/// without a renderer is an `Error`.
namespace CameraExtensions {

/// From a square as wide as the bounds' diagonal, cut to the viewport.
float VisibleWorldSizeToViewport(const engine::Camera& camera, const engine::SceneObject& target);
/// From the eight corners of the bounds, as the main camera projects them.
float VisibleWorldSizeToViewport(const engine::Camera& camera, const engine::SceneObject& target, bool byCorners);
/// From the bounds' width and height, not cut to the viewport.
float WorldSizeToViewport(const engine::Camera& camera, const engine::SceneObject& target);

}  // namespace CameraExtensions

/// Orders components by their distance from the main camera.
struct SortByDistance {
    /// -1 if the first is nearer, 1 if it is farther, else 0.
    static int Compare(const engine::Component& first, const engine::Component& second);
};

namespace ComponentExtensions {

/// Nearest to the main camera first.
template <class T>
void SortComponentByDistance(std::vector<engine::Ref<T>>& components) {
    std::ranges::stable_sort(components, [](const engine::Ref<T>& a, const engine::Ref<T>& b) {
        return SortByDistance::Compare(*a, *b) < 0;
    });
}

}  // namespace ComponentExtensions
}  // namespace quorrel
