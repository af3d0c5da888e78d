#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel {

/// A message within a window, with up to two buttons. It takes texts, not keys. An action may set the banner up anew.
class BannerConflict : public engine::Component {
public:
    using Action = std::function<void()>;

    static void Describe(engine::Type<BannerConflict>& type);

    void SetupAsConflict(const std::string& content, const std::string& leftText, Action left,
                         const std::string& rightText, Action right);
    /// With the right button only.
    void SetupAsConfirm(const std::string& content, const std::string& confirmText, Action confirm);
    void SetupAsInfo(const std::string& content);

    void OnPressedLeft();
    void OnPressedRight();

private:
    engine::Ref<widgets::Label> _labelContent;
    engine::Ref<widgets::Label> _labelLeft;
    engine::Ref<widgets::Label> _labelRight;
    engine::Ref<widgets::Button> _buttonLeft;
    engine::Ref<widgets::Button> _buttonRight;
    Action _pressedLeft;
    Action _pressedRight;
};

}  // namespace quorrel
