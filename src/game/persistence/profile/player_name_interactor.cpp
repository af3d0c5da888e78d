#include "game/persistence/profile/player_name_interactor.h"

#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel {
namespace {

const engine::Registered<PlayerNameInteractor> registered;

using Game::Multiplayer::MultiplayerManager;

}  // namespace

void PlayerNameInteractor::Describe(engine::Type<PlayerNameInteractor>&) {}

std::string PlayerNameInteractor::PlayerName() {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    const std::string pvpName = pvp ? pvp->PlayerName() : std::string();
    // With no name on either online record, the device's user name stands in.
    _playerName = pvpName.empty() ? App::TryGetDeviceUserName() : pvpName;
    return App::WordsBlackList().Filter(_playerName);
}

void PlayerNameInteractor::TryRegisterName(const std::string& name) {
    RegisterNameInPvp(name);
}

void PlayerNameInteractor::ChangeName(const std::string& name) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    if (!pvp) {
        return;
    }
    // A record that registers here answers later, with the new name already sent, so it is not renamed as well.
    if (!pvp->Player().Registered()) {
        RegisterNameInPvp(name);
        return;
    }
    ChangePvpName(name);
}

void PlayerNameInteractor::RegisterNameInPvp(const std::string& name) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    if (!pvp) {
        return;
    }
    if (!pvp->Player().Registered()) {
        pvp->Player().SetName(name);
    }
    pvp->RegisterPlayer(name, [pvp, name](ServerResponseMsg result) {
        if (pvp) {
            pvp->SetHasNameToBeChanged(result != ServerResponseMsg::SUCCESS);
        }
        OnPvpNameRegistered(result, name);
    });
}

void PlayerNameInteractor::ChangePvpName(const std::string& name) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    if (!pvp || !pvp->Player().Registered()) {
        return;
    }
    pvp->ChangePlayerName(name, [pvp, name](bool success, engine::DateTime next) {
        if (pvp) {
            pvp->SetHasNameToBeChanged(!success);
        }
        OnPvpNameChanged(success, name, next);
    });
}

}  // namespace quorrel
