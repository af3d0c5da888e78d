#pragma once

#include <string_view>
#include <vector>

namespace widgets {

/// Where words end in a text, as the dictionary of the Unicode word rules sees them: Chinese and Japanese have no
/// spaces between words, so a line that breaks between any two characters may split one. What the dictionary does not
/// know it cuts into single characters, so two of those side by side may well be one word ("评分"): only an end
/// beside a longer word, or beside what is no ideograph, counts. Entry i is true when a word ends after the text's
/// i-th character, and always for the last one. A text the rules cannot take gives an end after every character,
/// which is where Chinese may break anyway.
std::vector<bool> WordEnds(std::u32string_view text);

}  // namespace widgets
