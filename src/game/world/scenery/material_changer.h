#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class Shader;
class Texture;
}  // namespace engine

namespace quorrel {

/// Overrides a shared material's shader and properties from its start until it is destroyed. Without a material,
/// given or found, it does nothing.
class MaterialChanger : public engine::Component {
public:
    /// A material of the renderer on a named object; of two with that name, the later.
    struct FindGroup {
        static void Describe(engine::Type<FindGroup>& type);

        std::string objectName;
        std::string materialName;
    };
    struct ColorParameter {
        static void Describe(engine::Type<ColorParameter>& type);
        /// Exchanges its value with the material's, as do those below.
        void Swap(engine::Material& material);

        std::string param;
        engine::Color color;
    };
    struct FloatParameter {
        static void Describe(engine::Type<FloatParameter>& type);
        void Swap(engine::Material& material);

        std::string param;
        float value = 0.0f;
    };
    struct VectorParameter {
        static void Describe(engine::Type<VectorParameter>& type);
        void Swap(engine::Material& material);

        std::string param;
        engine::Vector4 value{0.0f};
    };
    struct TextureParameter {
        static void Describe(engine::Type<TextureParameter>& type);
        void Swap(engine::Material& material);

        std::string param;
        engine::Ref<engine::Texture> texture;
        engine::Vector2 offset{0.0f};
        engine::Vector2 tiling{1.0f};
    };

    static void Describe(engine::Type<MaterialChanger>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    engine::Ref<engine::Material> FindMaterial() const;
    /// Applies the overrides and keeps what they replace, so that a second call undoes the first.
    void SwapAll();

    engine::Ref<engine::Material> _targetMaterial;
    FindGroup _findMaterial;
    bool _resetOnDestroy = true;
    engine::Ref<engine::Shader> _shader;
    std::vector<ColorParameter> _colorParameters;
    std::vector<FloatParameter> _floatParameters;
    std::vector<VectorParameter> _vectorParameters;
    std::vector<TextureParameter> _textureParameters;
    bool _applied = false;
};

}  // namespace quorrel
