/*
 * Estimates how much of the view a target takes up, and compares components by distance from the
 * main camera. The estimates first ask whether the renderer is visible, then project points around
 * its bounds and multiply the width by the height they span. They differ in the points they choose
 * and in whether these are cut to the view.
 */
#include "game/core/utils/cameras.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace quorrel {
namespace {

using engine::Camera;
using engine::Renderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

/// Where a point lies in the viewport that is `offset` to the right of and above the target, as the camera stands.
Vector2 ViewportPoint(const Camera& camera, const SceneObject& target, Vector2 offset) {
    const SceneObject& eye = camera.Owner();
    return camera.WorldToViewportPoint(eye.TransformDirection(target.Position() + Vector3(offset, 0.0f)));
}

}  // namespace

float CameraExtensions::VisibleWorldSizeToViewport(const Camera& camera, const SceneObject& target) {
    const Renderer& renderer = *target.Get<Renderer>();
    if (!renderer.IsVisible()) {
        return 0.0f;
    }
    // The extents are half sizes, so their length is half the diagonal: extents of 3, 4 and 0 give
    // 5, and a square 10 wide.
    const float half = engine::Magnitude(renderer.WorldBounds().extents);
    // Each edge is clamped by itself, so the part of the square outside the view adds nothing, and
    // a square wholly to one side has the area 0.
    const auto at = [&](float x, float y) { return glm::clamp(ViewportPoint(camera, target, {x, y}), 0.0f, 1.0f); };
    return (at(-half, 0.0f).x - at(half, 0.0f).x) * (at(0.0f, -half).y - at(0.0f, half).y);
}

float CameraExtensions::VisibleWorldSizeToViewport(const Camera& camera, const SceneObject& target,
                                                   bool /*byCorners*/) {
    const Renderer& renderer = *target.Get<Renderer>();
    if (!renderer.IsVisible()) {
        return 0.0f;
    }
    const engine::Bounds bounds = renderer.WorldBounds();
    // Both start at the opposite end of the range, so the first corner replaces them whatever its
    // share is.
    Vector2 low(1.0f);
    Vector2 high(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the side on each axis: corner 5 is binary 101, which
        // gives 1, -1, 1.
        const Vector3 side = Vector3(corner & 1, corner >> 1 & 1, corner >> 2) * 2.0f - 1.0f;
        const Vector3 point = camera.Owner().TransformPoint(bounds.center + bounds.extents * side);
        const Vector2 share =
            glm::clamp(Vector2(Camera::Main()->WorldToScreenPoint(point)) / engine::Screen::Size(), 0.0f, 1.0f);
        low = glm::min(low, share);
        high = glm::max(high, share);
    }
    return (high.x - low.x) * (high.y - low.y);
}

float CameraExtensions::WorldSizeToViewport(const Camera& camera, const SceneObject& target) {
    const Renderer& renderer = *target.Get<Renderer>();
    if (!renderer.IsVisible()) {
        return 0.0f;
    }
    const Vector2 half(renderer.WorldBounds().extents);
    // Left minus right and bottom minus top are both negative in the usual case, and the signs
    // cancel in the product.
    const Vector2 span = ViewportPoint(camera, target, -half) - ViewportPoint(camera, target, half);
    return span.x * span.y;
}

int SortByDistance::Compare(const engine::Component& first, const engine::Component& second) {
    const Vector3 eye = Camera::Main()->Owner().Position();
    const float difference =
        engine::Distance(first.Owner().Position(), eye) - engine::Distance(second.Owner().Position(), eye);
    // Equal distances are settled before the sign is taken, so they compare as 0 and the stable
    // sort keeps their order. The camera must not move during a sort, since its position is read
    // anew for each comparison.
    return difference == 0.0f ? 0 : static_cast<int>(engine::Sign(difference));
}

}  // namespace quorrel
