#pragma once

#include <functional>
#include <string>

namespace quorrel {

/// Where the player's display name is kept: in the arena's and the tournament's online player records, which the save
/// does not know. The profile reads and renames through this; one component among the application root's children
/// implements it (`App::PlayerNames()`). Without one, the name is empty and a rename goes nowhere.
class PlayerNames {
public:
    /// The records that a rename goes to. The tournament's sends a name that it did not take again when the tournament
    /// next opens; the arena's does not.
    enum class Record { Tournament, Arena };
    /// Told of each record whose service answered a rename without taking the name.
    using Refused = std::function<void(Record)>;

    virtual ~PlayerNames() = default;

    /// The name to show, filtered.
    virtual std::string PlayerName() = 0;
    /// Registers where the player is not registered yet, and renames where they are.
    virtual void ChangeName(const std::string& name, Refused refused) = 0;
    void ChangeName(const std::string& name) { ChangeName(name, {}); }
};

}  // namespace quorrel
