/*
 * Strips the vowel marks from a line, then lets FriBidi join and reorder the letters for drawing
 * from left to right.
 */
#include "widgets/text/arabic.h"

#include <vector>

#include <fribidi.h>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace widgets {
namespace {

bool IsVowelMark(char32_t code) {
    return code >= 0x064B && code <= 0x0653;
}

}  // namespace

std::string ToVisualArabic(std::string_view text) {
    const std::u32string codes = engine::ToUtf32(text);
    std::vector<FriBidiChar> logical(codes.begin(), codes.end());
    std::erase_if(logical, IsVowelMark);
    // A text of nothing but marks is empty by now.
    if (logical.empty()) {
        return "";
    }
    std::vector<FriBidiChar> visual(logical.size());
    // The line runs right to left even if it opens with a Latin word.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    // FriBidi answers the highest level plus one, so 0 means failure.
    if (!fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr)) {
        throw engine::Error("An Arabic text could not be put in order");
    }
    // A ligature leaves a filler where its second letter was.
    std::erase(visual, FRIBIDI_CHAR_FILL);
    return engine::ToUtf8(std::u32string(visual.begin(), visual.end()));
}

}  // namespace widgets
