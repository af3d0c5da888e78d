/*
 * Takes pictures of the engine's frames in a small window, and compares single pixels with a
 * tolerance.
 */
#include "support/picture_test.h"

#include "engine/render/rendering.h"
#include "engine/render/screen.h"

namespace support {

using namespace engine;

PictureTest::PictureTest()
    : window(std::make_unique<Window>(WindowOptions{.width = Width, .height = Height, .offscreen = true})) {}

PictureTest::~PictureTest() {
    // Puts back the default window size, so that this fixture's small one does not carry over to
    // later tests.
    const WindowOptions usual;
    Screen::SetSize(usual.width, usual.height);
}

Image PictureTest::Picture() {
    RunFrames();
    return Rendering::Get().Screenshot();
}

testing::AssertionResult HasColor(const Image& picture, Vector2 place, const Color& expected, float tolerance) {
    // In a picture of 160 by 120, (0.5, 0.5) is pixel (80, 60). Shares must stay below 1, which
    // would fall one past the edge.
    const glm::ivec2 pixel = place * Vector2(picture.Width(), picture.Height());
    const Color found = picture.Pixel(pixel.x, pixel.y);
    const Vector3 difference = glm::abs(Vector3((found - expected).ToVector()));
    if (std::max({difference.r, difference.g, difference.b}) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "pixel (" << pixel.x << ", " << pixel.y << ") is #" << ToHexRgb(found)
                                       << ", not #" << ToHexRgb(expected);
}

}  // namespace support
