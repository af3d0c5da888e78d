#include "game/core/app.h"
#include "game/persistence/profile/player_name_interactor.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::User {

std::string Profile::PlayerName() const {
    const engine::Ref<PlayerNameInteractor> names = App::PlayerNameInteractor();
    return names ? names->PlayerName() : std::string();
}

void Profile::SetPlayerName(const std::string& name) {
    // The name lives on the online records: naming the player registers or renames him there too.
    if (const engine::Ref<PlayerNameInteractor> names = App::PlayerNameInteractor()) {
        names->ChangeName(name);
    }
    App::TriggerNameChanged(name);
    App::SaveGame();
}

}  // namespace quorrel::User
