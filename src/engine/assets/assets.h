#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

class SceneObject;

/// Loading assets by name. A name is the file's path without its kind's folder and ending; leading folders may be left
/// out as long as only one file fits, so "App" finds `templates/core/App.json`. Loading twice gives the same asset.
namespace Assets {

/// None if there is no such file. Throws `Error` if the file is broken or the name fits several.
Ref<Asset> TryLoad(const TypeInfo& kind, std::string_view name);
Ref<Asset> TryLoad(const std::type_info& kind, std::string_view name);
/// Whether a file of that kind has the name, without reading it. Throws `Error` if the name fits several.
bool Exists(const std::type_info& kind, std::string_view name);
/// The asset in exactly that file, such as "sounds/ui/click.wav", whatever its kind.
Ref<Asset> LoadFile(std::string_view path);
/// The names of all files of a kind below one of its folders, in order.
std::vector<std::string> Names(const std::type_info& kind, std::string_view below = {});
[[noreturn]] void ThrowMissing(const std::type_info& type, std::string_view name);

/// None if there is no such file, or it holds another class.
template <std::derived_from<Asset> T>
Ref<T> TryLoad(std::string_view name) {
    return TryLoad(T::template KindOf<T>(), name).template As<T>();
}

/// Throws `Error` where `TryLoad` gives none.
template <std::derived_from<Asset> T>
Ref<T> Load(std::string_view name) {
    Ref<T> asset = TryLoad<T>(name);
    if (!asset) {
        ThrowMissing(typeid(T), name);
    }
    return asset;
}

/// The root object of a template, ready for `Instantiate`.
Ref<SceneObject> TryLoadTemplate(std::string_view name);
Ref<SceneObject> LoadTemplate(std::string_view name);

/// Hands an asset made by code to the runtime, and enables it.
Ref<Asset> Adopt(std::unique_ptr<Asset> asset);

template <std::derived_from<Asset> T, class... Arguments>
Ref<T> Create(Arguments&&... arguments) {
    return static_cast<T*>(Adopt(std::make_unique<T>(std::forward<Arguments>(arguments)...)).Pointer());
}

/// A new asset with the declared fields of `original`, named after it plus "(Clone)".
Ref<Asset> Clone(const Asset& original);

/// Disables the asset, referenced or not. The next load enables it again, after the unloaded assets it refers to.
void Unload(Asset* asset);
/// Destroys every asset that nothing refers to. Those made by code also go by themselves, at each scene load. A texture
/// read from a file that has not been drawn since the call before this one lets go of its pixels until it is drawn.
void UnloadUnused();

}  // namespace Assets
}  // namespace engine
