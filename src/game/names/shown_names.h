#pragma once

#include <string>
#include <string_view>

namespace quorrel {

/// What others see of a text that a player wrote. These stand on the engine alone.

/// A name that other players see: a player's, a squad's or a squad's description, as typed. Without the characters
/// that show nothing, which could make it look like another's, or reorder it or what follows it on their screens
/// (the joiners stay), and without blanks at its ends.
std::string ShownName(std::string_view typed);

/// Whether a shown name is shorter than `minimum` 16-bit units once the characters that show nothing (controls,
/// format characters, fillers) are left out: a name of those alone would show as nothing at all.
bool IsNameTooShort(std::string_view shown, int minimum);

/// Whether a text, such as a chat line, would show nothing at all: empty, blanks, or characters that show nothing.
bool ShowsNothing(std::string_view text);

}  // namespace quorrel
