/*
 * Builds a second streaming folder out of symbolic links to the shipped one, and writes only the
 * bundle manifest anew. The links must not exist yet, as creating one over an existing name
 * throws.
 */
#include "game_support/shipped_bundles.h"

#include <algorithm>

#include "engine/assets/streaming_assets.h"
#include "engine/base/files.h"
#include "engine/base/json.h"

namespace support {

namespace fs = std::filesystem;

void ShipWithout(const fs::path& streaming, const std::vector<std::string>& bundles) {
    const fs::path shipped = engine::StreamingAssets::Path();
    fs::create_directories(streaming / "Bundles");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        // "Bundles" is a real directory, because a link to it would send the new manifest into the
        // shipped folder.
        if (entry.path().filename() != "Bundles") {
            fs::create_symlink(entry.path(), streaming / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Bundles")) {
        if (entry.path().filename() != "Manifest") {
            fs::create_symlink(entry.path(), streaming / "Bundles" / entry.path().filename());
        }
    }
    const engine::Json shippedManifest = engine::Json::Parse(engine::ReadFile(shipped / "Bundles" / "Manifest"));
    engine::Json::Array entries = shippedManifest["Bundles"].AsArray();
    for (const std::string& name : bundles) {
        const auto named =
            std::ranges::find_if(entries, [&](const engine::Json& entry) { return entry["Name"] == name; });
        if (named != entries.end()) {
            named->Set("Included", false);
        } else {
            // If the manifest lists A and B, asking for B and C leaves A as it was, marks B as not
            // included and appends C.
            entries.push_back(engine::Json::Object{{"Name", name}, {"Size", 1000}});
        }
    }
    engine::Json manifest;
    manifest.Set("Bundles", std::move(entries));
    engine::WriteFileAtomically(streaming / "Bundles" / "Manifest", manifest.Dump());
}

}  // namespace support
