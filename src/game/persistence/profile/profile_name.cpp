#include "engine/base/random.h"
#include "game/core/app.h"
#include "game/persistence/profile/player_names.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::User {

std::string Profile::PlayerName() const {
    const engine::Ref<PlayerNames> names = App::PlayerNames();
    return names ? names->PlayerName() : std::string();
}

int Profile::DefaultNameNumber() {
    if (_defaultNameNumber == 0) {
        // From a sequence of its own, so that the first screen to show the name, whichever it is, moves no other draw.
        _defaultNameNumber = engine::RandomSource(engine::Random::FreshSeed()).Range(1, MostDefaultNameNumber + 1);
    }
    return _defaultNameNumber;
}

void Profile::SetPlayerName(const std::string& name, PlayerNames::Refused refused) {
    _defaultNameNumber = 0;
    if (const engine::Ref<PlayerNames> names = App::PlayerNames()) {
        names->ChangeName(name, std::move(refused));
    }
    App::TriggerNameChanged(name);
    App::SaveGame();
}

}  // namespace quorrel::User
