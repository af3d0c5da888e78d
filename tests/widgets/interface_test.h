/*
 * Loads widgets below an interface root and plays one finger on them, in world coordinates. Show
 * comes first, since the lookups by name search the loaded root. Press, MoveBy and Release share
 * the finger's position, turn it into screen coordinates through the camera, and run frames after
 * each event so that the widgets have handled it before the next.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"
#include "widgets/interface_camera.h"
#include "widgets/widget.h"

namespace widgets {

/// An interface root at 1280×720, and a finger.
class InterfaceTest : public support::EngineTest {
protected:
    InterfaceTest() { engine::Screen::SetSize(1280, 720); }

    /// Loads these objects, separated by commas, below the root.
    void Show(const std::string& children) {
        LoadScene(R"([{"template": "ui/Root", "children": [)" + children + "]}]");
        RunFrames();
    }

    /// Active or not.
    static engine::SceneObject& Named(std::string_view name) {
        // The result is dereferenced unchecked, so the root must be loaded and the name must exist
        // below it.
        return *engine::Scenes::Find("UI Root")->FindDescendant(name);
    }

    template <class T = Widget>
    static T& Find(std::string_view name) {
        return *Named(name).Get<T>();
    }

    static engine::Rect RectOf(std::string_view name) { return Find(name).RectIn(nullptr); }
    static InterfaceCamera& Camera() { return Find<InterfaceCamera>("Camera"); }
    static engine::InputQueue& Input() { return engine::System::Get<engine::InputQueue>(); }

    /// Points are in the world: (0, 0) is the middle of the screen.
    void Press(engine::Vector2 point) {
        _finger = point;
        Input().FingerDown(0, Camera().WorldToScreen({_finger, 0.0f}));
        RunFrames();
    }

    void MoveBy(engine::Vector2 delta, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            // The way is split evenly: 30 over 3 frames sends three moves of 10, which gives the
            // drag a speed.
            _finger += delta / static_cast<float>(frames);
            Input().FingerMove(0, Camera().WorldToScreen({_finger, 0.0f}));
            RunFrames();
        }
    }

    void Release() {
        Input().FingerUp(0, Camera().WorldToScreen({_finger, 0.0f}));
        RunFrames();
    }

    void Tap(engine::Vector2 point) {
        Press(point);
        Release();
    }

    // Aims at the widget's middle, even where that is clipped or off the screen.
    void Tap(std::string_view name) { Tap(RectOf(name).Center()); }

private:
    engine::Vector2 _finger{0.0f};
};

}  // namespace widgets
