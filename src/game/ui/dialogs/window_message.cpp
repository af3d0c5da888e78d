/*
 * Stretches a widget over a parent object, shows a text in it and takes it down when a given
 * window starts to leave. `Show` subscribes to that window, and the handler ends the subscription.
 */
#include "game/ui/dialogs/window_message.h"

#include "engine/scene/type.h"
#include "game/ui/windows/window.h"
#include "widgets/label.h"

namespace quorrel::Menu {

const engine::Registered<UIWindowMessage> registered;

void UIWindowMessage::Describe(engine::Type<UIWindowMessage>& type) {
    type.Field("thisWidget", &UIWindowMessage::_thisWidget).Required();
    type.Field("label", &UIWindowMessage::_label).Required();
}

void UIWindowMessage::Show(const std::string& message, engine::SceneObject& parent, Window& window) {
    using widgets::Anchor;
    using widgets::Edge;
    if (!window.Owner().IsActive()) {
        return;
    }
    // The four edges run from 0 to 1 of the parent with no offset, so the widget fills its
    // rectangle.
    _thisWidget->SetAnchor(Edge::Left, Anchor{0.0f, 0.0f, &parent});
    _thisWidget->SetAnchor(Edge::Bottom, Anchor{0.0f, 0.0f, &parent});
    _thisWidget->SetAnchor(Edge::Right, Anchor{1.0f, 0.0f, &parent});
    _thisWidget->SetAnchor(Edge::Top, Anchor{1.0f, 0.0f, &parent});
    _label->SetText(message);
    Owner().SetActive(true);
    _thisWidget->UpdateAnchors();
    window.WillDismiss.Add(this, &UIWindowMessage::OnWindowWillDismiss);
}

void UIWindowMessage::OnWindowWillDismiss(Window& window) {
    // Removes all of them, since each `Show` on the same window adds one.
    window.WillDismiss.RemoveAll(this);
    Hide();
}

}  // namespace quorrel::Menu
