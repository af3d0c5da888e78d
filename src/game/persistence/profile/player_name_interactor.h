#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quorrel {

/// The player's display name. It is kept in the arena's and the tournament's online player records, not in the save;
/// until either record holds one, the name is the device's user name. Every read passes the word filter, while the
/// stored name stays as typed. One on the application root's children (`App::PlayerNameInteractor()`).
class PlayerNameInteractor : public engine::Component {
public:
    static void Describe(engine::Type<PlayerNameInteractor>& type);

    static inline engine::Event<const std::string&> OnNameChanged;
    /// Success, a server error, and the name; at once when the record is registered already.
    static inline engine::Event<bool, bool, const std::string&> OnTournamentNameRegistered;
    /// Success, the name, and when the next rename is allowed.
    static inline engine::Event<bool, const std::string&, engine::DateTime> OnTournamentNameChanged;

    /// The name to show, filtered.
    std::string PlayerName();
    void TriggerOnNameChanged(const std::string& name) { OnNameChanged(name); }

    /// Registers the name on the online records that lack one.
    void TryRegisterName(const std::string& name) { RegisterNameInTournament(name); }
    void RegisterNameInTournament(const std::string& name);
    /// Registers where needed first, then renames.
    void ChangeName(const std::string& name);
    void ChangeTournamentName(const std::string& name);

    bool HasNameToBeChanged() const { return _hasNameToBeChanged; }
    void SetHasNameToBeChanged(bool value) { _hasNameToBeChanged = value; }

private:
    std::string _playerName;  // the last name read, unfiltered
    bool _hasNameToBeChanged = false;
};

}  // namespace quorrel
