#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/error.h"
#include "game/persistence/save/save_document.h"

namespace {

using quorrel::SaveDocument;

std::optional<SaveDocument> Decode(std::string_view bytes) {
    try {
        // A checksum would stop nearly every input, so the same bytes are also read as a bare body.
        const std::optional<SaveDocument> file = SaveDocument::FromFileBytes(bytes, "some key");
        return file ? file : SaveDocument::FromRawBytes(bytes);
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

}  // namespace

/// Any bytes are refused or read, and what was read can be saved and read again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto document = Decode({reinterpret_cast<const char*>(data), size})) {
        const auto again = SaveDocument::FromFileBytes(document->ToFileBytes("some key"), "some key");
        if (!again || again->ToRawBytes() != document->ToRawBytes()) {
            std::abort();
        }
    }
    return 0;
}
