/*
 * Turns a ModelData into a tree of scene objects with their textures, materials and meshes. The
 * assets come first, because nodes refer to them by index. The roots are then walked depth first,
 * each node becoming an object under its parent, except that a node marked as the root fills the
 * model's own root object. Skins are bound in a later pass, since a joint may be made after the
 * mesh that it moves. One ObjectReader serves all the nodes, and fills fields and checks only when
 * the tree is complete.
 */
#include "engine/render/model/model_builder.h"

#include "engine/assets/assets.h"
#include "engine/render/detail_levels.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

// Only an absent member gives `otherwise`; one that is present has to be readable as a Value.
template <class Value>
Value ReadOr(const JsonReader& json, std::string_view member, Value otherwise) {
    const std::optional<JsonReader> found = json.Find(member);
    return found ? ReadAs<Value>(*found) : otherwise;
}

/// glTF gives every material a base colour and may give it an emission, whether or not its shader knows them.
Json WithoutUnknownColors(const JsonReader& json) {
    const Ref<Shader> shader = ReadAs<Ref<Shader>>(json["shader"]);
    Json definition = json.Value();
    // Setting the member to what it already holds gives access to the stored object, so the
    // erasing changes `definition` itself. For a shader whose defaults have `_Color` but not
    // `_AddColor`, only `_AddColor` goes. Any other colour stays, known to the shader or not, and
    // is left for Define to judge.
    std::erase_if(definition.Set("colors", definition["colors"]).AsObject(), [&](const Json::Member& color) {
        return (color.first == "_Color" || color.first == "_AddColor") && !shader->Defaults().Has(color.first);
    });
    return definition;
}

// Good for one Build, because making the assets moves images and mesh data out of `_data`. The
// vectors of objects, textures, materials and meshes run parallel to nodes, pictures, surfaces and
// shapes, so an index from the data fits them directly.
class Builder {
public:
    // `_objects` is sized from `_data`, not from `data`, which has been moved from by then. This
    // relies on `_data` being declared before it.
    Builder(ModelData data, std::string file)
        : _data(std::move(data)), _file(std::move(file)), _objects(_data.nodes.size()) {}

    BuiltModel Build(const std::string& name) {
        MakeAssets();
        BuiltModel model{std::make_unique<SceneObject>(name)};
        bool rootTaken = false;
        // Only top-level nodes are asked whether they are the root; the extras that MakeObject
        // allows do not include "root".
        for (const size_t node : _data.roots) {
            if (!IsTheRoot(node)) {
                MakeObject(node, *model.root, false);
                continue;
            }
            if (rootTaken) {
                ExtrasOf(node).Fail("a second node is the root");
            }
            rootTaken = true;
            MakeRoot(node, *model.root);
        }
        for (size_t node = 0; node < _objects.size(); ++node) {
            BindJoints(node);
        }
        _reader.FillFields();
        _reader.Check(_file);
        // Materials looked up by an "asset" name are listed too, but textures and the "plain"
        // material are not.
        model.parts.assign(_meshes.begin(), _meshes.end());
        model.parts.insert(model.parts.end(), _materials.begin(), _materials.end());
        return model;
    }

private:
    // The order matters: MakeMaterial picks from `_textures`, so pictures go before surfaces.
    void MakeAssets() {
        for (ModelData::Picture& picture : _data.pictures) {
            _textures.push_back(picture.image ? Assets::Create<Texture>(std::move(*picture.image), picture.sampling)
                                              : ReadAs<Ref<Texture>>(JsonReader(picture.asset, _file)));
        }
        for (const ModelData::Surface& surface : _data.surfaces) {
            _materials.push_back(MakeMaterial(surface));
        }
        for (ModelData::Shape& shape : _data.shapes) {
            // Only the mesh data is moved out; AddRenderer still needs the shape's `surfaces`.
            _meshes.push_back(Assets::Create<Mesh>(std::move(shape.data)));
            _meshes.back()->SetName(shape.name);
        }
    }

    Ref<Material> MakeMaterial(const ModelData::Surface& surface) const {
        const JsonReader json(surface.definition, fmt::format("{}, material {}", _file, surface.name));
        // A named asset is used as it is. The surface's name, picture and other settings are not
        // applied, which would change it for everyone sharing it.
        if (const auto asset = json.Find("asset")) {
            return ReadAs<Ref<Material>>(*asset);
        }
        Ref<Material> material = Assets::Create<Material>();
        material->Define(JsonReader(WithoutUnknownColors(json), json.File()));
        material->SetName(surface.name);
        // Follows Define, so the surface's own picture has the last word on the main texture.
        if (surface.picture) {
            material->SetMainTexture(_textures[*surface.picture]);
        }
        return material;
    }

    /// The extras that a node has in common with an object in a template.
    static JsonReader DescriptionOf(const JsonReader& extras) {
        // These three are read by Fill instead. Extras of "layer" and "shadow" leave just "layer"
        // for the object reader.
        Json::Object members = extras.Value().AsObject();
        std::erase_if(members, [](const Json::Member& member) {
            return member.first == "hidden" || member.first == "shadow" || member.first == "detail";
        });
        return {std::move(members), extras.File()};
    }

    JsonReader ExtrasOf(size_t index) const {
        const ModelData::Node& node = _data.nodes[index];
        return {node.extras, fmt::format("{}, node {}", _file, node.name)};
    }

    bool IsTheRoot(size_t index) const { return ReadOr(ExtrasOf(index), "root", false); }

    /// A node marked as the root lends the file's root object its mesh and detail levels, so that whoever spawns the
    /// model finds its renderer on the object spawned. It has nothing else of an object to give: the root stands where
    /// it is placed, and the file's other nodes are its children already.
    void MakeRoot(size_t index, SceneObject& root) {
        const ModelData::Node& node = _data.nodes[index];
        const JsonReader extras = ExtrasOf(index);
        extras.AllowOnly({"root", "hidden", "shadow", "detail"});
        if (node.position != Vector3(0.0f) || node.rotation != NoRotation || node.scale != Vector3(1.0f)) {
            extras.Fail("the root has no pose of its own");
        }
        if (!node.children.empty()) {
            extras.Fail("the root has no children of its own");
        }
        // Recorded like any other node, so that the root can carry a skinned mesh or serve as a
        // joint.
        _objects[index] = &root;
        Fill(index, extras, root, false);
    }

    void MakeObject(size_t index, SceneObject& parent, bool parentCastsShadow) {
        const ModelData::Node& node = _data.nodes[index];
        const JsonReader extras = ExtrasOf(index);
        extras.AllowOnly({"tag", "active", "layer", "components", "hidden", "shadow", "detail"});

        SceneObject& object = parent.Adopt(_reader.BuildRoot(DescriptionOf(extras), node.name));
        _objects[index] = &object;
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        // Has to precede Fill, which descends to the children: if only a top node names a layer,
        // its child copies it from there, and the grandchild from the child.
        if (!extras.Find("layer")) {
            object.SetLayer(parent.Layer());
        }
        Fill(index, extras, object, parentCastsShadow);
    }

    void Fill(size_t index, const JsonReader& extras, SceneObject& object, bool parentCastsShadow) {
        const ModelData::Node& node = _data.nodes[index];
        // Inherited through nodes without a mesh as well. If a parent says true and its child
        // false, a grandchild that says nothing casts no shadow.
        const bool castsShadow = ReadOr(extras, "shadow", parentCastsShadow);
        if (node.shape) {
            MeshRenderer& renderer = AddRenderer(node, object);
            renderer.SetCastsShadow(castsShadow);
            // Unlike "shadow", this is not handed down: the node's children are still drawn.
            renderer.SetEnabled(!ReadOr(extras, "hidden", false));
        }
        for (const size_t child : node.children) {
            MakeObject(child, object, castsShadow);
        }
        // By now the object's renderer and its whole subtree are in place.
        if (const auto detail = extras.Find("detail")) {
            object.Add<DetailLevels>()->SetDistances(ReadAs<std::vector<float>>(*detail));
        }
    }

    MeshRenderer& AddRenderer(const ModelData::Node& node, SceneObject& object) const {
        std::vector<Ref<Material>> materials;
        for (const std::optional<size_t>& surface : _data.shapes[*node.shape].surfaces) {
            materials.push_back(surface ? _materials[*surface] : Assets::Load<Material>("plain"));
        }
        // The node's "components" may already have brought a renderer, which is then reused.
        MeshRenderer& renderer = node.skin ? *object.GetOrAdd<SkinnedMeshRenderer>() : *object.GetOrAdd<MeshRenderer>();
        renderer.SetSharedMesh(_meshes[*node.shape]);
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    void BindJoints(size_t index) const {
        const ModelData::Node& node = _data.nodes[index];
        // A node that no root leads to has no object. For the others, AddRenderer has added the
        // skinned renderer under this same condition on shape and skin.
        if (_objects[index] != nullptr && node.shape && node.skin) {
            std::vector<Ref<SceneObject>> joints;
            // The skin's order is kept, because its bind poses are matched to joints by position.
            for (const size_t joint : _data.skins[*node.skin].joints) {
                joints.emplace_back(_objects[joint]);
            }
            _objects[index]->Get<SkinnedMeshRenderer>()->SetJoints(std::move(joints));
        }
    }

    ModelData _data;
    std::string _file;
    ObjectReader _reader;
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
