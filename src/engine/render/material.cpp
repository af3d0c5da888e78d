/*
 * Looks up a material's values in layers: first those set on it, then its shader's defaults, and
 * last `UnsetValue` or no texture. Constructors and `Define` go through `SetShader`, which refuses
 * a null shader, so the lookups use `_shader` without a test. A texture's tiling is an ordinary
 * vector under a name derived from the texture's, with the scale in x and y and the offset in z
 * and w.
 */
#include "engine/render/material.h"

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Material> registered;

constexpr std::string_view TilingSuffix = "Tiling";

// For example, `_MainTex` gives `_MainTexTiling`.
std::string TilingOf(std::string_view texture) {
    return std::string(texture).append(TilingSuffix);
}

}  // namespace

void Material::Describe(Type<Material>& type) {
    type.Files("materials", {".json"});
    type.PartOf("Model");
}

Material::Material() : Material("Lit") {}

Material::Material(Ref<engine::Shader> shader) {
    // Comes first because it throws on a null shader, which the next line would otherwise read.
    SetShader(std::move(shader));
    SetName(_shader->Name());
}

Material::Material(std::string_view shaderName) : Material(Assets::Load<engine::Shader>(shaderName)) {}

void Material::Define(const JsonReader& json) {
    _options = RenderOptions::Read(json, {"shader"});
    // The shader must be in place before the properties are read, as they are checked against its
    // defaults.
    SetShader(ReadAs<Ref<engine::Shader>>(json["shader"]));
    _properties = MaterialProperties::Read(json, &_shader->Defaults());
}

// The copy has its own lists of values, but refers to the same shader and textures.
Ref<Material> Material::Copy() const {
    Ref<Material> copy = Assets::Create<Material>(_shader);
    copy->SetName(Name() + " (Copy)");
    copy->_properties = _properties;
    copy->_options = _options;
    return copy;
}

void Material::SetShader(Ref<engine::Shader> shader) {
    if (!shader) {
        throw Error("Material {} needs a shader", Name());
    }
    _shader = std::move(shader);
}

// Asks the shader alone: a value set under an undeclared name can be read back, yet this stays
// false for it.
bool Material::HasProperty(std::string_view name) const {
    return _shader->Defaults().Has(name);
}

Color Material::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

Vector4 Material::GetVector(std::string_view name) const {
    for (const MaterialProperties* source : {&_properties, &_shader->Defaults()}) {
        if (const Vector4* value = source->FindVector(name)) {
            return *value;
        }
    }
    return UnsetValue(name);
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
    for (const MaterialProperties* source : {&_properties, &_shader->Defaults()}) {
        // An entry that holds a null texture counts as found, so setting null hides the shader's
        // default.
        if (const Ref<Texture>* texture = source->FindTexture(name)) {
            return *texture;
        }
    }
    return nullptr;
}

Vector2 Material::TextureScale(std::string_view texture) const {
    return GetVector(TilingOf(texture));
}

Vector2 Material::TextureOffset(std::string_view texture) const {
    const Vector4 tiling = GetVector(TilingOf(texture));
    return {tiling.z, tiling.w};
}

// Scale and offset share one vector, so the present offset is read and written back with the new
// scale. Where nothing gave a tiling, a scale of (2, 2) stores (2, 2, 0, 0).
void Material::SetTextureScale(Vector2 scale, std::string_view texture) {
    SetVector(TilingOf(texture), {scale, TextureOffset(texture)});
}

void Material::SetTextureOffset(Vector2 offset, std::string_view texture) {
    SetVector(TilingOf(texture), {TextureScale(texture), offset});
}

// A tiling must default to scale 1 and offset 0, which leaves uv as it is; a scale of zero would
// read the whole texture at one point.
Vector4 Material::UnsetValue(std::string_view name) {
    return name.ends_with(TilingSuffix) ? Vector4(1.0f, 1.0f, 0.0f, 0.0f) : Vector4(0.0f);
}

void Material::Read(const AssetFile& file) {
    Define(JsonReader::Parse(file.bytes, file.path));
}

}  // namespace engine
