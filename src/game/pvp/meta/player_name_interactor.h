#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/persistence/profile/player_names.h"
#include "game/pvp/meta/multiplayer_client.h"

namespace quorrel {

/// The player's display name. It is kept in the arena's and the tournament's online player records, not in the save;
/// until either record holds one, the name is the device's user name. Every read passes the word filter, while the
/// stored name stays as typed. One on the application root's children (`App::PlayerNameInteractor()`).
///
/// Registering and renaming go to the services; their answers come back as results, never as errors, and a name that
/// did not reach a service is marked to be sent again.
class PlayerNameInteractor : public engine::Component, public PlayerNames {
public:
    using ServerResponseMsg = Game::Multiplayer::AbstractMultiplayerClient::ServerResponseMsg;

    static void Describe(engine::Type<PlayerNameInteractor>& type);

    static inline engine::Event<const std::string&> OnNameChanged;
    /// The result of an arena registration, with the name sent.
    static inline engine::Event<ServerResponseMsg, const std::string&> OnPvpNameRegistered;
    /// Whether an arena rename went through, the name, and from when the next is allowed.
    static inline engine::Event<bool, const std::string&, engine::DateTime> OnPvpNameChanged;
    /// Success, a server error, and the name; at once when the tournament's record is registered already.
    static inline engine::Event<bool, bool, const std::string&> OnTournamentNameRegistered;
    /// Whether a tournament rename went through, the name, and from when the next is allowed.
    static inline engine::Event<bool, const std::string&, engine::DateTime> OnTournamentNameChanged;

    /// The name to show, filtered.
    std::string PlayerName() override;
    void TriggerOnNameChanged(const std::string& name) { OnNameChanged(name); }

    bool HasNameToBeChanged() const { return _hasNameToBeChanged; }
    void SetHasNameToBeChanged(bool value) { _hasNameToBeChanged = value; }

    void TryRegisterName(const std::string& name);
    /// When either service has not registered the player, registers on both, the one that has answering at once; then
    /// renames on each that had registered the player before.
    void ChangeName(const std::string& name, Refused refused) override;
    using PlayerNames::ChangeName;
    void RegisterNameInPvp(const std::string& name);
    void ChangePvpName(const std::string& name, Refused refused = {});
    void RegisterNameInTournament(const std::string& name);
    void ChangeTournamentName(const std::string& name, Refused refused = {});

private:
    std::string _playerName;  // the last name read, unfiltered
    bool _hasNameToBeChanged = false;
};

}  // namespace quorrel
