#include "engine/scene/references.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

/// The text before and after the first `separator`; all of it is before if there is none.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
    const size_t at = std::min(text.find(separator), text.size());
    return {text.substr(0, at), text.substr(std::min(at + 1, text.size()))};
}

/// Follows an exact path. None as the start stands for the top of the file.
SceneObject* Follow(SceneObject* from, std::string_view path, const Reading& reading) {
    while (!path.empty()) {
        const auto [step, rest] = Cut(path, '/');
        path = rest;
        if (step == "..") {
            if (!from) {
                return nullptr;
            }
            from = from->Parent();
        } else if (step != ".") {
            const auto root = std::ranges::find(reading.roots, step, &SceneObject::Name);
            from = from ? from->FindChild(step).Pointer() : root == reading.roots.end() ? nullptr : *root;
            if (!from) {
                return nullptr;
            }
        }
    }
    return from;
}

/// The child indices that lead from `top` down to the object, in the order in which a search of one depth at a time
/// meets objects; below no `top`, from the object's root, whose place among `roots` comes first.
std::vector<size_t> PlaceBelow(const SceneObject& object, const SceneObject* top, std::span<SceneObject* const> roots) {
    std::vector<size_t> place;
    const SceneObject* at = &object;
    for (; at != top && at->Parent(); at = at->Parent().Pointer()) {
        const SceneObject& parent = *at->Parent();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i).Pointer() == at) {
                place.push_back(i);
                break;
            }
        }
    }
    if (at != top) {
        place.push_back(std::ranges::find(roots, at) - roots.begin());
    }
    std::ranges::reverse(place);
    return place;
}

/// What the searches from the reading's object outwards, and then of the file's other trees, would find for a bare
/// path, the same object or the same two equally near, taken from the objects of the names that the path may end in.
/// None if it cannot tell: the object is not in the file's trees, or they are not whole.
std::optional<SceneObject*> FindIndexed(std::string_view path, const Reading& reading) {
    std::vector<const SceneObject*> scopes;
    for (const SceneObject* scope = reading.object; scope; scope = scope->Parent().Pointer()) {
        scopes.push_back(scope);
    }
    if (!reading.names->HoldsWholeTrees() || std::ranges::find(reading.roots, scopes.back()) == reading.roots.end()) {
        return std::nullopt;
    }
    struct Near {
        SceneObject* object;
        /// The nearest of `scopes` that holds it, or their count for another tree.
        size_t scope;
        /// Below that scope, or below its root.
        size_t depth;
    };
    std::vector<Near> nearest;
    for (size_t at = 0; at <= path.size(); ++at) {
        if (at > 0 && path[at - 1] != '/') {
            continue;
        }
        for (SceneObject* object : reading.names->Named(path.substr(at))) {
            if (!PathEndsWith(*object, path)) {
                continue;
            }
            Near found{object, scopes.size(), 0};
            for (const SceneObject* above = object;; above = above->Parent().Pointer(), ++found.depth) {
                if (const auto scope = std::ranges::find(scopes, above); scope != scopes.end()) {
                    found.scope = scope - scopes.begin();
                    break;
                }
                if (!above->Parent()) {
                    break;
                }
            }
            const auto key = [](const Near& near) { return std::pair(near.scope, near.depth); };
            if (!nearest.empty() && key(found) < key(nearest.front())) {
                nearest.clear();
            }
            if (nearest.empty() || key(found) == key(nearest.front())) {
                nearest.push_back(found);
            }
        }
    }
    if (nearest.size() > 1) {
        const SceneObject* top = nearest.front().scope < scopes.size() ? scopes[nearest.front().scope] : nullptr;
        std::ranges::sort(nearest, {}, [&](const Near& near) { return PlaceBelow(*near.object, top, reading.roots); });
        throw Error("\"{}\" could be \"{}\" or \"{}\"", path, nearest[0].object->Path(), nearest[1].object->Path());
    }
    return nearest.empty() ? nullptr : nearest.front().object;
}

SceneObject* FindPath(std::string_view path, const Reading& reading) {
    if (path.starts_with('@')) {
        const auto [name, inner] = Cut(path.substr(1), '#');
        SceneObject* root = Assets::LoadTemplate(name);
        return inner.empty() ? root : FindNearest({&root, 1}, inner);
    }
    if (!reading.object) {
        throw Error("only a template can be named here, as \"@{}\"", path);
    }
    if (path == "/") {
        return reading.object->Root();
    }
    if (path.starts_with('/')) {
        return Follow(nullptr, path.substr(1), reading);
    }
    if (path.empty() || path.starts_with('.')) {
        return Follow(reading.object, path, reading);
    }
    if (reading.names) {
        if (const std::optional<SceneObject*> found = FindIndexed(path, reading)) {
            return *found;
        }
    }
    // Whether an object's path ends in `path` does not depend on where the search began, so each wider search leaves
    // out the narrower one that found nothing.
    const SceneObject* searched = nullptr;
    for (SceneObject* scope = reading.object; scope; scope = scope->Parent()) {
        if (SceneObject* found = FindNearest({&scope, 1}, path, searched)) {
            return found;
        }
        searched = scope;
    }
    return FindNearest(reading.roots, path, searched);
}

Object* FindAsset(const TypeInfo& kind, std::string_view name) {
    Object* asset = Assets::TryLoad(kind, name);
    if (!asset) {
        throw Error("there is no {} named \"{}\"", kind.Name(), name);
    }
    return asset;
}

/// The things that a reference may mean, best first.
std::vector<Object*> Candidates(std::string_view reference, const Reading& reading) {
    const auto [path, detail] = Cut(reference, ':');
    if (path.starts_with('$')) {
        return {FindAsset(*ComponentName(path.substr(1)).type, detail)};
    }
    SceneObject& object = ResolvePath(path, reading);
    std::vector<Ref<Component>> components = object.GetAll();
    if (detail.empty()) {
        std::vector<Object*> candidates{&object};
        candidates.insert(candidates.end(), components.begin(), components.end());
        return candidates;
    }
    const ComponentName name(detail);
    std::erase_if(components, [&](Component* component) { return !component->GetType().IsA(*name.type); });
    if (name.index >= components.size()) {
        throw Error("\"{}\" has no {}", object.Name(), detail);
    }
    return {components[name.index]};
}

/// Runs `find` on the reference's text and checks the class of what it gives.
template <class Find>
Object* Pick(const JsonReader& reference, const std::type_info& wanted, bool (*matches)(Object*), Find find) {
    if (reference.Value().IsNull()) {
        return nullptr;
    }
    const std::string& text = reference.String();
    std::vector<Object*> candidates;
    reference.Attribute([&] { candidates = find(text); });
    const auto found = std::ranges::find_if(candidates, matches);
    if (found == candidates.end()) {
        reference.Fail(fmt::format("\"{}\" is no {} and has none", text, TypeInfo::Of(wanted).Name()));
    }
    return *found;
}

}  // namespace

void NameIndex::Gather() const {
    if (_gathered) {
        return;
    }
    _gathered = true;
    _wholeTrees = std::ranges::none_of(_roots, [](const SceneObject* root) { return root->Parent(); });
    if (!_wholeTrees) {
        return;
    }
    const auto gather = [this](const auto& self, SceneObject& object) -> void {
        _objects[object.Name()].push_back(&object);
        for (int i = 0; i < object.ChildCount(); ++i) {
            self(self, *object.Child(i));
        }
    };
    for (SceneObject* root : _roots) {
        gather(gather, *root);
    }
}

bool NameIndex::HoldsWholeTrees() const {
    Gather();
    return _wholeTrees;
}

std::span<SceneObject* const> NameIndex::Named(std::string_view name) const {
    Gather();
    const auto found = _objects.find(name);
    return found == _objects.end() ? std::span<SceneObject* const>() : std::span<SceneObject* const>(found->second);
}

bool PathEndsWith(const SceneObject& object, std::string_view path) {
    if (!path.ends_with(object.Name())) {
        return false;
    }
    path.remove_suffix(object.Name().size());
    if (!path.ends_with('/')) {
        return path.empty();
    }
    path.remove_suffix(1);
    return path.empty() ? !object.Parent() : object.Parent() && PathEndsWith(*object.Parent(), path);
}

SceneObject* FindNearest(std::span<SceneObject* const> scope, std::string_view path, const SceneObject* except) {
    std::vector<SceneObject*> level(scope.begin(), scope.end());
    std::erase(level, except);
    while (!level.empty()) {
        SceneObject* found = nullptr;
        std::vector<SceneObject*> below;
        for (SceneObject* object : level) {
            if (PathEndsWith(*object, path)) {
                if (found) {
                    throw Error("\"{}\" could be \"{}\" or \"{}\"", path, found->Path(), object->Path());
                }
                found = object;
            }
            for (int i = 0; i < object->ChildCount(); ++i) {
                if (SceneObject* child = object->Child(i); child != except) {
                    below.push_back(child);
                }
            }
        }
        if (found) {
            return found;
        }
        level = std::move(below);
    }
    return nullptr;
}

SceneObject& ResolvePath(std::string_view path, const Reading& reading) {
    SceneObject* object = FindPath(path, reading);
    if (!object) {
        throw Error("there is no object \"{}\"", path);
    }
    return *object;
}

ComponentName::ComponentName(std::string_view text) {
    const auto [name, ordinal] = Cut(text, '#');
    type = TypeInfo::Find(name);
    if (!type) {
        throw Error("unknown class \"{}\"", name);
    }
    if (!ordinal.empty()) {
        if (std::from_chars(ordinal.begin(), ordinal.end(), index).ptr != ordinal.end() || index == 0) {
            throw Error("expected a number from 1 after \"{}#\"", name);
        }
        --index;
    }
}

Object* Reading::Resolve(const JsonReader& reference, const std::type_info& wanted, bool (*matches)(Object*)) const {
    return Pick(reference, wanted, matches, [this](std::string_view text) { return Candidates(text, *this); });
}

Object* Reading::ResolveAsset(const JsonReader& name, const std::type_info& kind, const std::type_info& wanted,
                              bool (*matches)(Object*)) {
    return Pick(name, wanted, matches,
                [&](std::string_view text) { return std::vector{FindAsset(TypeInfo::Of(kind), text)}; });
}

}  // namespace engine
