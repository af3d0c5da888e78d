/*
 * Keeps the loaded bundles in a map by origin, and keeps their files part of the content for as
 * long. Both loaders go through `LoadOnce`, which opens and mounts a bundle only when its origin
 * is new, and `Unload` undoes both steps. Being in that map is what counts as loaded. Assets are
 * found by filtering the archive's paths by name, and then loaded through `Assets::LoadFile`, so
 * they are shared with everything else that loads the same paths.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>
#include <map>

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/net/digest.h"
#include "engine/scene/system.h"

namespace engine {
namespace {

/// The loaded bundles, by where they came from.
struct LoadedBundles : System {
    std::map<std::string, std::shared_ptr<AssetBundle>> bundles;
};

auto& Loaded() {
    return System::Get<LoadedBundles>().bundles;
}

template <class Open>
std::shared_ptr<AssetBundle> LoadOnce(const std::string& origin, const Open& open) {
    if (!Loaded().contains(origin)) {
        // If opening throws, nothing has been mounted or recorded yet, so a later call starts
        // afresh.
        const auto bundle = std::make_shared<AssetBundle>(open());
        ContentFiles::Mount(bundle);
        Loaded().emplace(origin, bundle);
    }
    return Loaded().at(origin);
}

/// The CRC-32 of a file, read a slice at a time, so that a bundle is never held whole for it.
uint32_t FileCrc(const std::filesystem::path& file) {
    constexpr size_t SliceBytes = size_t{256} << 10;
    uint32_t crc = 0;
    ReadFileInSlices(file, SliceBytes, [&](std::string_view slice) { crc = Crc32(slice, crc); });
    return crc;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, uint32_t crc) {
    // "a/./b" and "a/b" become one key, but the disk is not consulted: a relative and an absolute
    // path to the same file count as two.
    const std::string origin = file.lexically_normal().string();
    // One already loaded was checked then, and is what its assets were read from.
    if (crc != 0 && !Loaded().contains(origin) && FileCrc(file) != crc) {
        throw Error("The bundle {} has the wrong checksum", file.string());
    }
    return LoadOnce(origin, [&] { return BundleArchive(file); });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, uint32_t crc) {
    // Bytes have no path, so their size and CRC-32 stand in as the key, and loading equal bytes
    // again finds the first bundle.
    const std::string label = fmt::format("({} bytes with CRC {:08x})", bytes.size(), Crc32(bytes));
    CheckBundleCrc(bytes, crc, label);
    return LoadOnce(label, [&] { return BundleArchive(std::move(bytes), label); });
}

bool AssetBundle::IsLoaded() const {
    return std::ranges::any_of(Loaded(), [this](const auto& entry) { return entry.second.get() == this; });
}

void AssetBundle::Unload() {
    if (IsLoaded()) {
        ContentFiles::Unmount(*this);
        // This may drop the last owner and destroy the bundle, so it comes last.
        std::erase_if(Loaded(), [this](const auto& entry) { return entry.second.get() == this; });
    }
}

bool AssetBundle::Contains(std::string_view name) const {
    return !FilesNamed(name).empty();
}

std::vector<Ref<Asset>> AssetBundle::LoadAssetWithSubAssets(std::string_view name) const {
    return LoadFiles(FilesNamed(name));
}

std::vector<Ref<Asset>> AssetBundle::LoadAllAssets() const {
    return LoadFiles(_archive.Files());
}

std::vector<std::string> AssetBundle::FilesNamed(std::string_view name) const {
    std::vector<std::string> paths = _archive.Files();
    std::erase_if(paths, [name](const std::string& path) { return BundledAssetName(path) != name; });
    return paths;
}

Ref<Asset> AssetBundle::LoadFile(const std::string& path) const {
    if (!IsLoaded()) {
        throw Error("The bundle {} has been unloaded", Name());
    }
    // A scene gives none instead of an error, so `LoadFiles` leaves it out.
    return IsBundledScene(path) ? nullptr : Assets::LoadFile(path);
}

std::vector<Ref<Asset>> AssetBundle::LoadFiles(const std::vector<std::string>& paths) const {
    std::vector<Ref<Asset>> assets;
    for (const std::string& path : paths) {
        if (Ref<Asset> asset = LoadFile(path)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

}  // namespace engine
