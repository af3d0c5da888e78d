#pragma once

#include "widgets/widget.h"

namespace widgets {

/// A widget that shows a texture, such as a portrait or what a camera has rendered. With none it draws nothing.
class Picture : public Widget {
public:
    /// `Contain` shows all of the texture and `Cover` fills all of the widget, both in the texture's proportions.
    enum class Fit { Stretch, Contain, Cover };

    static void Describe(engine::Type<Picture>& type);

    const engine::Ref<engine::Texture>& Texture() const { return _texture; }
    void SetTexture(engine::Ref<engine::Texture> texture);
    /// The part of the texture that is shown, in fractions. A negative size mirrors it.
    const engine::Rect& UvRect() const { return _uv; }
    void SetUvRect(const engine::Rect& uv);
    void SetFit(Fit fit);
    /// The margin of the texture, in its pixels, that keeps its size while the middle stretches over the whole
    /// widget, as a frame or a card does. With one, the fit and the part shown are not used.
    float Slice() const { return _slice; }
    /// Takes the size of the texture, if there is one.
    void MakePixelPerfect();

    engine::Texture* PaintedTexture() const override { return _texture; }

protected:
    void Paint(Painter& painter) override;

private:
    engine::Ref<engine::Texture> _texture;
    engine::Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
    Fit _fit = Fit::Contain;
    float _slice = 0.0f;
};

}  // namespace widgets
