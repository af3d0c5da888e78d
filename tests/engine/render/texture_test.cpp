#include "engine/render/texture.h"

#include "drawing_test.h"

namespace engine {
namespace {

using TextureTest = DrawingTest;

/// Red in the even columns and green in the even rows, so that every smaller level is an even olive.
Image Stripes(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, Color(x % 2 == 0 ? 1.0f : 0.0f, y % 2 == 0 ? 1.0f : 0.0f, 0.0f));
        }
    }
    return image;
}

TEST_F(TextureTest, DrawnSmallItShowsTheMeanOfItsPixels) {
    // Widths whose smaller levels are even all the way down, and one that turns odd on the way.
    for (const int width : {64, 66}) {
        const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 1.5f, Colors::White);
        quad->SharedMaterial()->SetMainTexture(Assets::Create<Texture>(Stripes(width, 64), Sampling{.mipmaps = true}));
        EXPECT_TRUE(Shows({0, 0, 10}, Color(0.5f, 0.5f, 0.0f))) << width;
        Destroy(&quad->Owner());
        RunFrames();
    }
}

}  // namespace
}  // namespace engine
