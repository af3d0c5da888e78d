/*
 * Does two separate jobs: before a draw it turns the object to the drawing camera, and on update
 * it moves the sprite sheet on. The sheet is driven by `_time`, which counts frames and not
 * seconds. `SetCurrentFrame` writes it, `OnUpdate` advances it, and `ShowFrame` turns it into a
 * texture scale and offset.
 */
#include "game/world/effects/bill_board_sprite.h"

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<BillBoardSprite> registered;

}  // namespace

void BillBoardSprite::Describe(engine::Type<BillBoardSprite>& type) {
    type.Field("animated", &BillBoardSprite::_animated);
    type.Field("tilesX", &BillBoardSprite::_tilesX);
    type.Field("tilesY", &BillBoardSprite::_tilesY);
    type.Field("animationSpeed", &BillBoardSprite::_animationSpeed);
    type.Field("lockUp", &BillBoardSprite::_lockUp);
    type.Method("SetRandomFrame", &BillBoardSprite::SetRandomFrame);
}

void BillBoardSprite::OnCreate() {
    Get<engine::Renderer>()->BeforeDraw.Add(this, &BillBoardSprite::Face);
}

void BillBoardSprite::Face(const engine::Camera& camera) {
    if (!_lockUp) {
        Owner().SetRotation(camera.Owner().Rotation());
        return;
    }
    // The parent's up is preferred because the rotation set below does not alter it. Projecting
    // the camera's forward onto the plane across it drops the tilt, so a camera that looks down
    // does not tip the quad.
    const engine::Vector3 up = Owner().Parent() ? Owner().Parent()->Up() : Owner().Up();
    Owner().SetRotation(engine::LookRotation(engine::ProjectOnPlane(camera.Owner().Forward(), up), up));
}

void BillBoardSprite::SetCurrentFrame(int frame) {
    _time = static_cast<float>(frame);
    ShowFrame();
}

void BillBoardSprite::SetRandomFrame() {
    SetCurrentFrame(engine::Random::Range(0, FrameCount()));
}

void BillBoardSprite::OnUpdate() {
    // A still picture keeps the frame that it was given.
    if (!IsAnimated()) {
        return;
    }
    _time += engine::Time::Delta() * _animationSpeed;
    ShowFrame();
}

void BillBoardSprite::ShowFrame() {
    if (!IsAnimated()) {
        return;
    }
    const engine::Ref<engine::Material> material = Get<engine::Renderer>()->OwnMaterial();
    const engine::Vector2 tile = 1.0f / engine::Vector2(TilesX(), TilesY());
    material->SetTextureScale(tile);
    // On a sheet of 4 by 2, frame 5 is column 1 of row 1: the scale is (0.25, 0.5) and so is the
    // offset.
    material->SetTextureOffset(tile * engine::Vector2(CurrentFrame() % TilesX(), CurrentFrame() / TilesX()));
}

}  // namespace quorrel
