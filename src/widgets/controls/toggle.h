#pragma once

#include <string>
#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"

namespace widgets {

/// On or off, flipped by a click on the widget of its object. It activates the objects of its `on` list while it is on,
/// and those of `off` otherwise. Of the active toggles of one `group`, at most one is on; the group "siblings" is the
/// toggles with the same parent. A click does not switch off the one that is on in a group, unless `allowNone`.
class Toggle : public engine::Component, public PointerListener {
public:
    static void Describe(engine::Type<Toggle>& type);
    /// The one whose change is being delivered, or none.
    static engine::Ref<Toggle> Current();

    /// Raised at once on a real change, but not for one that its own listeners make.
    engine::Callbacks Changed;

    bool Value() const { return _value; }
    /// The others of its group go off first.
    void SetValue(bool value);
    void SetValueSilently(bool value);

    const std::string& Group() const { return _group; }
    void SetGroup(const std::string& group) { _group = group; }

private:
    void OnCreate() override { ShowValue(); }
    void OnClick() override;
    void ShowValue();
    void SwitchOthersOff();

    bool _value = false;
    std::string _group;
    bool _allowNone = false;
    std::vector<engine::Ref<engine::SceneObject>> _on;
    std::vector<engine::Ref<engine::SceneObject>> _off;
    bool _notifying = false;
};

}  // namespace widgets
