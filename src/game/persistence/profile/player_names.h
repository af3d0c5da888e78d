#pragma once

#include <string>

namespace quorrel {

/// Where the player's display name is kept: in the arena's and the tournament's online player records, which the save
/// does not know. The profile reads and renames through this; one component among the application root's children
/// implements it (`App::PlayerNames()`). Without one, the name is empty and a rename goes nowhere.
class PlayerNames {
public:
    virtual ~PlayerNames() = default;

    /// The name to show, filtered.
    virtual std::string PlayerName() = 0;
    /// Registers where the player is not registered yet, and renames where they are.
    virtual void ChangeName(const std::string& name) = 0;
};

}  // namespace quorrel
