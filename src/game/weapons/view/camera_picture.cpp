/*
 * Connects a camera to a picture through a render texture that both share, and resizes it every
 * frame to the picture's size in pixels.
 */
#include "game/weapons/view/camera_picture.h"

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/type.h"
#include "widgets/picture.h"
#include "widgets/root.h"

namespace quorrel {

const engine::Registered<CameraPicture> registered;

void CameraPicture::Describe(engine::Type<CameraPicture>& type) {
    type.Field("camera", &CameraPicture::_camera).Required();
}

void CameraPicture::OnEnable() {
    // The texture is made once and reused when the object is enabled again. Its first size does
    // not matter, as FitTexture replaces it below.
    if (!_texture) {
        _texture = engine::Assets::Create<engine::RenderTexture>(
            1, 1, engine::RenderTextureOptions{.samples = engine::RenderTexture::SmoothSamples});
    }
    _camera->SetTargetTexture(_texture);
    Get<widgets::Picture>()->SetTexture(_texture);
    FitTexture();
}

void CameraPicture::FitTexture() {
    // A picture 300 units wide at a scale of 1.5 needs 450 pixels.
    const engine::Vector2 pixels = Get<widgets::Picture>()->Size() * widgets::Root::PixelScale();
    _texture->SetSize(engine::RoundToInt(pixels.x), engine::RoundToInt(pixels.y));
}

}  // namespace quorrel
