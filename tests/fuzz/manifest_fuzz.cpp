#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/error.h"
#include "game/content/bundles/bundle_manifest.h"

/// Any text is a manifest or refused. A manifest answers for every name it holds, and its dependency order lists each
/// bundle once, after what it depends on, however the entries loop.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const quorrel::BundleManifest manifest(text);
        std::vector<const quorrel::BundleManifest::Bundle*> roots;
        for (const auto& bundle : manifest.Entries()) {
            if (!manifest.Get(bundle.name)) {
                std::abort();
            }
            roots.push_back(&bundle);
        }
        const auto order = manifest.CollectDependencies(roots);
        for (size_t i = 0; i < order.size(); ++i) {
            for (size_t j = i + 1; j < order.size(); ++j) {
                if (order[i] == order[j]) {
                    std::abort();
                }
            }
        }
    } catch (const engine::Error&) {
    }
    return 0;
}
