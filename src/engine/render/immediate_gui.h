#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/system.h"

namespace engine {

class Canvas;

/// An immediate-mode interface for developer tools, laid out anew on every frame and drawn over everything else.
///
/// Each frame, after the late updates and whether or not the frame makes a picture, it runs a layout pass: the
/// listeners of `Layout` say what shows by calling `Area`, `Button` and `Label`, and learn from the same calls what
/// the pointer did to it. Without listeners there is no pass, and nothing shows. The first touch is its pointer, and
/// the mouse's hover; what it shows takes the fingers that land on it (see `Covers`), so the widgets beneath never
/// get them.
///
/// The calls below are for the listeners only: one made outside a pass, or a control outside an area, is an `Error`.
/// An error in a listener is logged, and the pass goes on with the next.
class ImmediateGui final : public System {
public:
    static ImmediateGui& Get() { return System::Get<ImmediateGui>(); }

    ImmediateGui();
    ~ImmediateGui() override;

    Event<> Layout;

    /// A place in screen pixels (from the bottom left) whose controls `contents` lays out, top down, each as wide as
    /// the area. The area itself has no background and takes no fingers.
    void Area(const Rect& area, const std::function<void()>& contents);
    /// True in the pass in which a finger that pressed it is lifted over it.
    bool Button(std::string_view text, float minimumHeight = 0.0f);
    void Label(std::string_view text);

    /// Whether that point of the screen lies on a control of the last pass.
    bool Covers(Vector2 screenPoint) const;

private:
    struct Context;

    void OnLateUpdate() override;
    void Pass();
    void Draw(Canvas& canvas);
    /// After a control, keeps its place for `Covers`.
    void Shown();
    void CheckInArea(std::string_view call) const;

    std::unique_ptr<Context> _context;
    /// The controls of the last pass, in screen pixels.
    std::vector<Rect> _shown;
    bool _inPass = false;
    int _areas = 0;
};

}  // namespace engine
