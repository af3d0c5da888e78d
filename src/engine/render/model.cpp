#include "engine/render/model.h"

#include <unordered_map>

#include "engine/render/model/model_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/cloning.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Model> registered;

}  // namespace

void Model::Describe(Type<Model>& type) {
    type.Files("models", {".glb"});
}

void Model::Read(const AssetFile& file) {
    // Its shared textures are loaded as it is built; their pictures are decoded while its shapes are read.
    TexturesAhead ahead;
    ModelData data = ReadGltf(file.bytes, file.path, [&](const std::vector<ModelData::Picture>& pictures) {
        for (const ModelData::Picture& picture : pictures) {
            if (!picture.image) {
                ahead.Decode(picture.asset);
            }
        }
    });
    _animations = std::move(data.animations);
    BuiltModel built = BuildModel(std::move(data), Name(), file.path);
    _parts = std::move(built.parts);
    SetRoot(std::move(built.root));
    // A collider of a large mesh begins its shape here, which the one that a scene clones from it then takes.
    ObjectReader::TellRead(Root());
}

Ref<Asset> Model::FindPart(std::string_view name, const std::type_info& type) const {
    for (Asset* part : _parts) {
        if (part != nullptr && part->Name() == name && typeid(*part) == type) {
            return part;
        }
    }
    return nullptr;
}

bool Model::IsReferenced() const {
    if (Template::IsReferenced()) {
        return true;
    }
    // The references to the parts that it made, less the one each in its list and those from its own tree. A part
    // named by its file, such as a shared material, is loaded on its own account.
    std::unordered_map<const Tracked*, int64_t> fromOutside;
    for (const Ref<Asset>& part : _parts) {
        if (part && part->FilePath().empty()) {
            fromOutside.emplace(part.Pointer(), int64_t{part->ReferenceCount()} - 1);
        }
    }
    if (fromOutside.empty() || !IsComplete()) {
        return false;
    }
    VisitTreeRefs(Root(), [&](RefBase& reference) {
        if (const auto part = fromOutside.find(reference.Target()); part != fromOutside.end()) {
            --part->second;
        }
    });
    return std::ranges::any_of(fromOutside, [](const auto& entry) { return entry.second > 0; });
}

}  // namespace engine
