/*
 * Compiles both stages from one source, links them and records where the uniforms are. The
 * engine's own are looked up by name into a table indexed by `Uniform`, and those starting with
 * "_" are listed as properties for materials. Sampler units are set here once, as the program
 * keeps them, so drawing only has to bind textures to those units.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>

#include "engine/base/error.h"

namespace engine::gl {
namespace {

// In the order of `Uniform`, whose value is the index. The assertion below compares only the
// counts, so two swapped names would still compile and send values to the wrong uniforms.
constexpr std::array UniformNames{"uModel",  "uNormalMatrix", "uViewProjection", "uViewRays",   "uEye",
                                  "uTime",   "uToSun",        "uSunColor",       "uAmbientSky", "uAmbientGround",
                                  "uGlow",   "uZenithColor",  "uHorizonColor",   "uFogColor",   "uFog",
                                  "uShadow", "uShadowMatrix", "uShadowMap",      "uNoise"};
static_assert(UniformNames.size() == static_cast<size_t>(Uniform::Count));

constexpr GLsizei MaxLogLength = 4096;
constexpr GLsizei MaxNameLength = 128;

/// Whether a program was compiled since the compiler was last let go.
bool compilerInUse = false;

void AttachStage(GLuint program, GLenum stage, std::string_view name, std::string_view defines,
                 std::string_view source) {
    // The version must come first. `defines` has to end its own last line, as `#line` needs a line
    // to itself; that directive makes the line numbers in the log those of `source`.
    const std::string text = fmt::format("#version 300 es\nprecision highp float;\n#define {}\n{}#line 1\n{}",
                                         stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", defines, source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    // Once attached, the shader is only marked for deletion and lasts as long as the program holds
    // it. If compiling fails, it goes at once.
    const Finally release([&] { glDeleteShader(shader); });
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        std::array<char, MaxLogLength> log{};
        glGetShaderInfoLog(shader, MaxLogLength, nullptr, log.data());
        throw Error("Shader {} does not compile: {}", name, log.data());
    }
    glAttachShader(program, shader);
}

}  // namespace

Program::Program(std::string_view name, std::string_view defines, std::string_view source) {
    // A throw after this destroys `_handle`, which deletes the program.
    const GLuint program = _handle.Id();
    AttachStage(program, GL_VERTEX_SHADER, name, defines, source);
    AttachStage(program, GL_FRAGMENT_SHADER, name, defines, source);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, MaxLogLength> log{};
        glGetProgramInfoLog(program, MaxLogLength, nullptr, log.data());
        throw Error("Shader {} does not link: {}", name, log.data());
    }
    FindUniforms();
    compilerInUse = true;
}

void Program::EndFrame() {
    if (compilerInUse) {
        glReleaseShaderCompiler();
        compilerInUse = false;
    }
}

void Program::Use() {
    glUseProgram(_handle.Id());
}

void Program::FindUniforms() {
    const GLuint program = _handle.Id();
    // glUniform1i acts on the program in use. It ignores location -1, so a shader without shadows
    // or noise needs no special case.
    Use();
    for (size_t i = 0; i < UniformNames.size(); ++i) {
        _locations[i] = glGetUniformLocation(program, UniformNames[i]);
    }
    glUniform1i(Location(Uniform::ShadowMap), ShadowUnit);
    glUniform1i(Location(Uniform::Noise), NoiseUnit);

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int unit = FirstMaterialUnit;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, MaxNameLength> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, MaxNameLength, nullptr, &size, &type, name.data());
        if (name[0] != '_') {
            continue;
        }
        const GLint location = glGetUniformLocation(program, name.data());
        if (type == GL_SAMPLER_2D) {
            glUniform1i(location, unit);
            // A texture's slot is its unit, not its location: the first sampler gets 2, the next
            // 3.
            _properties.push_back({name.data(), Property::Type::Texture, unit++});
        } else {
            // Whatever is neither a float nor a 2D sampler counts as a vector.
            _properties.push_back(
                {name.data(), type == GL_FLOAT ? Property::Type::Float : Property::Type::Vector, location});
        }
    }
}

}  // namespace engine::gl
