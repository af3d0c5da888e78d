/*
 * Sets its owner upright and fits the lens to the screen's height before its child camera draws.
 */
#include "game/shooter/sight/sight_frame.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/type.h"
#include "widgets/root.h"

namespace quorrel {

const engine::Registered<SightFrame> registered;

void SightFrame::Describe(engine::Type<SightFrame>& type) {
    type.Field("lens", &SightFrame::_lens).Required();
}

void SightFrame::OnCreate() {
    Owner().GetInChildren<engine::Camera>()->BeforeDraw.Add(this, &SightFrame::Fit);
}

void SightFrame::Fit() {
    using widgets::Root;
    Owner().SetRotation(engine::NoRotation);
    // A height of 1440, a pixel scale of 2 and a design height of 360 give 2.
    _lens->SetLocalScale(engine::Vector3(engine::Screen::Size().y / Root::PixelScale() / Root::DesignSize.y));
}

}  // namespace quorrel
