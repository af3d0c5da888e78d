#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A tree of objects in no scene, there to be cloned: a JSON file below `templates/`. A reference to any of its objects
/// or components keeps it loaded.
class Template : public Asset {
public:
    static void Describe(Type<Template>& type);

    /// Throws `Error` until the tree is built.
    SceneObject& Root() const;
    /// False while its own file is being read.
    bool IsComplete() const { return _complete; }

protected:
    void Read(const AssetFile& file) override;
    bool IsReferenced() const override;
    /// For a kind that builds its tree from another format.
    void SetRoot(std::unique_ptr<SceneObject> root);

private:
    std::unique_ptr<SceneObject> _root;
    bool _complete = false;
};

}  // namespace engine
