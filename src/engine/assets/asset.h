#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {

/// A content file that has been read.
struct AssetFile {
    /// From the content root, with folder and ending: what errors should name.
    std::string path;
    std::string bytes;
};

/// Something shared that outlives scenes: loaded once from a file, or made by code with `Assets::Create`. The runtime
/// owns it, and keeps it at least as long as a `Ref` points to it.
///
/// A kind of asset says where its files are with `type.Files(...)` in its `Describe`, and is registered like a
/// component.
class Asset : public Object {
public:
    /// The file's name without folder or ending.
    const std::string& Name() const final { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The file it came from; empty if code made it.
    const std::string& FilePath() const { return _filePath; }

    /// The class whose declaration says where files for a `T` are.
    template <class T>
    static const std::type_info& KindOf() {
        return typeid(T);
    }

protected:
    /// Fills the asset from its file, and throws `Error` for a bad one. Unless overridden, reads JSON into the fields.
    virtual void Read(const AssetFile& file);
    /// What a name such as "people/man#Hat" means: the part called "Hat" of that class. None if there is no such part.
    virtual Ref<Asset> FindPart(std::string_view /*name*/, const std::type_info& /*type*/) const { return nullptr; }
    /// Whether anything but the asset itself refers to it.
    virtual bool IsReferenced() const { return ReferenceCount() > 0; }

    /// At each `Assets::UnloadUnused`, for each asset that stays: it may let go of what it can read again.
    virtual void OnUnloadUnused() {}

    /// After it is read or made, and when it is loaded again after `Assets::Unload`.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetStore;

    std::string _name;
    std::string _filePath;
    bool _reading = false;
    bool _enabled = false;
};

/// An asset of game data: a JSON file below `data/` whose member "type" names a class derived from this one.
class DataAsset : public Asset {
public:
    static void Describe(Type<DataAsset>& type);

    template <class T>
    static const std::type_info& KindOf() {
        return typeid(DataAsset);
    }
};

}  // namespace engine
