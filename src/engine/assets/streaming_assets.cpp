/*
 * Keeps the folder of included files in a `System`, where `SetPath` can replace it, and resolves
 * addresses against whatever folder is set at the time of the call.
 */
#include "engine/assets/streaming_assets.h"

#include "engine/scene/runtime.h"
#include "engine/scene/system.h"

namespace engine::StreamingAssets {
namespace {

constexpr std::string_view FileScheme = "file://";

struct Location : System {
    std::filesystem::path folder = Folders::InstalledContent().back().parent_path() / "streaming";
};

}  // namespace

std::filesystem::path Path() {
    return System::Get<Location>().folder;
}

void SetPath(std::filesystem::path folder) {
    System::Get<Location>().folder = std::move(folder);
}

std::optional<std::filesystem::path> FileAt(std::string_view url) {
    if (!url.starts_with(FileScheme)) {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::path(url.substr(FileScheme.size())).lexically_normal();
    const std::filesystem::path inside = file.lexically_relative(Path().lexically_normal());
    // Empty means that no relative path exists, as between a relative and an absolute one.
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    return file;
}

}  // namespace engine::StreamingAssets
