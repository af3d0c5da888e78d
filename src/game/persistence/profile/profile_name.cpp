#include "game/core/app.h"
#include "game/persistence/profile/player_names.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::User {

std::string Profile::PlayerName() const {
    const engine::Ref<PlayerNames> names = App::PlayerNames();
    return names ? names->PlayerName() : std::string();
}

void Profile::SetPlayerName(const std::string& name, PlayerNames::Refused refused) {
    if (const engine::Ref<PlayerNames> names = App::PlayerNames()) {
        names->ChangeName(name, std::move(refused));
    }
    App::TriggerNameChanged(name);
    App::SaveGame();
}

}  // namespace quorrel::User
