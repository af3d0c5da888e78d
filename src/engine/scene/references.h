#pragma once

#include <string_view>

#include "engine/scene/codec.h"

namespace engine {

/// The one object nearest to `scope`, itself or below it, whose path ends in `path`. None if there is none.
/// Throws `Error` if two are equally near. `except` and what lies below it are not searched.
SceneObject* FindNearest(std::span<SceneObject* const> scope, std::string_view path,
                         const SceneObject* except = nullptr);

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
