#include "game/persistence/profile/player_name_interactor.h"

#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"

namespace quorrel {
namespace {

const engine::Registered<PlayerNameInteractor> registered;

}  // namespace

void PlayerNameInteractor::Describe(engine::Type<PlayerNameInteractor>&) {}

std::string PlayerNameInteractor::PlayerName() {
    // With no name on either online record, the device's user name stands in.
    _playerName = App::TryGetDeviceUserName();
    return App::WordsBlackList().Filter(_playerName);
}

}  // namespace quorrel
