/*
 * Runs a small immediate mode interface from the layout event and checks what it counts, shows and
 * claims. The fixture's callback calls the controls inside a pass, where Button reports a press,
 * so presses grows as frames run and is read after running some. Pixel positions count from the
 * bottom left, and Share turns them into the fractions of the picture that HasColor takes.
 */
#include "engine/render/immediate_gui.h"

#include "drawing_test.h"
#include "engine/base/error.h"
#include "engine/input/input.h"

namespace engine {
namespace {

/// A 120 × 80 area a sixth of the picture in from its bottom left corner, with a button 40 pixels tall at its top and
/// a label under it.
class ImmediateGuiTest : public DrawingTest {
protected:
    static constexpr Rect Place{20, 20, 120, 80};
    // The area spans y 20 to 100 and the button takes the top 40 pixels, y 60 to 100, so this is
    // its centre.
    static constexpr Vector2 OnButton{80, 80};
    /// Left of the button's text.
    static constexpr Vector2 OnButtonsEdge{30, 80};

    ImmediateGuiTest() {
        gui.Layout.Add(&listener, [this] {
            gui.Area(Place, [this] {
                presses += gui.Button("Press", 40) ? 1 : 0;
                gui.Label("Label");
            });
        });
        // The first test asks Covers straight away, so a pass has to have run by then.
        RunFrames();
    }

    void Finger(bool down, Vector2 at) {
        InputQueue& input = System::Get<InputQueue>();
        // Both events use finger 0, so a lift ends the touch that an earlier call began.
        down ? input.FingerDown(0, at) : input.FingerUp(0, at);
        RunFrames(2);
    }

    static Vector2 Share(Vector2 pixel) { return pixel / Vector2(Width, Height); }

    static bool HasBrightPixelIn(const Image& picture, const Rect& area) {
        for (auto y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
            for (auto x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
                if (picture.Pixel(x, y).r > 0.7f) {
                    return true;
                }
            }
        }
        return false;
    }

    ImmediateGui& gui = ImmediateGui::Get();
    Tracked listener;
    int presses = 0;
};

TEST_F(ImmediateGuiTest, AFingerLiftedOverAButtonPressesItOnceAndOnlyWhatShowsTakesFingers) {
    EXPECT_TRUE(gui.Covers(OnButton));
    EXPECT_FALSE(gui.Covers({Place.x + 1, Place.y + 1})) << "the empty part of the area";
    EXPECT_FALSE(gui.Covers({5, 5}));

    Finger(true, OnButton);
    EXPECT_EQ(presses, 0) << "a press counts once the finger is lifted";
    Finger(false, OnButton);
    EXPECT_EQ(presses, 1);

    Finger(true, OnButton);
    Finger(false, {5, 5});
    EXPECT_EQ(presses, 1) << "lifted elsewhere";
}

TEST_F(ImmediateGuiTest, ItsControlsShowOverTheCamerasPictureWhereTheAreaSays) {
    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, Share(OnButtonsEdge), {0.123f, 0.159f, 0.202f})) << "the slate button";
    EXPECT_TRUE(HasBrightPixelIn(picture, {Place.x, Place.y, Place.width, 40})) << "the label's letters";
    EXPECT_TRUE(HasColor(picture, Share({10, 10}), Colors::Black));
    EXPECT_TRUE(HasColor(picture, Share({150, 110}), Colors::Black));
}

TEST_F(ImmediateGuiTest, WithoutListenersThereIsNoPassNothingShowsAndNoFingerIsTaken) {
    gui.Layout.RemoveAll(&listener);
    // The picture is drawn after the removal, so what the earlier passes covered must be forgotten
    // by the time Covers is asked.
    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, Share(OnButtonsEdge), Colors::Black));
    EXPECT_FALSE(gui.Covers(OnButton));
    EXPECT_THROW(gui.Button("Press"), Error) << "outside a pass";
}

}  // namespace
}  // namespace engine
