#include "engine/render/model.h"

#include "engine/render/model/model_builder.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Model> registered;

}  // namespace

void Model::Describe(Type<Model>& type) {
    type.Files("models", {".glb"});
}

void Model::Read(const AssetFile& file) {
    ModelData data = ReadGltf(file.bytes, file.path);
    _animations = std::move(data.animations);
    BuiltModel built = BuildModel(std::move(data), Name(), file.path);
    _parts = std::move(built.parts);
    SetRoot(std::move(built.root));
}

Ref<Asset> Model::FindPart(std::string_view name, const std::type_info& type) const {
    for (Asset* part : _parts) {
        if (part != nullptr && part->Name() == name && typeid(*part) == type) {
            return part;
        }
    }
    return nullptr;
}

}  // namespace engine
