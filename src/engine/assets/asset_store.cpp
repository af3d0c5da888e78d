/*
 * Finds, reads, enables and frees the assets of a runtime. `_byAge` owns each asset by its
 * instance id, and `_byPath` only points to those read from files, so `Release` takes an asset out
 * of both. `TryLoad` turns a name into a path for `LoadFile`, which gives the asset already known
 * or makes, reads, checks and enables a new one. An asset leaves through `Destroy`, which puts off
 * freeing the memory to the end of the frame, or through a sweep, which frees it at once.
 */
#include "engine/assets/asset_store.h"

#include <filesystem>

#include "engine/base/memory.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

// For most kinds the kind is itself the class to make. A data file chooses its own: its "type"
// must name a registered class, which is made in place of `DataAsset`.
std::unique_ptr<Asset> MakeFor(const TypeInfo& kind, const AssetFile& file) {
    if (!kind.IsA(TypeInfo::Of(typeid(DataAsset)))) {
        return kind.MakeAs<Asset>();
    }
    const JsonReader typeName = JsonReader::Parse(file.bytes, file.path)["type"];
    const TypeInfo* type = TypeInfo::Find(typeName.String());
    if (!type) {
        typeName.Fail(fmt::format("unknown class \"{}\"", typeName.String()));
    }
    std::unique_ptr<Asset> asset;
    typeName.Attribute([&] { asset = type->MakeAs<DataAsset>(); });
    return asset;
}

}  // namespace

const TypeInfo* AssetStore::KindOfFile(std::string_view path) {
    const TypeInfo* best = nullptr;
    for (const TypeInfo* type : TypeInfo::All()) {
        // The slash keeps "database/x.json" out of the folder "data".
        const bool fits = !type->Folder().empty() && path.starts_with(type->Folder() + '/') &&
                          std::ranges::any_of(type->Extensions(), [&](auto& ending) { return path.ends_with(ending); });
        // A class with the same folder and endings as its base leaves the file to the base.
        const bool inherited = type->BaseType() && type->BaseType()->Folder() == type->Folder() &&
                               type->BaseType()->Extensions() == type->Extensions();
        // The deepest folder wins: with kinds at "data" and "data/maps", "data/maps/a.json"
        // belongs to the second.
        if (fits && !inherited && (!best || type->Folder().size() > best->Folder().size())) {
            best = type;
        }
    }
    return best;
}

Ref<Asset> AssetStore::TryLoad(const TypeInfo& kind, std::string_view name) {
    // "people/man#Hat" loads "people/man" as the container's kind, then asks it for "Hat". For a
    // kind without a container, the "#" is an ordinary part of the name.
    if (const size_t hash = name.find('#'); hash != std::string_view::npos && !kind.Container().empty()) {
        const TypeInfo* containerKind = TypeInfo::Find(kind.Container());
        const Ref<Asset> container = containerKind ? TryLoad(*containerKind, name.substr(0, hash)) : nullptr;
        return container ? container->FindPart(name.substr(hash + 1), kind.Class()) : nullptr;
    }
    const std::string path = RuntimeState::Get().files.Find(kind.Folder(), name, kind.Extensions());
    return path.empty() ? nullptr : LoadFile(kind, path);
}

Ref<Asset> AssetStore::LoadFile(const TypeInfo& kind, const std::string& path) {
    if (const auto known = _byPath.find(path); known != _byPath.end()) {
        const Ref<Asset> asset = known->second;
        // An asset still being read is met when files refer to each other in a ring. It is handed
        // out as it is, and enabled once its own read ends. Any other may have been disabled by
        // `Assets::Unload`, and is enabled again here.
        if (!asset->_reading) {
            Enable(*asset);
        }
        return asset;
    }

    // Known before it is read, so that assets may refer to each other.
    const AssetFile file{path, RuntimeState::Get().files.Read(path)};
    const Ref<Asset> asset = &Keep(MakeFor(kind, file));
    asset->_name = std::filesystem::path(path).stem();
    asset->_filePath = path;
    asset->_reading = true;
    _byPath.emplace(path, asset);
    try {
        asset->Read(file);
        asset->GetType().CheckRequired(InstanceOf(*asset));
        asset->Validate();
    } catch (const std::exception& error) {
        // Taken out of both maps and freed, so the next load of the path reads the file again.
        Release(*asset);
        const std::string_view message = error.what();
        // Errors from the JSON reader may already begin with the path, which is then not put in
        // front twice.
        throw Error(message.starts_with(path) ? std::string(message) : fmt::format("{}: {}", path, message));
    }
    asset->_reading = false;
    Enable(*asset);
    return asset;
}

Ref<Asset> AssetStore::Adopt(std::unique_ptr<Asset> asset) {
    const Ref<Asset> kept = &Keep(std::move(asset));
    Enable(*kept);
    return kept;
}

Asset& AssetStore::Keep(std::unique_ptr<Asset> asset) {
    const int id = asset->InstanceId();
    return *_byAge.emplace(id, std::move(asset)).first->second;
}

std::unique_ptr<Asset> AssetStore::Release(Asset& asset) {
    asset.Expire();
    // An asset made by code has an empty path, which is not in the map, so nothing is erased.
    _byPath.erase(asset._filePath);
    auto node = _byAge.extract(asset.InstanceId());
    return node ? std::move(node.mapped()) : nullptr;
}

void AssetStore::Enable(Asset& asset) {
    // The flag is set before the references are followed, so a ring such as A → B → A ends at A.
    // What an asset refers to is enabled before its own `OnEnable` runs.
    if (std::exchange(asset._enabled, true)) {
        return;
    }
    asset.GetType().VisitRefs(InstanceOf(asset), [](RefBase& reference) {
        if (auto* other = dynamic_cast<Asset*>(reference.Target()); other && !other->_reading) {
            Enable(*other);
        }
    });
    Log::Guard([&] { asset.OnEnable(); });
}

void AssetStore::Disable(Asset& asset) {
    if (std::exchange(asset._enabled, false)) {
        Log::Guard([&] { asset.OnDisable(); });
    }
}

void AssetStore::Destroy(Asset& asset) {
    Disable(asset);
    RuntimeState::Get().lifecycle.FreeAtFrameEnd(Release(asset));
}

void AssetStore::DestroyAll() {
    // All are disabled before any is released, so that `OnDisable` still finds the others. The
    // list is a copy because `OnDisable` may change `_byAge`.
    std::vector<Ref<Asset>> assets;
    for (const auto& [id, asset] : _byAge) {
        assets.emplace_back(asset.get());
    }
    for (Asset* asset : assets) {
        if (asset) {
            Disable(*asset);
        }
    }
    while (!_byAge.empty()) {
        Destroy(*_byAge.begin()->second);
    }
}

void AssetStore::SweepNow(Sweep sweep) {
    // Freeing one asset can drop the last reference to another that the pass has already gone by.
    // If 9 holds 3, the first pass skips 3 and frees 9, the second frees 3, and a third finds
    // nothing and ends the loop.
    for (bool anyFreed = true; anyFreed;) {
        anyFreed = false;
        for (auto next = _byAge.begin(); next != _byAge.end();) {
            const int id = next->first;
            Asset& asset = *next->second;
            if ((sweep == Sweep::All || asset._filePath.empty()) && !asset.IsReferenced()) {
                Disable(asset);
                Release(asset);
                anyFreed = true;
            }
            // Looked up by id, since the entry may be gone and `OnDisable` may have changed the
            // map.
            next = _byAge.upper_bound(id);
        }
    }
}

void AssetStore::Trim() {
    for (const auto& [id, asset] : _byAge) {
        Log::Guard([&] { asset->OnUnloadUnused(); });
    }
}

void AssetStore::EndFrame() {
    // Cleared before sweeping, so a sweep asked for meanwhile waits for the next frame's end.
    if (const std::optional<Sweep> sweep = std::exchange(_sweepDue, std::nullopt)) {
        SweepNow(*sweep);
        if (*sweep == Sweep::All) {
            // A sweep of everything follows a change of scene, when what the old scene held has just been freed.
            ReleaseFreedMemory();
        }
    }
}

}  // namespace engine
