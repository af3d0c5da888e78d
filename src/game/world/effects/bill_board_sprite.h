#pragma once

#include <algorithm>

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace quorrel {

/// Turns its object's quad to each camera that draws it, and plays the frames of its material's sprite sheet, row by
/// row.
class BillBoardSprite : public engine::Component {
public:
    static void Describe(engine::Type<BillBoardSprite>& type);

    int FrameCount() const { return TilesX() * TilesY(); }
    int CurrentFrame() const { return engine::ToInt(_time) % FrameCount(); }
    void SetCurrentFrame(int frame);
    void SetRandomFrame();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Face(const engine::Camera& camera);
    void ShowFrame();
    int TilesX() const { return std::max(_tilesX, 1); }
    int TilesY() const { return std::max(_tilesY, 1); }
    bool IsAnimated() const { return _animated && FrameCount() > 1; }

    bool _animated = false;
    int _tilesX = 1;
    int _tilesY = 1;
    float _animationSpeed = 0;  // frames a second
    /// It turns about its parent's up axis only.
    bool _lockUp = false;
    float _time = 0;  // frames
};

}  // namespace quorrel
