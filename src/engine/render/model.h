#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/render/model_animation.h"

namespace engine {

/// A template read from `models/<name>.glb`; see docs/formats/models.md. Its meshes and materials can be named as its
/// parts: "vehicles/van#Paint". A damaged file is an `Error` that names it. It stays loaded while anything outside it
/// uses one of the parts that it made, such as the clones of its tree, so that loading it again gives those same parts
/// rather than a second copy of every mesh and texture.
class Model : public Template {
public:
    static void Describe(Type<Model>& type);

    const std::vector<ModelAnimation>& Animations() const { return _animations; }

private:
    void Read(const AssetFile& file) override;
    Ref<Asset> FindPart(std::string_view name, const std::type_info& type) const override;
    bool IsReferenced() const override;

    std::vector<ModelAnimation> _animations;
    std::vector<Ref<Asset>> _parts;
};

}  // namespace engine
