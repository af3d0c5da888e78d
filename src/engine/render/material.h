#pragma once

#include "engine/assets/asset.h"
#include "engine/render/shader.h"

namespace engine {

/// A shader with values for its properties: `materials/<name>.json`, part of a model, or made in code. Changing it
/// changes all that share it; see `Renderer::OwnMaterial`. A property that was never set reads as the shader's default,
/// or else as zero.
class Material : public Asset {
public:
    static constexpr std::string_view MainColorName = "_Color";
    static constexpr std::string_view MainTextureName = "_MainTex";

    static void Describe(Type<Material>& type);

    /// With the shader `Lit`.
    Material();
    /// No shader is an `Error`.
    explicit Material(Ref<engine::Shader> shader);
    explicit Material(std::string_view shaderName);

    /// Takes all its values from what a material file holds. A property that the shader does not declare is an `Error`.
    void Define(const JsonReader& json);

    /// A new material with the same values, named after this one plus " (Copy)".
    Ref<Material> Copy() const;

    const Ref<engine::Shader>& Shader() const { return _shader; }
    /// Keeps the values that were set.
    void SetShader(Ref<engine::Shader> shader);

    /// Whether the shader declares it.
    bool HasProperty(std::string_view name) const;

    engine::Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vector4 GetVector(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;
    void SetColor(std::string_view name, const engine::Color& color) { _properties.SetColor(name, color); }
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { _properties.SetVector(name, value); }
    void SetTexture(std::string_view name, Ref<Texture> texture) { _properties.SetTexture(name, std::move(texture)); }

    engine::Color Color() const { return GetColor(MainColorName); }
    void SetColor(const engine::Color& color) { SetColor(MainColorName, color); }
    Ref<Texture> MainTexture() const { return GetTexture(MainTextureName); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture(MainTextureName, std::move(texture)); }

    /// A texture is read at uv × scale + offset. A shader sees both as the vector `<texture>Tiling`.
    Vector2 TextureScale(std::string_view texture = MainTextureName) const;
    Vector2 TextureOffset(std::string_view texture = MainTextureName) const;
    void SetTextureScale(Vector2 scale, std::string_view texture = MainTextureName);
    void SetTextureOffset(Vector2 offset, std::string_view texture = MainTextureName);

    const RenderOptions& Options() const { return _options; }
    void SetOptions(const RenderOptions& options) { _options = options; }
    RenderState State() const { return _options.Resolve(_shader->Options()); }

    /// Only the values that were set.
    const MaterialProperties& Properties() const { return _properties; }

    /// What a vector or float property is when nothing gives it a value.
    static Vector4 UnsetValue(std::string_view name);

private:
    void Read(const AssetFile& file) override;

    Ref<engine::Shader> _shader;
    MaterialProperties _properties;
    RenderOptions _options;
};

}  // namespace engine
