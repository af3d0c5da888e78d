#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"

namespace engine {

/// A loaded bundle. From loading to `Unload` its files are part of the content, so its scenes and assets also load by
/// name in the usual way. Loading the same bundle twice gives the same one. Main thread only.
class AssetBundle final : public AssetSource {
public:
    /// Throw `Error` for what is not a well-formed bundle, or has another CRC-32 than a `crc` that is not 0.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, uint32_t crc = 0);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, uint32_t crc = 0);

    explicit AssetBundle(BundleArchive archive) : _archive(std::move(archive)) {}

    const std::string& Name() const { return _archive.Name(); }
    bool IsLoaded() const;
    /// Takes its files out of the content. Assets and objects already taken stay.
    void Unload();

    /// An asset's name is that of its file, without folder or ending.
    bool Contains(std::string_view name) const;

    /// The first asset of that name and class, or none. For `SceneObject` or a component, it is the root of the
    /// template of that name, or the component on it. Throws `Error` if the file is broken or the bundle unloaded.
    template <class T = Asset>
    Ref<T> LoadAsset(std::string_view name) const {
        for (const std::string& path : FilesNamed(name)) {
            if (Ref<T> found = View<T>(LoadFile(path))) {
                return found;
            }
        }
        return nullptr;
    }

    /// All assets of that name, whatever their class.
    std::vector<Ref<Asset>> LoadAssetWithSubAssets(std::string_view name) const;
    /// Everything but the scenes.
    std::vector<Ref<Asset>> LoadAllAssets() const;

    std::vector<std::string> Paths() const override { return _archive.Files(); }
    std::string Read(const std::string& path) const override { return _archive.Read(path); }
    bool MayGo() const override { return true; }

private:
    template <class T>
    static Ref<T> View(const Ref<Asset>& asset) {
        if constexpr (std::derived_from<T, Asset>) {
            return asset.As<T>();
        } else if (const Ref<Template> tree = asset.As<Template>(); !tree) {
            return nullptr;
        } else if constexpr (std::same_as<T, SceneObject>) {
            return &tree->Root();
        } else {
            return tree->Root().template Get<T>();
        }
    }

    std::vector<std::string> FilesNamed(std::string_view name) const;
    Ref<Asset> LoadFile(const std::string& path) const;
    std::vector<Ref<Asset>> LoadFiles(const std::vector<std::string>& paths) const;

    BundleArchive _archive;
};

}  // namespace engine
