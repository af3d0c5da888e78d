#pragma once

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace widgets {

class Root;
class Widget;
struct Affine;
struct ShownWidget;

/// Draws the widgets of the `Root` above it through the camera on its own object, and finds which of them a finger is
/// on. Disabling it stops touches, not drawing. Of several, the one whose camera has the greatest depth is hit first.
class InterfaceCamera : public engine::Component {
public:
    InterfaceCamera();
    ~InterfaceCamera() override;

    /// The active ones, enabled or not, front first.
    static std::vector<engine::Ref<InterfaceCamera>> All();
    /// The one that draws that object, or none.
    static engine::Ref<InterfaceCamera> Of(const engine::SceneObject& object);
    /// What a finger at that screen point would press, in any enabled interface. None where `engine::ImmediateGui`
    /// shows something, which takes the finger first.
    /// None, too, for a moment where a window has just closed: see `Vacated`.
    static engine::Ref<Widget> HitAny(engine::Vector2 screenPoint);
    /// A window that took touches closed by itself while one of its controls showed there. A press that reaches the
    /// game there in the next moments was begun while the screen still showed the control, by a player who could not
    /// yet stop, so it reaches nothing for a little over half a second of real time. One that closes within a few
    /// frames of a press, a finger's or a key's, was closed by the player, who aims at what it uncovers.
    static void Vacated(const engine::Rect& screenRect);

    engine::Ref<engine::Camera> Camera() const;
    widgets::Root& Root() const { return *_root; }

    /// Between screen pixels and the plane of the widgets.
    engine::Vector3 ScreenToWorld(engine::Vector2 point) const;
    engine::Vector2 WorldToScreen(const engine::Vector3& point) const;
    /// The part of the screen in which a widget shows, after clipping. Empty if it does not show.
    engine::Rect VisibleRect(const Widget& widget) const;
    /// All that shows, back to front; see "widgets/draw/draw_list.h".
    std::vector<ShownWidget> Shown() const;

    /// How often its triangles have had to be built.
    int MeshBuilds() const;

private:
    struct Drawing;

    void OnCreate() override;
    void FitCamera();
    Affine ToScreen() const;
    void Draw(engine::Canvas& canvas);
    /// The pixels that its upright opaque widgets fill whole.
    void Cover(std::vector<engine::PixelRect>& areas) const;
    Widget* Hit(engine::Vector2 screenPoint) const;

    engine::Ref<widgets::Root> _root;
    std::unique_ptr<Drawing> _drawing;
};

}  // namespace widgets
