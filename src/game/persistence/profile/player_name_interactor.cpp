/*
 * Reads the display name from the tournament record and sends registrations and renames to it,
 * reporting the answers through static events. With no tournament manager, reading falls back to
 * the device's name, while registering and renaming return without raising an event.
 */
#include "game/persistence/profile/player_name_interactor.h"

#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {
namespace {

const engine::Registered<PlayerNameInteractor> registered;

}  // namespace

void PlayerNameInteractor::Describe(engine::Type<PlayerNameInteractor>&) {}

std::string PlayerNameInteractor::PlayerName() {
    // With no name on either online record, the device's user name stands in.
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    const std::string tournamentName = tournament ? tournament->PlayerName() : std::string();
    _playerName = tournamentName.empty() ? App::TryGetDeviceUserName() : tournamentName;
    // Only the returned text is filtered; `_playerName` keeps the name as it was read.
    return App::WordsBlackList().Filter(_playerName);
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
    // `RegisterPlayer` is given no name, so the name has to be on the player record before the
    // call.
    tournament->Player().SetName(name);
    // The name is captured by copy because the answer may come after the caller's string is gone.
    // The event is static, so the interactor itself need not be captured.
    tournament->RegisterPlayer(
        [name](bool success, bool serverError) { OnTournamentNameRegistered(success, serverError, name); });
}

void PlayerNameInteractor::ChangeName(const std::string& name) {
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (tournament && !tournament->Player().Registered) {
        RegisterNameInTournament(name);
    }
    // Checks `Registered` afresh: while a registration is still under way this does nothing, and
    // the name travels with the registration instead.
    ChangeTournamentName(name);
}

void PlayerNameInteractor::ChangeTournamentName(const std::string& name) {
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (!tournament || !tournament->Player().Registered) {
        return;
    }
    tournament->ChangePlayerName(name, [tournament, name](bool success, engine::DateTime next) {
        if (tournament) {
            // A refused rename leaves the flag set on the tournament manager, and a later success
            // clears it.
            tournament->SetHasNameToBeChanged(!success);
        }
        OnTournamentNameChanged(success, name, next);
    });
}

}  // namespace quorrel
