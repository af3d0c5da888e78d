#pragma once

#include <string>
#include <string_view>

namespace widgets {

/// One line of Arabic with its letters in their joined forms, from left to right as they are drawn, and without vowel
/// marks. Digits stay as they are.
std::string ToVisualArabic(std::string_view text);

}  // namespace widgets
