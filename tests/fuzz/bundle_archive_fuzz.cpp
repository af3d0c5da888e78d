#include <cstdint>

#include "engine/assets/bundle_archive.h"
#include "engine/base/error.h"

/// Any bytes are read as a bundle or refused with an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::BundleArchive(std::string(data, data + size), "input").Verify();
    } catch (const engine::Error&) {
    }
    return 0;
}
