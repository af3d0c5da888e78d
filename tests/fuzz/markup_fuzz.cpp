#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "running_game.h"
#include "widgets/text/letter.h"

/// Theme colours and icons come from the real content, which takes a running engine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const RunningEngine running;
    return 0;
}

/// Any bytes are a label's text: tags are read or left as they stand, and every letter keeps its place in the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const widgets::Letters plain = widgets::ReadLetters(text, false);
    const widgets::Letters marked = widgets::ReadLetters(text, true);
    if (marked.size() > plain.size()) {
        std::abort();
    }
    for (size_t i = 1; i < marked.size(); ++i) {
        if (marked[i].index <= marked[i - 1].index) {
            std::abort();
        }
    }
    // Reading plain text again gives the same letters: invalid bytes were replaced once and for all.
    if (widgets::ReadLetters(widgets::ToText(plain), false).size() != plain.size()) {
        std::abort();
    }
    static_cast<void>(widgets::StripMarkup(text));
    return 0;
}
