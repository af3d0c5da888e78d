/*
 * Collects the tabs below a controller once and switches them as a group: the selected one is
 * disabled and runs onSelect, the others are enabled and run onDeselect.
 */
#include "game/ui/widgets/tabs.h"

#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace quorrel {

const engine::Registered<UITab, UITabController> registered;

void UITab::Describe(engine::Type<UITab>& type) {
    type.Base<Button>();
    type.Field("isDefault", &UITab::isDefault);
    type.Field("onSelect", &UITab::onSelect);
    type.Field("onDeselect", &UITab::onDeselect);
}

engine::Ref<widgets::Widget> UITab::ThisWidget() const {
    return Get<widgets::Widget>();
}

void UITabController::Describe(engine::Type<UITabController>& type) {
    type.Method("SetCurrentSelectedTab", &UITabController::SetCurrentSelectedTab);
}

const std::vector<engine::Ref<UITab>>& UITabController::Tabs() {
    if (!_tabs) {
        _tabs = Owner().GetAllInChildren<UITab>(engine::Inactive::Include);
        // _tabs is filled by now, so the Tabs() call inside SetCurrentSelectedTab returns at once
        // instead of recursing. With two defaults A and B, A is selected first and then deselected
        // in favour of B.
        for (const engine::Ref<UITab>& tab : *_tabs) {
            if (tab->isDefault) {
                SetCurrentSelectedTab(tab);
            }
        }
    }
    return *_tabs;
}

// A null tab, or one from elsewhere, matches none, so all are enabled and run onDeselect.
void UITabController::SetCurrentSelectedTab(engine::Ref<UITab> tab) {
    for (const engine::Ref<UITab>& each : Tabs()) {
        const bool selected = each == tab;
        each->SetEnabled(!selected);
        each->SetState(selected ? UITab::State::Disabled : UITab::State::Normal);
        (selected ? each->onSelect : each->onDeselect)();
    }
}

}  // namespace quorrel
