#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/codec.h"

namespace engine {

/// The one object nearest to `scope`, itself or below it, whose path ends in `path`. None if there is none.
/// Throws `Error` if two are equally near. `except` and what lies below it are not searched.
SceneObject* FindNearest(std::span<SceneObject* const> scope, std::string_view path,
                         const SceneObject* except = nullptr);

/// The objects of a file's trees by their names, gathered when first asked for. The trees must not change while it is
/// used.
class NameIndex {
public:
    explicit NameIndex(std::span<SceneObject* const> roots) : _roots(roots) {}

    /// Whether each of the roots tops a tree of its own, as those of a scene or a template do, so that every object is
    /// gathered once; the objects of a model's nodes, each read as a root, are not.
    bool HoldsWholeTrees() const;
    /// Those of that name, in no particular order.
    std::span<SceneObject* const> Named(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    void Gather() const;

    std::span<SceneObject* const> _roots;
    mutable bool _gathered = false;
    mutable bool _wholeTrees = false;
    mutable std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> _objects;
};

/// The object that the path of a reference means, in any of the forms that files may use. Throws `Error` if none does.
SceneObject& ResolvePath(std::string_view path, const Reading& reading);

/// Whether the object's path ends in those whole names.
bool PathEndsWith(const SceneObject& object, std::string_view path);

/// "Beacon#2" as a class and a place, counted from 0, among the components of that class.
struct ComponentName {
    explicit ComponentName(std::string_view text);

    const TypeInfo* type = nullptr;
    size_t index = 0;
};

}  // namespace engine
