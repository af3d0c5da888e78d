#pragma once

#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "support/engine_test.h"

namespace support {

/// The engine with a small offscreen window, for tests that look at pixels.
class PictureTest : public EngineTest {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    PictureTest();
    ~PictureTest() override;

    /// Runs a frame and gives its picture.
    engine::Image Picture();

    std::unique_ptr<engine::Window> window;
};

/// Whether red, green and blue at a place, given as shares of the picture from its bottom left, are about as expected.
testing::AssertionResult HasColor(const engine::Image& picture, engine::Vector2 place, const engine::Color& expected,
                                  float tolerance = 0.03f);

}  // namespace support
