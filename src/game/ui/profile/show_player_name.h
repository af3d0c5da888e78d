#pragma once

#include <string>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// Shows the player's name on the label of its object, and keeps it current. It shows the name as the profile holds
/// it, filtered, whatever name a rename announces.
class ShowPlayerName : public engine::Component {
public:
    static void Describe(engine::Type<ShowPlayerName>& type);

    /// Each time the name has been shown anew.
    engine::Callbacks onNameChange;

    const std::string& MyName() const { return _myName; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void Refresh();

    engine::Ref<widgets::Label> _uiLabel;
    std::string _myName;
};

}  // namespace quorrel
