#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/base/temporary_folder.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "widgets/text/letter.h"

namespace {

/// Theme colours and icons come from the real content, which takes a running engine.
struct Engine {
    engine::TemporaryFolder folder;
    engine::SteppedClock clock;
    std::unique_ptr<engine::Runtime> runtime;

    Engine() {
        engine::RuntimeOptions options;
        options.folders = {engine::Folders::InstalledContent(), folder / "data", folder / "cache"};
        options.clock = &clock;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const Engine running;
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
