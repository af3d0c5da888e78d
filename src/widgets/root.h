#pragma once

#include "widgets/panel.h"

namespace widgets {

/// The top of an interface: a panel the size of the screen, in units such that 1280×720 of them always fit. A wider
/// screen is wider than 1280 and a squarer one higher than 720. The `InterfaceCamera` below it draws it.
class Root : public Panel {
public:
    static constexpr engine::Vector2 DesignSize{1280.0f, 720.0f};

    /// Screen pixels to an interface unit.
    static float PixelScale();

    engine::Vector2 Size() const override;

protected:
    void ApplyAnchors(bool always) override;

private:
    engine::Vector2 _laidOutSize{0.0f};
};

}  // namespace widgets
