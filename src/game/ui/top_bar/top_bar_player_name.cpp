/*
 * Keeps a label's text equal to the current user's name while the component is enabled. Enabling
 * reads the name once and then hangs Refresh on the rename event and on the interactor's
 * registration and rename events; disabling removes them by the same owner key, so that enabling
 * again does not stack handlers. The handlers ignore what the events carry, and Refresh asks
 * App::User() afresh.
 */
#include "game/ui/top_bar/top_bar_player_name.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<TopBarPlayerName> registered;

void TopBarPlayerName::Describe(engine::Type<TopBarPlayerName>&) {}

void TopBarPlayerName::OnEnable() {
    Refresh();
    App::OnNameChanged.Add(this, [this](const std::string&) { Refresh(); });
    // A registration, such as the arena's first, names the player without a rename.
    PlayerNameInteractor::OnPvpNameRegistered.Add(this, [this](auto, const std::string&) { Refresh(); });
    PlayerNameInteractor::OnTournamentNameRegistered.Add(this, [this](bool, bool, const std::string&) { Refresh(); });
    PlayerNameInteractor::OnPvpNameChanged.Add(this, [this](bool, const std::string&, auto) { Refresh(); });
    PlayerNameInteractor::OnTournamentNameChanged.Add(this, [this](bool, const std::string&, auto) { Refresh(); });
}

void TopBarPlayerName::OnDisable() {
    App::OnNameChanged.RemoveAll(this);
    PlayerNameInteractor::OnPvpNameRegistered.RemoveAll(this);
    PlayerNameInteractor::OnTournamentNameRegistered.RemoveAll(this);
    PlayerNameInteractor::OnPvpNameChanged.RemoveAll(this);
    PlayerNameInteractor::OnTournamentNameChanged.RemoveAll(this);
}

void TopBarPlayerName::Refresh() const {
    // With no user there is no name to read, and the label keeps the text it had.
    if (App::User()) {
        Get<widgets::Label>()->SetText(App::User()->PlayerName());
    }
}

}  // namespace quorrel
