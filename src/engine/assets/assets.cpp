/*
 * Offers the asset store of the current runtime as plain functions. Those that take a C++ class
 * turn it into its `TypeInfo`, whose folder and endings say where its files are, while `LoadFile`
 * works the kind out from the path. Assets made by code, clones included, enter through `Adopt`.
 */
#include "engine/assets/assets.h"

#include "engine/assets/template.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type_info.h"

namespace engine::Assets {
namespace {

AssetStore& Store() {
    return RuntimeState::Get().assets;
}

}  // namespace

Ref<Asset> TryLoad(const TypeInfo& kind, std::string_view name) {
    return Store().TryLoad(kind, name);
}

Ref<Asset> TryLoad(const std::type_info& kind, std::string_view name) {
    return TryLoad(TypeInfo::Of(kind), name);
}

bool Exists(const std::type_info& kind, std::string_view name) {
    const TypeInfo& type = TypeInfo::Of(kind);
    return !RuntimeState::Get().files.Find(type.Folder(), name, type.Extensions()).empty();
}

Ref<Asset> LoadFile(std::string_view path) {
    const TypeInfo* kind = AssetStore::KindOfFile(path);
    if (!kind) {
        throw Error("{} is not a file of any kind of asset", path);
    }
    return Store().LoadFile(*kind, std::string(path));
}

std::vector<std::string> Names(const std::type_info& kind, std::string_view below) {
    const TypeInfo& type = TypeInfo::Of(kind);
    std::vector<std::string> names;
    for (const std::string& path : ContentFiles::List(fmt::format("{}/{}", type.Folder(), below))) {
        for (const std::string& extension : type.Extensions()) {
            if (path.ends_with(extension)) {
                // "sounds/ui/click.wav" in the folder "sounds" starts at 7 and keeps 19 - 7 - 4 =
                // 8 characters, "ui/click". The name is counted from the kind's folder, even when
                // `below` narrows the list.
                const size_t start = type.Folder().size() + 1;
                names.push_back(path.substr(start, path.size() - start - extension.size()));
            }
        }
    }
    return names;
}

void ThrowMissing(const std::type_info& type, std::string_view name) {
    throw Error("There is no {} named \"{}\"", TypeInfo::Of(type).Name(), name);
}

Ref<SceneObject> TryLoadTemplate(std::string_view name) {
    const Ref<Template> found = TryLoad<Template>(name);
    return found ? &found->Root() : nullptr;
}

Ref<SceneObject> LoadTemplate(std::string_view name) {
    return &Load<Template>(name)->Root();
}

Ref<Asset> Adopt(std::unique_ptr<Asset> asset) {
    return Store().Adopt(std::move(asset));
}

Ref<Asset> Clone(const Asset& original) {
    // Made as the original's actual class, not the static one. It gets no file path, so a sweep of
    // assets made by code covers it too.
    std::unique_ptr<Asset> clone = original.GetType().MakeAs<Asset>();
    original.GetType().Copy(InstanceOf(*clone), InstanceOf(original));
    clone->SetName(original.Name() + "(Clone)");
    return Adopt(std::move(clone));
}

void Unload(Asset* asset) {
    if (asset) {
        AssetStore::Disable(*asset);
    }
}

void UnloadUnused() {
    Store().SweepNow(AssetStore::Sweep::All);
    Store().Trim();
    // The first sweep cannot free what objects destroyed in this frame still hold. They let go at
    // its end, when this second one runs.
    Store().SweepAtFrameEnd(AssetStore::Sweep::All);
}

}  // namespace engine::Assets
