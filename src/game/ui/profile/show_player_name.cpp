/*
 * Copies the player's name from the profile to a label when the component is enabled or a name
 * change is announced, then runs onNameChange.
 */
#include "game/ui/profile/show_player_name.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<ShowPlayerName> registered;

void ShowPlayerName::Describe(engine::Type<ShowPlayerName>& type) {
    type.Field("onNameChange", &ShowPlayerName::onNameChange);
}

void ShowPlayerName::OnCreate() {
    _uiLabel = Get<widgets::Label>();
    App::OnNameChanged.Add(this, [this](const std::string&) { Refresh(); });
}

void ShowPlayerName::OnEnable() {
    Refresh();
}

void ShowPlayerName::Refresh() {
    _myName = App::User()->PlayerName();
    // Without a label the name is still kept and onNameChange still runs.
    if (_uiLabel) {
        _uiLabel->SetText(_myName);
    }
    onNameChange();
}

}  // namespace quorrel
