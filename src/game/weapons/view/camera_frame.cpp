/*
 * Each frame, after the updates, fits the camera's viewport and field of view to where a widget
 * lies on the screen. The viewport is centred on the widget and grown until it covers the screen,
 * and the field of view is then widened to match.
 */
#include "game/weapons/view/camera_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "widgets/interface_camera.h"
#include "widgets/widget.h"

namespace quorrel {

using engine::Vector2;

const engine::Registered<CameraFrame> registered;

void CameraFrame::Describe(engine::Type<CameraFrame>& type) {
    type.Field("frame", &CameraFrame::_frame).Required();
    type.Field("fieldOfView", &CameraFrame::_fieldOfView);
}

void CameraFrame::OnLateUpdate() {
    _frame->UpdateAnchors();
    const widgets::InterfaceCamera& interface = *widgets::InterfaceCamera::Of(_frame->Owner());
    const engine::Rect frame = _frame->RectIn(nullptr);
    const Vector2 middle = interface.WorldToScreen({frame.Center(), 0});
    const Vector2 halfSize = interface.WorldToScreen({frame.Max(), 0}) - middle;

    engine::Camera& camera = *Get<engine::Camera>();
    const Vector2 screen = camera.TargetSize();
    // The distance to the farther edge. With a middle at 1440 of 1920 it is 1440, so the viewport
    // runs from 0 to 1.5 screens.
    const Vector2 reach = glm::max(middle, screen - middle);
    const Vector2 corner = (middle - reach) / screen;
    const Vector2 size = 2.0f * reach / screen;
    camera.SetViewport({corner.x, corner.y, size.x, size.y});

    // The lower bound of one pixel avoids dividing by zero for a collapsed widget. Taking the
    // larger slope below makes both angles fit.
    const Vector2 slopePerPixel = glm::tan(_fieldOfView * engine::DegToRad / 2.0f) / glm::max(halfSize, 1.0f);
    camera.SetFieldOfView(2 * std::atan(std::max(slopePerPixel.x, slopePerPixel.y) * reach.y) * engine::RadToDeg);
}

}  // namespace quorrel
