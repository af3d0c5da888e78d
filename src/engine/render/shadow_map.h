#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/handle.h"
#include "engine/render/view.h"

namespace engine {

class Painter;
class Renderer;
class Sun;

/// How far the sun's light gets among the things that stand still. It is drawn once, and again only when the sun moves
/// or a renderer that casts a shadow comes or goes. It needs a context.
class ShadowMap {
public:
    /// False if nothing casts a shadow. May change the painter's target and view.
    bool Update(Painter& painter, const Sun& sun, std::span<Renderer* const> renderers);

    void Bind(int unit);
    /// Into texture coordinates and a depth, each from 0 to 1.
    const Matrix4& WorldToMap() const { return _worldToMap; }
    /// How far, in metres, a surface must be lifted along its normal so that it does not shade itself.
    float Lift() const { return _lift; }

private:
    /// What the map was drawn from.
    struct Subject {
        Matrix4 sunPose{1.0f};
        float range = 0.0f;
        std::vector<int> casterIds;

        friend bool operator==(const Subject&, const Subject&) = default;
    };

    void BindForDrawing();
    void Draw(Painter& painter, const View& view, std::span<Renderer* const> casters);

    gl::Handle _depth{gl::Kind::Texture};
    gl::Handle _framebuffer{gl::Kind::Framebuffer};
    Subject _subject;
    Matrix4 _worldToMap{1.0f};
    float _lift = 0.0f;
};

}  // namespace engine
