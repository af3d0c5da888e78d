#pragma once

#include <memory>
#include <vector>

#include "engine/base/json_reader.h"
#include "engine/scene/component.h"

namespace engine {

using ObjectTrees = std::vector<std::unique_ptr<SceneObject>>;

/// Turns the objects of one scene or template file into trees that are in no scene. It goes in two passes, all objects
/// and then all fields, so that a reference may point forward. Every mistake throws an `Error` with its place.
class ObjectReader {
public:
    /// The objects of the scene of that name, complete and checked.
    static ObjectTrees ReadScene(std::string_view name);
    /// Tells the components of a tree that the file that holds it has been read (`Component::OnSceneRead`): a scene's,
    /// or a model's, whose objects scenes clone.
    static void TellRead(const SceneObject& root);

    /// The first pass. `fallbackName` is for an object that gives no name.
    std::unique_ptr<SceneObject> BuildRoot(const JsonReader& description, std::string fallbackName);
    /// The second pass.
    void FillFields();
    /// Required fields, and each component's own `Validate`.
    void Check(std::string_view file) const;

private:
    struct PendingFields {
        Ref<Component> component;
        JsonReader fields;
    };

    static std::unique_ptr<SceneObject> Begin(const JsonReader& description, std::string fallbackName);
    void Apply(const JsonReader& description, SceneObject& object);
    void ApplyComponents(const JsonReader& components, SceneObject& object);
    void ApplyOverride(const JsonReader& change, SceneObject& object);
    static Component& Provide(std::string_view key, SceneObject& object, const std::vector<Ref<Component>>& inherited);
    static Component& Upgrade(Component& old, const TypeInfo& derived);

    std::vector<SceneObject*> _roots;
    std::vector<PendingFields> _pending;
};

}  // namespace engine
