/*
 * Draws small scenes and checks the pixels that come out, and in places the camera's own account
 * of its work: how often it built meshes and which areas it reports as covered. The tests write
 * their widgets as JSON, Show puts them over a black backdrop, and Picture() returns the drawn
 * image. Points given to HasColor are fractions of that image, with y counted upwards, so they
 * hold at different pixel sizes.
 */
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "support/picture_test.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace widgets {
namespace {

using support::HasColor;
namespace Colors = engine::Colors;

class DrawingTest : public support::PictureTest {
protected:
    /// These objects over a black backdrop, on a screen of 1280×960 units.
    void Show(const std::string& children) {
        LoadScene(R"([{"template": "ui/Root", "children": [
                        {"components": {"Sprite": {"anchor": "fill", "color": "black"}}}, )" +
                  children + "]}]");
    }
};

TEST_F(DrawingTest, PanelsClipOrderAndFadeWhatTheyHold) {
    // The panel takes the left half, since "right 50%" moves its right edge in by half the width;
    // its child, 4000 wide, would reach across the whole screen. Depth 1 lifts the panel over the
    // disc although it is listed first. At x 0.4, red at half strength over blue gives (0.5, 0,
    // 0.5); at 0.6 the child is cut off and blue remains.
    Show(R"({"components": {"Panel": {"anchor": "fill right 50%", "clips": true, "depth": 1, "alpha": 0.5}},
             "children": [{"components": {"Sprite": {"size": [4000, 480], "color": "#FF0000"}}}]},
            {"components": {"Sprite": {"sprite": "disc", "size": 960, "color": "#0000FF"}}})");
    const engine::Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, {0.4f, 0.5f}, {0.5f, 0.0f, 0.5f}));
    EXPECT_TRUE(HasColor(picture, {0.6f, 0.5f}, Colors::Blue));
    // The point lies 448 right of the middle and 432 above it: inside the disc's square of 960,
    // but about 622 from the centre, beyond the radius of 480.
    EXPECT_TRUE(HasColor(picture, {0.85f, 0.95f}, Colors::Black)) << "the disc's corner";
}

TEST_F(DrawingTest, TrianglesAreBuiltOnlyAfterAChange) {
    Show(R"({"name": "Word", "components": {"Label": {"text": "█", "fontSize": 400, "color": "#00FF00"}}})");
    const auto camera = engine::Scenes::Find<InterfaceCamera>();
    EXPECT_TRUE(HasColor(Picture(), {0.5f, 0.5f}, Colors::Green));
    // Nothing changed since the picture before, so this one must reuse its mesh and leave the
    // count at 1.
    Picture();
    EXPECT_EQ(camera->MeshBuilds(), 1);

    camera->SetEnabled(false);
    // The text changes while the camera component is off, and the next picture must still show it.
    // The tag's red replaces the label's green; a product of the two would be black.
    engine::Scenes::Find<Label>()->SetText("[ff0000]█");
    EXPECT_TRUE(HasColor(Picture(), {0.5f, 0.5f}, Colors::Red));
    EXPECT_EQ(camera->MeshBuilds(), 2);
}

TEST_F(DrawingTest, APictureKeepsItsProportionsAndVanishesWithItsTexture) {
    Show(R"({"components": {"Picture": {"anchor": "fill"}}})");
    // Fitted whole into 1280×960, an image of 2×4 becomes 480×960 and spans x from 0.31 to 0.69,
    // so 0.1 stays black. Cover widens it to 1280 and lets the height run off the screen.
    engine::Image image(2, 4);
    image.Fill(Colors::Red);
    const auto texture = engine::Assets::Create<engine::Texture>(std::move(image));
    // Inside the fixture the bare name Picture means the inherited method, so the widget class
    // needs its namespace.
    const auto widget = engine::Scenes::Find<widgets::Picture>();
    widget->SetTexture(texture);
    EXPECT_TRUE(HasColor(Picture(), {0.5f, 0.5f}, Colors::Red));
    EXPECT_TRUE(HasColor(Picture(), {0.1f, 0.5f}, Colors::Black));
    widget->SetFit(widgets::Picture::Fit::Cover);
    EXPECT_TRUE(HasColor(Picture(), {0.1f, 0.5f}, Colors::Red));
    engine::DestroyImmediate(texture);
    EXPECT_TRUE(HasColor(Picture(), {0.5f, 0.5f}, Colors::Black));
}

TEST_F(DrawingTest, OnlyPlainBoxesOfOpaqueColourFilledWholeCoverTheScreenWithinTheirCorners) {
    // Only the first box may count. The others are faded by their own alpha, by their panel or by
    // their colour, half filled, hollow, or a disc a single pixel wide.
    Show(R"({"components": {"Sprite": {"sprite": "round", "anchor": "left top", "size": [320, 240]}}},
            {"components": {"Sprite": {"sprite": "round", "size": 320, "alpha": 0.5}}},
            {"components": {"Panel": {"alpha": 0.5}},
             "children": [{"components": {"Sprite": {"sprite": "box", "size": 320}}}]},
            {"components": {"Sprite": {"sprite": "box", "size": 320, "color": "#FF000080"}}},
            {"components": {"Sprite": {"sprite": "box", "size": 320, "fillAmount": 0.5}}},
            {"components": {"Sprite": {"sprite": "ring", "size": 320}}},
            {"components": {"Sprite": {"sprite": "disc", "size": 8}}})");
    Picture();
    std::vector<engine::PixelRect> areas;
    engine::Scenes::Find<InterfaceCamera>()->Camera()->Covers(areas);
    // The backdrop, and the box in the top left corner less its rounding, in pixels from the bottom left.
    const std::vector<engine::PixelRect> expected{{0, 0, Width, Height}, {1, Height - 29, 38, 28}};
    // With 8 units to a pixel the box of 320×240 is 40×30 pixels; one pixel off each side leaves
    // 38×28, starting at (1, Height - 29).
    EXPECT_EQ(areas, expected);
}

// A line through the middle of the figures, where an 8 is pinched, made a struck 80 read 00.
TEST_F(DrawingTest, AStruckFigureStillDiffersFromTheOthers) {
    const auto drawn = [this](const std::string& text) {
        Show(R"({"components": {"Label": {"text": ")" + text +
             R"(", "style": "number", "fontSize": 200, "color": "white", "size": [600, 400]}}})");
        return Picture();
    };
    const auto difference = [](const engine::Image& one, const engine::Image& other) {
        float sum = 0.0f;
        for (int y = 0; y < one.Height(); ++y) {
            for (int x = 0; x < one.Width(); ++x) {
                // White on black makes the red channel enough. Both struck figures carry the same
                // line, so pixels under it add nothing to the sum.
                sum += std::abs(one.Pixel(x, y).r - other.Pixel(x, y).r);
            }
        }
        return sum;
    };
    for (const char* other : {"0", "3", "6", "9"}) {
        const float plain = difference(drawn("8"), drawn(other));
        const float struck = difference(drawn("[s]8[/s]"), drawn(std::string("[s]") + other + "[/s]"));
        EXPECT_GT(struck, 0.6f * plain) << "most of what tells 8 from " << other << " shows through the line";
    }
}

TEST_F(DrawingTest, SurvivesBrokenTextAndAScreenOfNoSize) {
    Show(R"({"template": "ui/Popup"}, {"components": {"Sprite": {"anchor": "left top", "size": 200}}})");
    // 0xFF never occurs in UTF-8, and 0xC3 wants a second byte that '[' is not. The rest leaves
    // tags unfinished and closes colours that were never opened.
    engine::Scenes::Find<Label>()->SetText("\xFF\xC3[ff00[b][-][-][:\n\n[");
    engine::Screen::SetSize(0, 0);
    runtime->Frame(true);
    engine::Screen::SetSize(Width, Height);
    // The size is back to normal, so the sprite in the top left corner must show again: a frame at
    // 0×0 may not spoil later ones.
    EXPECT_FALSE(HasColor(Picture(), {0.05f, 0.95f}, Colors::Black));
}

}  // namespace
}  // namespace widgets
