#include "engine/render/model/model_builder.h"

#include "engine/assets/assets.h"
#include "engine/render/detail_levels.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

/// What a node passes on to those below it.
struct Inherited {
    int layer = 0;
    bool castsShadow = false;
};

template <class Value>
Value ReadOr(const JsonReader& json, std::string_view member, Value otherwise) {
    const std::optional<JsonReader> found = json.Find(member);
    return found ? ReadAs<Value>(*found) : otherwise;
}

/// glTF gives every material a base colour and may give it an emission, whether or not its shader knows them.
Json WithoutUnknownColors(const JsonReader& json) {
    const Ref<Shader> shader = ReadAs<Ref<Shader>>(json["shader"]);
    Json definition = json.Value();
    std::erase_if(definition.Set("colors", definition["colors"]).AsObject(), [&](const Json::Member& color) {
        return (color.first == "_Color" || color.first == "_AddColor") && !shader->Defaults().Has(color.first);
    });
    return definition;
}

class Builder {
public:
    Builder(ModelData data, std::string file)
        : _data(std::move(data)), _file(std::move(file)), _objects(_data.nodes.size()) {}

    BuiltModel Build(const std::string& name) {
        MakeAssets();
        BuiltModel model{std::make_unique<SceneObject>(name)};
        for (const size_t node : _data.roots) {
            MakeObject(node, *model.root, {});
        }
        // These refer to other objects, which all exist now.
        for (size_t node = 0; node < _objects.size(); ++node) {
            if (_objects[node] != nullptr) {
                BindJoints(node);
                ReadComponents(node, model.root.get());
            }
        }
        model.parts.assign(_meshes.begin(), _meshes.end());
        model.parts.insert(model.parts.end(), _materials.begin(), _materials.end());
        return model;
    }

private:
    void MakeAssets() {
        for (ModelData::Picture& picture : _data.pictures) {
            _textures.push_back(picture.image ? Assets::Create<Texture>(std::move(*picture.image), picture.sampling)
                                              : ReadAs<Ref<Texture>>(JsonReader(picture.asset, _file)));
        }
        for (const ModelData::Surface& surface : _data.surfaces) {
            _materials.push_back(MakeMaterial(surface));
        }
        for (ModelData::Shape& shape : _data.shapes) {
            _meshes.push_back(Assets::Create<Mesh>(std::move(shape.data)));
            _meshes.back()->SetName(shape.name);
        }
    }

    Ref<Material> MakeMaterial(const ModelData::Surface& surface) const {
        const JsonReader json(surface.definition, fmt::format("{}, material {}", _file, surface.name));
        if (const auto asset = json.Find("asset")) {
            return ReadAs<Ref<Material>>(*asset);
        }
        Ref<Material> material = Assets::Create<Material>();
        material->Define(JsonReader(WithoutUnknownColors(json), json.File()));
        material->SetName(surface.name);
        if (surface.picture) {
            material->SetMainTexture(_textures[*surface.picture]);
        }
        return material;
    }

    JsonReader ExtrasOf(size_t node) const {
        return {_data.nodes[node].extras, fmt::format("{}, node {}", _file, _data.nodes[node].name)};
    }

    void MakeObject(size_t index, SceneObject& parent, Inherited inherited) {
        const ModelData::Node& node = _data.nodes[index];
        const JsonReader extras = ExtrasOf(index);
        extras.AllowOnly({"tag", "active", "layer", "hidden", "shadow", "detail", "components"});
        if (const auto layer = extras.Find("layer")) {
            inherited.layer = std::countr_zero(ReadAs<LayerMask>({Json::Array{layer->Value()}, extras.File()}).bits);
        }
        inherited.castsShadow = ReadOr(extras, "shadow", inherited.castsShadow);

        SceneObject& object = parent.Adopt(std::make_unique<SceneObject>(node.name));
        _objects[index] = &object;
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        object.SetLayer(inherited.layer);
        object.SetTag(ReadOr(extras, "tag", object.Tag()));
        object.SetActive(ReadOr(extras, "active", true));
        if (node.shape) {
            MeshRenderer& renderer = AddRenderer(node, object);
            renderer.SetCastsShadow(inherited.castsShadow);
            renderer.SetEnabled(!ReadOr(extras, "hidden", false));
        }
        for (const size_t child : node.children) {
            MakeObject(child, object, inherited);
        }
        if (const auto detail = extras.Find("detail")) {
            object.Add<DetailLevels>()->SetDistances(ReadAs<std::vector<float>>(*detail));
        }
    }

    MeshRenderer& AddRenderer(const ModelData::Node& node, SceneObject& object) const {
        std::vector<Ref<Material>> materials;
        for (const std::optional<size_t>& surface : _data.shapes[*node.shape].surfaces) {
            materials.push_back(surface ? _materials[*surface] : Assets::Load<Material>("plain"));
        }
        MeshRenderer& renderer = node.skin ? *object.Add<SkinnedMeshRenderer>() : *object.Add<MeshRenderer>();
        renderer.SetSharedMesh(_meshes[*node.shape]);
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    void BindJoints(size_t node) const {
        if (const Ref<SkinnedMeshRenderer> renderer = _objects[node]->Get<SkinnedMeshRenderer>()) {
            std::vector<Ref<SceneObject>> joints;
            for (const size_t joint : _data.skins[*_data.nodes[node].skin].joints) {
                joints.emplace_back(_objects[joint]);
            }
            renderer->SetJoints(std::move(joints));
        }
    }

    void ReadComponents(size_t node, SceneObject* root) const {
        SceneObject& object = *_objects[node];
        const std::optional<JsonReader> components = ExtrasOf(node).Find("components");
        for (const JsonReader& json : components ? components->Members() : std::vector<JsonReader>()) {
            if (TypeInfo::Find(json.Name()) == nullptr) {
                json.Fail("unknown component");
            }
            const Ref<Component> present = object.Get(json.Name());
            Component& component = present ? *present : *object.Add(json.Name());
            component.GetType().Read(InstanceOf(component), json, {.object = &object, .roots = {&root, 1}}, "enabled");
            component.SetEnabled(ReadOr(json, "enabled", component.Enabled()));
        }
    }

    ModelData _data;
    std::string _file;
    std::vector<SceneObject*> _objects;
    std::vector<Ref<Texture>> _textures;
    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Mesh>> _meshes;
};

}  // namespace

BuiltModel BuildModel(ModelData data, const std::string& name, const std::string& file) {
    return Builder(std::move(data), file).Build(name);
}

}  // namespace engine
