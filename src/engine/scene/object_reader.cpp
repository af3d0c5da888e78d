/*
 * Builds object trees from JSON in two passes. The first makes or clones objects, applies their
 * properties and settles which components exist, queuing each component's fields in `_pending`.
 * `FillFields` then reads those fields once the trees stand, so that a reference can name an
 * object described later, and `Check` validates the result. A caller of `BuildRoot` must keep that
 * order, as `ReadScene` does.
 */
#include "engine/scene/object_reader.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/scene/cloning.h"
#include "engine/scene/references.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

std::unique_ptr<SceneObject> CloneNamed(std::string_view kind, const JsonReader& name) {
    const std::string& text = name.String();
    std::unique_ptr<SceneObject> clone;
    name.Attribute([&] {
        const Ref<Template> source = Assets::TryLoad(*ComponentName(kind).type, text).As<Template>();
        if (!source) {
            throw Error("there is no {} named \"{}\"", name.Name(), text);
        }
        // A template that is still being built when it is asked for must have led back to itself,
        // and cloning it would copy half a tree.
        if (!source->IsComplete()) {
            throw Error("the template \"{}\" contains itself", text);
        }
        clone = CloneTree(source->Root());
    });
    return clone;
}

/// Moves an object to a layer, together with those below it that were on the same one.
void ChangeLayer(SceneObject& object, int layer) {
    // Kept before the walk, which changes the object's own layer. With the object on 2 and
    // children on 2 and 5, a move to 7 gives 7, 7 and 5.
    const int old = object.Layer();
    for (SceneObject* inside : object.Subtree()) {
        if (inside->Layer() == old) {
            inside->SetLayer(layer);
        }
    }
}

void ApplyProperties(const JsonReader& description, SceneObject& object) {
    if (const auto name = description.Find("name")) {
        object.SetName(name->String());
    }
    if (const auto active = description.Find("active")) {
        object.SetActive(active->Bool());
    }
    if (const auto tag = description.Find("tag")) {
        object.SetTag(tag->String());
    }
    if (const auto layer = description.Find("layer")) {
        const std::string& name = layer->String();
        layer->Attribute([&] { ChangeLayer(object, Layers::Named(name)); });
    }
    if (const auto position = description.Find("position")) {
        object.SetLocalPosition(ReadAs<Vector3>(*position));
    }
    if (const auto rotation = description.Find("rotation")) {
        object.SetLocalRotation(ReadAs<Quaternion>(*rotation));
    }
    if (const auto scale = description.Find("scale")) {
        object.SetLocalScale(ReadAs<Vector3>(*scale));
    }
}

}  // namespace

ObjectTrees ObjectReader::ReadScene(std::string_view name) {
    const ContentIndex& files = RuntimeState::Get().files;
    const std::string path = files.FindScene(name);
    if (path.empty()) {
        throw Error("There is no scene named \"{}\"", name);
    }
    const JsonReader file = JsonReader::Parse(files.Read(path), path);
    file.AllowOnly({"objects"});

    ObjectReader reader;
    ObjectTrees trees;
    for (const JsonReader& description : file["objects"].Elements()) {
        trees.push_back(reader.BuildRoot(description, "Object"));
    }
    reader.FillFields();
    reader.Check(path);
    for (const std::unique_ptr<SceneObject>& root : trees) {
        // Told only after the checks have passed for the whole scene, so a refused file starts no
        // work.
        TellRead(*root);
    }
    return trees;
}

void ObjectReader::TellRead(const SceneObject& root) {
    for (Component* component : root.GetAllInChildren<Component>(Inactive::Include)) {
        component->OnSceneRead();
    }
}

std::unique_ptr<SceneObject> ObjectReader::BuildRoot(const JsonReader& description, std::string fallbackName) {
    std::unique_ptr<SceneObject> root = Begin(description, std::move(fallbackName));
    // Registered because references are resolved and components checked over `_roots`.
    _roots.push_back(root.get());
    Apply(description, *root);
    return root;
}

std::unique_ptr<SceneObject> ObjectReader::Begin(const JsonReader& description, std::string fallbackName) {
    description.AllowOnly({"name", "template", "model", "abstract", "active", "tag", "layer", "position", "rotation",
                           "scale", "components", "overrides", "children"});
    const auto templateName = description.Find("template");
    const auto modelName = description.Find("model");
    if (templateName && modelName) {
        description.Fail("an object starts from a template or from a model, not both");
    }
    // The fallback name serves just the plain object; a clone starts out with what its source gave
    // it, and a `name` in the description replaces either.
    return templateName ? CloneNamed("Template", *templateName)
           : modelName  ? CloneNamed("Model", *modelName)
                        : std::make_unique<SceneObject>(std::move(fallbackName));
}

// Overrides come before children, so an override can reach objects that came with the template or
// model, but not ones this same description adds.
void ObjectReader::Apply(const JsonReader& description, SceneObject& object) {
    ApplyProperties(description, object);
    if (const auto components = description.Find("components")) {
        ApplyComponents(*components, object);
    }
    if (const auto overrides = description.Find("overrides")) {
        for (const JsonReader& change : overrides->Members()) {
            ApplyOverride(change, object);
        }
    }
    if (const auto children = description.Find("children")) {
        for (const JsonReader& childDescription : children->Elements()) {
            SceneObject& child = object.Adopt(Begin(childDescription, "Object"));
            // A child on layer 0 takes its parent's layer before its own description is applied,
            // so a `layer` given there still wins. Under a parent on 5, the child and whatever
            // below it is on 0 go to 5.
            if (child.Layer() == 0) {
                ChangeLayer(child, object.Layer());
            }
            Apply(childDescription, child);
        }
    }
}

void ObjectReader::ApplyOverride(const JsonReader& change, SceneObject& object) {
    const std::vector<Ref<SceneObject>> children = object.Children();
    SceneObject* target = nullptr;
    change.Attribute(
        [&] { target = FindNearest(std::vector<SceneObject*>(children.begin(), children.end()), change.Name()); });
    if (!target) {
        change.Fail("there is no such object to override");
    }
    // Null removes the object with its whole tree. It is freed at once, without last steps, since
    // nothing here has been created yet.
    if (change.Value().IsNull()) {
        std::erase_if(target->_parent->_children, [target](const auto& child) { return child.get() == target; });
        return;
    }
    change.AllowOnly(
        {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "overrides", "children"});
    Apply(change, *target);
}

void ObjectReader::ApplyComponents(const JsonReader& components, SceneObject& object) {
    // Components that came with the clone and that no key has claimed so far. Each claimed one is
    // struck off, so two keys cannot both settle on it by kinship of class.
    std::vector<Ref<Component>> inherited = object.GetAll();
    for (const JsonReader& fields : components.Members()) {
        Component* component = nullptr;
        fields.Attribute([&] { component = &Provide(fields.Name(), object, inherited); });
        std::erase(inherited, component);
        // Null removes the component; a key that matches nothing has one made first and dropped
        // here.
        if (fields.Value().IsNull()) {
            std::erase_if(object._components, [component](const auto& held) { return held.get() == component; });
        } else {
            // Fields wait for `FillFields`, as the objects they refer to may not exist yet.
            _pending.push_back({component, fields});
        }
    }
}

// Looks for the component of exactly that class at that index, then for an inherited relative, and
// otherwise adds a new one. With one such component present, index 0 finds it, index 1 adds a
// second, and index 2 fails because 1 would be skipped.
Component& ObjectReader::Provide(std::string_view key, SceneObject& object,
                                 const std::vector<Ref<Component>>& inherited) {
    const ComponentName name(key);
    size_t seen = 0;
    for (Component* component : object.GetAll()) {
        if (&component->GetType() == name.type && seen++ == name.index) {
            return *component;
        }
    }
    if (name.index > seen) {
        throw Error("the one before it is missing");
    }
    for (Component* component : name.index == 0 ? inherited : std::vector<Ref<Component>>()) {
        // A key naming a base class settles for the derived component already there; a key naming
        // a derived class replaces the inherited base component.
        if (component && component->GetType().IsA(*name.type)) {
            return *component;
        }
        if (component && name.type->IsA(component->GetType())) {
            return Upgrade(*component, *name.type);
        }
    }
    return *object.Add(name.type->MakeAs<Component>());
}

// Puts a component of a derived class in the old one's slot, keeping its place in the order, its
// enabled flag and the fields of the old class.
Component& ObjectReader::Upgrade(Component& old, const TypeInfo& derived) {
    SceneObject& object = old.Owner();
    std::unique_ptr<Component> made = derived.MakeAs<Component>();
    Component& upgraded = *made;
    upgraded._owner = &object;
    upgraded._enabled = old._enabled;
    old.GetType().Copy(derived.AsBase(InstanceOf(upgraded), old.GetType()), InstanceOf(old));

    // After the swap `made` holds the old component and frees it on return, so references to it
    // must be redirected before then.
    made.swap(*std::ranges::find(object._components, &old, &std::unique_ptr<Component>::get));
    // Starts from the root because an object anywhere in the tree may refer to the old component.
    VisitTreeRefs(*object.Root(), [&](RefBase& reference) {
        if (reference.Target() == &old) {
            reference.Retarget(upgraded);
        }
    });
    return upgraded;
}

void ObjectReader::FillFields() {
    // Built once the trees are complete; names indexed sooner would miss objects added or renamed
    // later.
    const NameIndex names(_roots);
    for (const auto& [component, fields] : _pending) {
        // Fields were queued for a component that has since gone, such as one inside an object a
        // later override set to null.
        if (!component) {
            fields.Fail("a later override removes or replaces this component");
        }
        if (const auto enabled = fields.Find("enabled")) {
            // None of these components has been created, so this stores the flag and runs no step.
            component->SetEnabled(enabled->Bool());
        }
        const Reading reading{.object = &component->Owner(), .roots = _roots, .names = &names};
        component->GetType().Read(InstanceOf(*component), fields, reading, "enabled");
    }
}

// Runs after `FillFields`, since required fields are empty until then. The first failure stops the
// load, and its message names the file, the class and the object's path.
void ObjectReader::Check(std::string_view file) const {
    for (const SceneObject* root : _roots) {
        for (const Component* component : root->GetAllInChildren<Component>(Inactive::Include)) {
            try {
                component->GetType().CheckRequired(InstanceOf(*component));
                component->Validate();
            } catch (const std::exception& error) {
                throw Error("{}: {} on \"{}\": {}", file, component->GetType().Name(), component->Owner().Path(),
                            error.what());
            }
        }
    }
}

}  // namespace engine
