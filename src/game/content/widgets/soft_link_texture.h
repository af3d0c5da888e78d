#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace quorrel {

/// Gives materials built-in textures by name as it starts, so that a bundle need not carry its own copies of them.
/// A name that no texture has gives none.
class SoftLinkTexture final : public engine::Component {
public:
    struct Link {
        static void Describe(engine::Type<Link>& type);

        engine::Ref<engine::Material> material;
        std::string shaderParam;
        std::string textureName;
    };

    static void Describe(engine::Type<SoftLinkTexture>& type);

private:
    void OnStart() override;

    std::vector<Link> _softLinks;
};

}  // namespace quorrel
