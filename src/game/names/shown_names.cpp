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
            length += code > 0xFFFF ? 2 : 1;
        }
    }
    return length < minimum;
}

bool ShowsNothing(std::string_view text) {
    return IsNameTooShort(ShownName(text), 1);
}

}  // namespace quorrel
