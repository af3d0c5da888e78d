#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/gl/program.h"
#include "engine/render/material_properties.h"
#include "engine/render/render_state.h"

namespace engine {

/// What a shader is compiled for. Each choice is a macro in its source; see docs/engine/render.md.
struct ShaderVariant {
    Blend blend = Blend::Opaque;
    bool textured = false;
    bool shadowed = false;
    bool fog = false;
    bool behindWalls = false;
    /// The corners are in the world's space already, as the triangle sieve leaves them, so no model matrix applies.
    bool inWorld = false;
    int quality = 0;
    int pass = 0;

    friend auto operator<=>(const ShaderVariant&, const ShaderVariant&) = default;
};

/// `shaders/<name>.glsl`: GLSL ES for both stages, after a comment of JSON that declares its properties and their
/// defaults. Variants are compiled when first drawn; one that fails logs the driver's message once and draws nothing.
class Shader : public Asset {
public:
    static void Describe(Type<Shader>& type);

    const MaterialProperties& Defaults() const { return _defaults; }
    const RenderOptions& Options() const { return _options; }
    bool HasTag(std::string_view tag) const;
    int PassCount() const { return _passCount; }
    /// Whether it also draws where something hides it.
    bool DrawsBehindWalls() const { return _drawsBehindWalls; }

    /// Below 300 the shader runs as at quality level 1 at best, and below 200 as at level 0.
    /// `Rendering::SetMaximumShaderLod` limits all shaders.
    int MaximumLod() const { return _maximumLod; }
    void SetMaximumLod(int lod) { _maximumLod = lod; }

    /// For the engine's drawing. Needs a context. None if the variant does not compile.
    gl::Program* ProgramFor(const ShaderVariant& variant);
    /// Lets every shader's compiled programs go: each is compiled again when next drawn. For a change of quality,
    /// after which the variants of the old one are seldom drawn again and would only hold the driver's memory.
    static void ReleaseAllPrograms();

private:
    void Read(const AssetFile& file) override;
    void ReadDeclaration(const JsonReader& json);
    std::string DefinesOf(const ShaderVariant& variant) const;

    std::string _source;
    MaterialProperties _defaults;
    RenderOptions _options;
    std::vector<std::string> _tags;
    int _passCount = 1;
    bool _drawsBehindWalls = false;
    int _maximumLod = std::numeric_limits<int>::max();

    int _context = 0;
    /// Of `ReleaseAllPrograms`, when the programs were last let go.
    int _release = 0;
    /// Variants that differ only in what the source never asks about share a program.
    std::map<std::string, std::unique_ptr<gl::Program>> _programs;
    std::map<ShaderVariant, gl::Program*> _variants;
};

}  // namespace engine
