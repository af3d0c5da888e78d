#include "engine/assets/template.h"

#include "engine/scene/cloning.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/type.h"

namespace engine {

const Registered<Template> registered;

void Template::Describe(Type<Template>& type) {
    type.Files("templates", {".json"});
}

SceneObject& Template::Root() const {
    if (!_root) {
        throw Error("the template \"{}\" contains itself", Name());
    }
    return *_root;
}

void Template::Read(const AssetFile& file) {
    const JsonReader description = JsonReader::Parse(file.bytes, file.path);
    ObjectReader reader;
    _root = reader.BuildRoot(description, Name());
    if (!description.Find("name")) {
        _root->SetName(Name());
    }
    reader.FillFields();
    if (const auto abstract = description.Find("abstract"); !abstract || !abstract->Bool()) {
        reader.Check(file.path);
    }
    _complete = true;
}

void Template::SetRoot(std::unique_ptr<SceneObject> root) {
    _root = std::move(root);
    _complete = true;
}

bool Template::IsReferenced() const {
    if (Asset::IsReferenced() || !_root) {
        return Asset::IsReferenced();
    }
    // All references to the tree, less those that its own fields hold and the one each that these lists do.
    std::unordered_map<const Tracked*, int64_t> fromOutside;
    for (const SceneObject* object : _root->Subtree()) {
        fromOutside[object] = int64_t{object->ReferenceCount()} - 1;
        for (const Component* component : object->GetAll()) {
            fromOutside[component] = int64_t{component->ReferenceCount()} - 1;
        }
    }
    VisitTreeRefs(*_root, [&](RefBase& reference) { --fromOutside[reference.Target()]; });
    return std::ranges::any_of(fromOutside, [](const auto& entry) { return entry.second > 0; });
}

}  // namespace engine
