#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class JsonReader;

/// Named values for a shader: a material's, a renderer's overrides, or the global ones. Colours, vectors and floats
/// share their names; setting a name again replaces its value.
class MaterialProperties {
public:
    /// Reads the members "colors", "floats", "vectors" and "textures", and leaves any others to the caller.
    /// A name that `declared` is given and lacks is an error.
    static MaterialProperties Read(const JsonReader& json, const MaterialProperties* declared = nullptr);

    void SetColor(std::string_view name, const Color& color) { SetVector(name, color.ToVector()); }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0.0f, 0.0f, 0.0f}); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(std::string_view name, Ref<Texture> texture);

    /// None if the name was never set.
    const Vector4* FindVector(std::string_view name) const;
    const Ref<Texture>* FindTexture(std::string_view name) const;
    bool Has(std::string_view name) const { return FindVector(name) != nullptr || FindTexture(name) != nullptr; }
    bool IsEmpty() const { return _vectors.empty() && _textures.empty(); }

private:
    std::vector<std::pair<std::string, Vector4>> _vectors;
    std::vector<std::pair<std::string, Ref<Texture>>> _textures;
};

}  // namespace engine
