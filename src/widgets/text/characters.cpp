/*
 * Decodes a text to look for Arabic; a single such letter is enough to enlarge the font for all of
 * it.
 */
#include "widgets/text/characters.h"

#include <algorithm>

#include "engine/base/text.h"

namespace widgets::Characters {

bool HasArabic(std::string_view text) {
    return std::ranges::any_of(engine::ToUtf32(text), IsArabic);
}

float FontMultiplier(std::string_view text) {
    constexpr float ArabicMultiplier = 1.3f;
    return HasArabic(text) ? ArabicMultiplier : 1.0f;
}

}  // namespace widgets::Characters
