#pragma once

#include <optional>
#include <vector>

#include "widgets/controls/button.h"

namespace widgets {
class Widget;
}

namespace quorrel {

/// A button of a `UITabController`. While it is selected it is disabled. Its click list does the selecting.
class UITab : public widgets::Button {
public:
    static void Describe(engine::Type<UITab>& type);

    bool isDefault = false;
    engine::Callbacks onSelect;
    engine::Callbacks onDeselect;

    engine::Ref<widgets::Widget> ThisWidget() const;
};

/// Keeps one of the tabs below it selected; at first the last one that is marked as the default.
class UITabController : public engine::Component {
public:
    static void Describe(engine::Type<UITabController>& type);

    /// Active or not, as found on first use.
    const std::vector<engine::Ref<UITab>>& Tabs();
    /// Every tab runs one of its two lists, whether it has changed or not.
    void SetCurrentSelectedTab(engine::Ref<UITab> tab);

private:
    void OnCreate() override { Tabs(); }

    std::optional<std::vector<engine::Ref<UITab>>> _tabs;
};

}  // namespace quorrel
