#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

/// What others see of a text that a player wrote, and the rules a player's own name meets wherever it comes from:
/// typed, read back from a save, or sent to the services. The services' stand-in judges names by the same rules, so
/// these stand on the engine alone.

/// The fewest characters of a player's name (16-bit units, only those that show), and the most that its field takes.
constexpr int PlayerNameMinLength = 3;
constexpr int PlayerNameRoom = 20;
/// The most bytes that any copy of the player's name keeps, whichever service or device gave it.
constexpr size_t PlayerNameMostBytes = 64;

/// A name that other players see: a player's, a squad's or a squad's description, as typed. Without the characters
/// that show nothing, which could make it look like another's, or reorder it or what follows it on their screens
/// (the joiners stay), and without blanks at its ends.
std::string ShownName(std::string_view typed);

/// Whether a shown name is shorter than `minimum` 16-bit units once the characters that show nothing (controls,
/// format characters, fillers) are left out: a name of those alone would show as nothing at all.
bool IsNameTooShort(std::string_view shown, int minimum);

/// Whether a text, such as a chat line, would show nothing at all: empty, blanks, or characters that show nothing.
bool ShowsNothing(std::string_view text);

/// The name as the name popup would have let the player choose it: shown as `ShownName` does, at least
/// `PlayerNameMinLength` and at most `PlayerNameRoom` long. None for a text that is no UTF-8 or that breaks a rule.
std::optional<std::string> ChosenPlayerName(std::string_view text);

/// The name cut to `PlayerNameMostBytes` at a character's edge, with what is no UTF-8 replaced: for the copies of a
/// name that a service or the device gave, which need not meet the popup's rules.
std::string BoundedName(std::string_view text);

}  // namespace quorrel
