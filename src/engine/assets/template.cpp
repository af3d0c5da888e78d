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
    // All references to the tree, less the one each that these lists hold and those that its own fields hold. None of
    // them is held by the tree more often than it is referred to at all, so the sum is above 0 only if something
    // outside the tree refers to one of them.
    const std::vector<Ref<SceneObject>> objects = _root->Subtree();
    const std::vector<Ref<Component>> components = _root->GetAllInChildren<Component>(Inactive::Include);
    int64_t fromOutside = 0;
    for (const Ref<SceneObject>& object : objects) {
        fromOutside += int64_t{object->ReferenceCount()} - 1;
    }
    for (const Ref<Component>& component : components) {
        fromOutside += int64_t{component->ReferenceCount()} - 1;
    }
    const auto inTree = [this](const Tracked* target) {
        if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
            return object->Root() == _root.get();
        }
        const auto* component = dynamic_cast<const Component*>(target);
        return component && component->Owner().Root() == _root.get();
    };
    for (const Ref<Component>& component : components) {
        if (fromOutside <= 0) {
            break;
        }
        component->GetType().VisitRefs(InstanceOf(*component), [&](RefBase& reference) {
            if (inTree(reference.Target())) {
                --fromOutside;
            }
        });
    }
    return fromOutside > 0;
}

}  // namespace engine
