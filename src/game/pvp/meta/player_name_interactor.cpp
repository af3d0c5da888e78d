#include "game/pvp/meta/player_name_interactor.h"

#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {
namespace {

const engine::Registered<PlayerNameInteractor> registered;

using Game::Multiplayer::MultiplayerManager;

}  // namespace

void PlayerNameInteractor::Describe(engine::Type<PlayerNameInteractor>&) {}

std::string PlayerNameInteractor::PlayerName() {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    const std::string pvpName = pvp ? pvp->PlayerName() : std::string();
    const std::string tournamentName = tournament ? tournament->PlayerName() : std::string();
    // The name a service holds comes before one that is still on its way: the tournament's, then the arena's. With
    // neither, the device's user name stands in.
    const bool tournamentHolds = tournament && tournament->Player().Registered && !tournamentName.empty();
    _playerName = tournamentHolds           ? tournamentName
                  : !pvpName.empty()        ? pvpName
                  : !tournamentName.empty() ? tournamentName
                                            : App::TryGetDeviceUserName();
    return App::WordsBlackList().Filter(_playerName);
}

void PlayerNameInteractor::TryRegisterName(const std::string& name) {
    RegisterNameInPvp(name);
    RegisterNameInTournament(name);
}

void PlayerNameInteractor::ChangeName(const std::string& name, Refused refused) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    // Both registrations run when either is missing: the one that is there answers its event at once. A record that
    // registers here answers later, with the new name already sent, so the renames below pass it over.
    if ((pvp && !pvp->Player().Registered()) || (tournament && !tournament->Player().Registered)) {
        RegisterNameInPvp(name);
        RegisterNameInTournament(name);
    }
    ChangeTournamentName(name, refused);
    ChangePvpName(name, refused);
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

void PlayerNameInteractor::ChangePvpName(const std::string& name, Refused refused) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    if (!pvp || !pvp->Player().Registered()) {
        return;
    }
    pvp->ChangePlayerName(name, [pvp, name, refused = std::move(refused)](bool success, engine::DateTime next) {
        if (pvp) {
            pvp->SetHasNameToBeChanged(!success);
        }
        if (!success && refused) {
            refused(Record::Arena);
        }
        OnPvpNameChanged(success, name, next);
    });
}

void PlayerNameInteractor::RegisterNameInTournament(const std::string& name) {
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (!tournament) {
        return;
    }
    if (tournament->Player().Registered) {
        OnTournamentNameRegistered(true, false, name);
        return;
    }
    tournament->Player().SetName(name);
    tournament->RegisterPlayer(
        [name](bool success, bool serverError) { OnTournamentNameRegistered(success, serverError, name); });
}

void PlayerNameInteractor::ChangeTournamentName(const std::string& name, Refused refused) {
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (!tournament || !tournament->Player().Registered) {
        return;
    }
    auto answered = [tournament, name, refused = std::move(refused)](bool success, engine::DateTime next) {
        if (tournament && success) {
            tournament->SetHasNameToBeChanged(false);
        } else if (tournament) {
            // The record keeps the name the service holds, and the one typed waits to be sent again.
            tournament->SetNameToBeChanged(name);
        }
        if (!success && refused) {
            refused(Record::Tournament);
        }
        OnTournamentNameChanged(success, name, next);
    };
    tournament->ChangePlayerName(name, std::move(answered));
}

}  // namespace quorrel
