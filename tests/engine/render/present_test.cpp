#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include "drawing_test.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

using testing::ElementsAreArray;

/// Frames whose showing is put off, as the game's loop puts it off, and each shown by reading what the window holds.
class PresentTest : public DrawingTest {
protected:
    PresentTest() { rasterise = true; }

    /// Puts off showing the frame just drawn; when it shows, keeps the colour at the window's middle.
    void ShowLater() {
        Gpu::ShowLater([this] {
            const Image window = WindowPixels();
            shown.push_back(window.Pixel(window.Width() / 2, window.Height() / 2));
        });
    }

    static Image WindowPixels() {
        GLint bound = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        Image pixels = gl::ReadPixels(Screen::Width(), Screen::Height());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
        return pixels;
    }

    std::vector<Color> shown;
};

// What runs between a frame and the next one's draws, uploads to a texture the waiting frame reads included, does not
// change the picture that it shows; nor does the next frame, whose first draw shows it.
TEST_F(PresentTest, EachFrameShowsOnceAndInOrderAsItWasDrawnAtEveryQuality) {
    const Ref<Texture> texture = Assets::Create<Texture>(4, 4, PixelFormat::Rgba8);
    const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 8, Colors::White);
    quad->SharedMaterial()->SetMainTexture(texture);
    const std::vector<Color> colours = {Colors::Red, Colors::Green, Colors::Blue, Colors::White};
    Image pixels(4, 4);
    for (int level = 0; level < Rendering::QualityLevelCount; ++level) {
        Rendering::Get().SetQualityLevel(level);
        shown.clear();
        for (const Color& colour : colours) {
            pixels.Fill(colour);
            texture->Update({0, 0, 4, 4}, pixels.Bytes());
            texture->Bind(0);
            RunFrames();
            ShowLater();
        }
        // The last frame, and nothing after it.
        Gpu::ShowPending();
        Gpu::ShowPending();
        EXPECT_THAT(shown, ElementsAreArray(colours)) << "quality " << level;
    }
}

// A frame that must be seen at once shows at once, and takes the place of one that waited for the same picture.
TEST_F(PresentTest, PresentingAtOnceLeavesNothingWaiting) {
    AddShape("quad", {0, 0, 10}, 8, Colors::Green);
    RunFrames();
    ShowLater();
    window->Present();
    RunFrames();
    EXPECT_TRUE(shown.empty());

    window->PresentLater();
    ShowLater();
    window->PresentPending();
    EXPECT_THAT(shown, ElementsAreArray({Colors::Green}));
    RunFrames();
    EXPECT_EQ(shown.size(), 1);
}

}  // namespace
}  // namespace engine
