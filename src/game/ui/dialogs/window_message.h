#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Widget;
}  // namespace widgets

namespace quorrel::Menu {

class Window;

/// A short message that covers part of an open window, until it is hidden or the window starts to leave.
class UIWindowMessage : public engine::Component {
public:
    static void Describe(engine::Type<UIWindowMessage>& type);

    /// Does nothing if the window is not open.
    void Show(const std::string& message, engine::SceneObject& parent, Window& window);
    void Hide() { Owner().SetActive(false); }
    bool IsShowing() const { return Owner().IsActive(); }

private:
    void OnWindowWillDismiss(Window& window);

    engine::Ref<widgets::Widget> _thisWidget;
    engine::Ref<widgets::Label> _label;
};

}  // namespace quorrel::Menu
