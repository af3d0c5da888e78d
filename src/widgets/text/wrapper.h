#pragma once

#include "widgets/text/letter.h"

namespace widgets {

/// The room that a text is wrapped into. All lengths share one unit.
struct WrapSettings {
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
    /// 0 for no limit.
    int maxLines = 0;
    /// What a letter's advance is multiplied by.
    float fontSize = 1.0f;
    float spacing = 0.0f;
    /// Ends a line only where a space can become the line feed, or after a CJK character.
    bool keepCharacterCount = false;
};

struct WrappedText {
    /// With a line feed at the end of each line but the last.
    Letters letters;
    /// False if there is no room at all, or if a word had to be cut.
    bool fits = false;
    /// False if the lines ran out before the text did.
    bool complete = false;
};

/// Breaks lines at spaces and between CJK words (see "widgets/text/word_breaks.h"), between two CJK characters only
/// in a word longer than a line, but not before closing punctuation nor after opening brackets,
/// and never leaves one CJK character alone on the last line of a paragraph while the line before can spare one. The
/// lines of Arabic that is already in visual order are then put back into reading order.
WrappedText Wrap(const Letters& letters, const WrapSettings& settings);

}  // namespace widgets
