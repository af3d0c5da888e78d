/*
 * Turns text that a player wrote into what others see, and measures it. The functions walk the
 * UTF-8 one code point at a time, with `NextCodePoint` moving the offset on. `ShownName` cleans,
 * `IsNameTooShort` counts what shows, and `ChosenPlayerName` joins the two behind a validity
 * check, while `BoundedName` only limits the bytes.
 */
#include "game/names/shown_names.h"

#include "engine/base/text.h"

namespace quorrel {
namespace {

constexpr char32_t ZeroWidthNonJoiner = 0x200C;
constexpr char32_t ZeroWidthJoiner = 0x200D;

}  // namespace

std::string ShownName(std::string_view typed) {
    std::string shown;
    for (size_t offset = 0; offset < typed.size();) {
        const char32_t code = engine::NextCodePoint(typed, offset);
        // The joiners stay, since they change how the letters or emoji on either side of them are drawn.
        if (!engine::IsInvisible(code) || code == ZeroWidthNonJoiner || code == ZeroWidthJoiner) {
            engine::AppendUtf8(shown, code);
        }
    }
    return engine::Trim(shown);
}

bool IsNameTooShort(std::string_view shown, int minimum) {
    int length = 0;
    for (size_t offset = 0; offset < shown.size() && length < minimum;) {
        const char32_t code = engine::NextCodePoint(shown, offset);
        if (!engine::IsInvisible(code)) {
            // A code point above 0xFFFF takes two 16-bit units, so an emoji such as U+1F600 with
            // one letter counts 3.
            length += code > 0xFFFF ? 2 : 1;
        }
    }
    return length < minimum;
}

bool ShowsNothing(std::string_view text) {
    return IsNameTooShort(ShownName(text), 1);
}

std::optional<std::string> ChosenPlayerName(std::string_view text) {
    if (!engine::IsValidUtf8(text)) {
        return std::nullopt;
    }
    std::string shown = ShownName(text);
    if (IsNameTooShort(shown, PlayerNameMinLength) || engine::TextLength(shown) > PlayerNameRoom) {
        return std::nullopt;
    }
    return shown;
}

std::string BoundedName(std::string_view text) {
    std::string bounded;
    for (size_t offset = 0; offset < text.size();) {
        std::string next;
        engine::AppendUtf8(next, engine::NextCodePoint(text, offset));
        // The whole character is measured before it is added: after 62 bytes, a three-byte one
        // would make 65, so the copy ends at 62.
        if (bounded.size() + next.size() > PlayerNameMostBytes) {
            break;
        }
        bounded += next;
    }
    return bounded;
}

}  // namespace quorrel
