/*
 * Turns ICU's word segments into one flag per character. The text is converted to UTF-16 for ICU,
 * a table leads each unit back to its character, and the flags between neighbouring lone
 * ideographs are then left false. Until the segments are known the result is all true, and each
 * early return hands out exactly that.
 */
#include "widgets/text/word_breaks.h"

#include <algorithm>
#include <memory>
#include <string>

#include <unicode/ubrk.h>

#include "engine/base/text.h"

namespace widgets {
namespace {

using BreakIterator = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;

/// Opening the rules and their dictionaries takes long, so each thread keeps one set.
UBreakIterator* Words() {
    thread_local const BreakIterator words = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_WORD, "zh", nullptr, 0, &status);
        // A failed opening is kept as null for the life of the thread, so it is not tried again.
        return BreakIterator(U_SUCCESS(status) ? opened : nullptr, &ubrk_close);
    }();
    return words.get();
}

}  // namespace

std::vector<bool> WordEnds(std::u32string_view text) {
    std::vector<bool> ends(text.size(), true);
    UBreakIterator* words = Words();
    if (words == nullptr || text.empty()) {
        return ends;
    }
    // The character that each 16-bit unit begins or continues.
    std::vector<size_t> characterAt;
    characterAt.reserve(text.size() * 2);
    for (size_t character = 0; character < text.size(); ++character) {
        // A character above 0xFFFF takes two units: three characters of 1, 2 and 1 units give 0,
        // 1, 1, 2.
        characterAt.insert(characterAt.end(), text[character] > 0xFFFF ? 2 : 1, character);
    }
    const std::u16string units = engine::ToUtf16(engine::ToUtf8(text));
    UErrorCode status = U_ZERO_ERROR;
    // With any other count of units the table would lead to the wrong characters.
    if (units.size() != characterAt.size()) {
        return ends;
    }
    // ICU reads the units in place, so they have to outlive the walk below.
    ubrk_setText(words, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) {
        return ends;
    }
    // The segments, each with whether it is one ideograph alone.
    struct Segment {
        size_t last;
        bool single;
    };
    std::vector<Segment> segments;
    for (int32_t start = ubrk_first(words), end = ubrk_next(words); end != UBRK_DONE;
         start = end, end = ubrk_next(words)) {
        const int32_t status = ubrk_getRuleStatus(words);
        const bool ideographic = status >= UBRK_WORD_IDEO && status < UBRK_WORD_IDEO_LIMIT;
        const size_t first = characterAt[start];
        const size_t last = characterAt[end - 1];
        segments.push_back({last, ideographic && first == last});
    }
    ends.assign(text.size(), false);
    for (size_t segment = 0; segment + 1 < segments.size(); ++segment) {
        // Segments of 1, 1 and 2 ideographs give false, true, false, true.
        ends[segments[segment].last] = !segments[segment].single || !segments[segment + 1].single;
    }
    ends.back() = true;
    return ends;
}

}  // namespace widgets
