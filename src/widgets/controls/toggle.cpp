/*
 * Holds one on or off value and keeps the shown objects, the group and the listeners in step with
 * it. A click goes through the same setter as calls from code, which clears the group, stores the
 * value, activates the matching objects and then raises the change.
 */
#include "widgets/controls/toggle.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/reporting.h"

namespace widgets {
namespace {

using engine::Ref;

constexpr std::string_view SiblingsGroup = "siblings";

const engine::Registered<Toggle> registered;

void SetAllActive(const std::vector<Ref<engine::SceneObject>>& objects, bool active) {
    for (const Ref<engine::SceneObject>& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void Toggle::Describe(engine::Type<Toggle>& type) {
    type.Field("value", &Toggle::_value);
    type.Field("group", &Toggle::_group);
    type.Field("allowNone", &Toggle::_allowNone);
    type.Field("on", &Toggle::_on);
    type.Field("off", &Toggle::_off);
    type.Field("onChange", &Toggle::Changed);
    type.Method("SetValue", &Toggle::SetValue);
}

Ref<Toggle> Toggle::Current() {
    return Reporting<Toggle>::Current();
}

void Toggle::SetValue(bool value) {
    if (value == _value) {
        return;
    }
    if (value) {
        // The others raise their own change here, while this one still reads as off. They are set
        // to false, which skips this branch, so toggles of a group do not call each other in
        // circles.
        SwitchOthersOff();
    }
    SetValueSilently(value);
    Reporting<Toggle>::RaiseOnce(*this, Changed, _notifying);
}

void Toggle::SetValueSilently(bool value) {
    _value = value;
    ShowValue();
}

void Toggle::OnClick() {
    // With a group and no allowNone, a click on a toggle that is on does nothing, but
    // SetValue(false) still switches it off.
    if (!_value || _group.empty() || _allowNone) {
        SetValue(!_value);
    }
}

void Toggle::ShowValue() {
    SetAllActive(_on, _value);
    SetAllActive(_off, !_value);
}

void Toggle::SwitchOthersOff() {
    if (_group.empty()) {
        return;
    }
    const Ref<engine::SceneObject> parent = Owner().Parent();
    const bool siblings = _group == SiblingsGroup && parent;
    for (const Ref<Toggle>& other : siblings ? parent->GetAllInChildren<Toggle>() : engine::Scenes::FindAll<Toggle>()) {
        // The parent check drops toggles found deeper than the direct children.
        if (other && other != this && other->_group == _group && (!siblings || other->Owner().Parent() == parent)) {
            other->SetValue(false);
        }
    }
}

}  // namespace widgets
