#include <cstdint>
#include <string_view>

#include "engine/base/error.h"
#include "engine/base/json.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"

/// Any settings file starts the engine or stops it with an error: every feature's section is checked as it starts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::TemporaryFolder folder;
    static engine::SteppedClock clock;
    engine::RuntimeOptions options;
    options.folders = {engine::Folders::InstalledContent(), folder / "data", folder / "cache"};
    options.clock = &clock;
    try {
        options.configuration = engine::Json::Parse({reinterpret_cast<const char*>(data), size});
        const engine::Runtime runtime(std::move(options));
    } catch (const engine::Error&) {
    }
    return 0;
}
