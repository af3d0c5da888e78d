#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/handle.h"

namespace engine::gl {

/// The uniforms that the engine fills. In a shader each has the same name after a "u".
enum class Uniform {
    Model,
    NormalMatrix,
    ViewProjection,
    ViewRays,
    Eye,
    Time,
    ToSun,
    SunColor,
    AmbientSky,
    AmbientGround,
    Glow,
    ZenithColor,
    HorizonColor,
    FogColor,
    Fog,
    Shadow,
    ShadowMatrix,
    ShadowMap,
    Noise,
    Count
};

/// The texture units of the engine's own textures; a material's come after them.
constexpr int ShadowUnit = 0;
constexpr int NoiseUnit = 1;
constexpr int FirstMaterialUnit = 2;

/// One compiled variant of a shader. Needs a context.
class Program {
public:
    /// A uniform whose name starts with "_", which materials fill.
    struct Property {
        enum class Type { Float, Vector, Texture };

        std::string name;
        Type type;
        /// The uniform's location, or a texture's unit.
        int slot;
    };

    /// `source` holds both stages, told apart by VERTEX and FRAGMENT. One that does not compile or link is an `Error`
    /// with `name` and the driver's log.
    Program(std::string_view name, std::string_view defines, std::string_view source);

    /// Called at the end of each frame, with the context current. The driver's compiler keeps what it builds for
    /// compiling (some 6 MB on a software rasteriser) until it is told that no more programs are coming: it is let go
    /// after each frame that compiled, and built again by the next program, in a few milliseconds. Programs are
    /// compiled in the first frames that draw with them, so that most frames compile none.
    static void EndFrame();

    /// False once the context that compiled it is gone.
    bool Exists() const { return _handle.Exists(); }
    void Use();

    /// -1 if the shader has no use for it.
    int Location(Uniform uniform) const { return _locations[static_cast<size_t>(uniform)]; }
    const std::vector<Property>& Properties() const { return _properties; }

    /// Which view's uniforms it holds now, so that they are sent once.
    unsigned viewStamp = 0;

private:
    void FindUniforms();

    Handle _handle{Kind::Program};
    std::array<int, static_cast<size_t>(Uniform::Count)> _locations{};
    std::vector<Property> _properties;
};

}  // namespace engine::gl
