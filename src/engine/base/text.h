#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. No function here fails on bytes that are not: each such byte reads as one replacement character.

namespace engine {

constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Reads the character that begins at `offset`, which must be inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendUtf8(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view text);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

/// With "?" for every 16-bit unit beyond ASCII.
std::string ToAscii(std::string_view text);

/// The length that rules and limits count: 16-bit units, so two for a character beyond the basic plane.
int TextLength(std::string_view text);

/// The part from `start`, of at most `length`, both in 16-bit units. A character that would be cut is left out.
std::string Substring(std::string_view text, int start, int length);

bool IsWhiteSpace(char32_t codePoint);
bool IsLetter(char32_t codePoint);
bool IsDigit(char32_t codePoint);
/// A mark drawn on the character before it, such as an accent, that takes no room of its own.
bool IsCombiningMark(char32_t codePoint);

/// A character that shows nothing of its own: a control character (C0 and C1), a format character, or one that
/// Unicode asks to be ignored where it cannot be shown, such as a variation selector or a filler.
bool IsInvisible(char32_t codePoint);
/// An embedding, override or isolate that reorders the text after it, or the end of one.
bool IsBidiControl(char32_t codePoint);
/// The text with each embedding, override and isolate that it leaves open closed at its end, so that none reorders
/// what follows it where it is shown among other text.
std::string WithBidiClosed(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The text, or "none" for an empty one: for a log line whose value may be missing.
inline std::string_view OrNone(std::string_view text) {
    return text.empty() ? "none" : text;
}

/// Without white space at the ends.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

enum class EmptyParts { Keep, Drop };

/// The parts between the separators. An empty separator gives the text whole.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

/// Replaces every occurrence, from the left. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Fill up to `width` 16-bit units.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

}  // namespace engine
