#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/render/model/model_data.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct BuiltModel {
    std::unique_ptr<SceneObject> root;
    /// Its meshes and materials.
    std::vector<Ref<Asset>> parts;
};

/// Makes the objects and assets of a model. Bad `extras` or an unknown asset is an `Error` that names `file`.
BuiltModel BuildModel(ModelData data, const std::string& name, const std::string& file);

}  // namespace engine
