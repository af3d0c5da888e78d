#pragma once

#include <string>
#include <string_view>

namespace quorrel {

/// A name that other players see: a player's, a squad's or a squad's description, as typed. Without the characters
/// that show nothing, which could make it look like another's, or reorder it or what follows it on their screens
/// (the joiners stay), and without blanks at its ends.
std::string ShownName(std::string_view typed);

/// Whether a shown name is shorter than `minimum` 16-bit units once the characters that show nothing (controls,
/// format characters, fillers) are left out: a name of those alone would show as nothing at all.
bool IsNameTooShort(std::string_view shown, int minimum);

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
