#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/error.h"
#include "engine/base/json.h"

/// Settings, remote configuration, the manifest and the publisher's messages all arrive as JSON. Any bytes are refused
/// or read, and what was read prints as text that reads back the same, both plain and as authored content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json value;
    try {
        value = engine::Json::Parse(text);
    } catch (const engine::Error&) {
        return 0;
    }
    for (const int indent : {0, 2}) {
        const std::string printed = value.Dump(indent);
        if (!(engine::Json::Parse(printed) == value) || !(engine::Json::ParseAuthored(printed, "input") == value)) {
            std::abort();
        }
    }
    return 0;
}
