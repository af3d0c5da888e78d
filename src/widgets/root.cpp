#include "widgets/root.h"

#include "engine/render/screen.h"
#include "engine/scene/type.h"

namespace widgets {
namespace {

const engine::Registered<Root> registered;

}  // namespace

float Root::PixelScale() {
    const engine::Vector2 scales = engine::Screen::Size() / DesignSize;
    return std::min(scales.x, scales.y);
}

engine::Vector2 Root::Size() const {
    // Rounded up, so that a backdrop reaches the edge, but not for mere rounding error.
    return glm::ceil(engine::Screen::Size() / PixelScale() - 0.01f);
}

void Root::ApplyAnchors(bool always) {
    Panel::ApplyAnchors(always);
    const engine::Vector2 before = std::exchange(_laidOutSize, Size());
    if (before != _laidOutSize && before.x > 0.0f) {
        UpdateAnchors();
    }
}

}  // namespace widgets
