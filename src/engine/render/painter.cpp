/*
 * Sets up OpenGL for each draw and submits it. A caller sets the target and view, then a brush,
 * which selects the shader program, then the model matrix if the draw needs one, and then draws a
 * mesh, streamed geometry or the cover quad. The selected program is shared state: SetModel and
 * the uniform senders all write to it, so a brush must have been set successfully first. View
 * uniforms are sent only when a program has not yet had the current view. On a software
 * rasteriser, draws are also counted and flushed in groups.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/assets/assets.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gpu.h"
#include "engine/render/noise.h"
#include "engine/render/shadow_map.h"

namespace engine {
namespace {

using gl::Uniform;

constexpr int LodsToAQualityLevel = 100;

/// A software rasteriser fills no pixel of what it is given until it is flushed, and its threads then fill them while
/// this one goes on with the draws that follow, instead of all at the end of the frame. Each flush wakes every one of
/// them, so it takes this many draws at a time.
constexpr int DrawsToFlush = 25;
/// Or fewer, once they hold this many triangles: the rasteriser keeps each triangle that it has not yet filled in, in
/// every tile that it touches, and the batches' draws are large.
constexpr uint32_t TrianglesToFlush = 2000;

/// Flushed draws that the rasteriser may still be filling in, and the context that they belong to.
struct Flushed {
    // Used as a ring; a null entry has not been used yet in this context.
    std::array<GLsync, 2> fences{};
    // The slot to fill next, which also holds the oldest fence.
    size_t next = 0;
    int context = 0;
};

Flushed flushed;

/// Hands what has been drawn over to the rasteriser. Until it has filled in the draws flushed two times before, it
/// waits, so that draws set up faster than they are filled in do not pile up in memory.
void FlushDraws() {
    constexpr GLuint64 Second = 1'000'000'000;
    // Fences of an earlier context mean nothing in the new one, so they are forgotten without
    // being waited for or deleted.
    if (flushed.context != Gpu::ContextId()) {
        flushed = {.context = Gpu::ContextId()};
    }
    // The first two flushes find empty slots and do not wait; the third waits for the first, the
    // fourth for the second.
    GLsync& oldest = flushed.fences[flushed.next];
    if (oldest != nullptr) {
        // The timeout is in nanoseconds, so this holds up the frame for a second at most. No flush
        // flag is needed, as the call that made the fence flushed it too.
        glClientWaitSync(oldest, 0, Second);
        glDeleteSync(oldest);
    }
    // Comes before glFlush so that the fence is sent along with the draws it stands for.
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    flushed.next = (flushed.next + 1) % flushed.fences.size();
    glFlush();
}

MeshData CoverQuad() {
    MeshData quad;
    quad.AddFace(Vector3(0.0f), Axis::Right, Axis::Up);
    return quad;
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

// Opaque and Cutout leave the blend function as it was, since it has no effect while blending is
// off.
void ApplyBlend(Blend blend) {
    Switch(GL_BLEND, blend != Blend::Opaque && blend != Blend::Cutout);
    if (blend == Blend::Alpha) {
        // Alpha has factors of its own so that the target gathers coverage: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == Blend::Additive) {
        // Adds the colour scaled by its alpha, and leaves the target's alpha alone.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else if (blend == Blend::Multiply) {
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

// Sets every switch either on or off, so nothing carries over from the brush before.
void ApplyState(const RenderState& state, bool behindWalls) {
    ApplyBlend(state.blend);
    Switch(GL_CULL_FACE, !state.doubleSided);
    Switch(GL_DEPTH_TEST, state.depthTest);
    Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset);
    // Takes effect only while the offset is enabled. Negative values pull the surface towards the
    // viewer, ahead of one that it lies on.
    glPolygonOffset(-1.0f, -4.0f);
    glDepthMask(state.depthWrite);
    // GL_GREATER passes only where something nearer has already been drawn, so whatever is to hide
    // the object must be drawn first. GL_LEQUAL lets a further pass over the same geometry
    // through.
    glDepthFunc(behindWalls ? GL_GREATER : GL_LEQUAL);
}

}  // namespace

// A replacement brings its own render state but still reads the material's properties. The brush
// holds plain pointers, so the material must outlive it.
Brush Brush::Of(const Material& material, Shader* replacement) {
    return {.shader = replacement != nullptr ? replacement : material.Shader().Pointer(),
            .state = replacement != nullptr ? replacement->Options().Resolve() : material.State(),
            .properties = &material.Properties()};
}

Painter::Painter(const MaterialProperties& globals)
    : _globals(globals), _noise(MakeNoiseImage(), {.repeat = true, .mipmaps = true}), _cover(CoverQuad()) {}

void Painter::SetQuality(int level, int maximumShaderLod) {
    if (level != _quality) {
        // What was compiled for the old level is seldom drawn again, and the driver's compiled code is megabytes.
        _program = nullptr;
        // `_program` may point to one of these, which is why it is cleared first. Nothing can be
        // drawn after this until SetBrush has chosen a program again.
        Shader::ReleaseAllPrograms();
    }
    _quality = level;
    _maximumShaderLod = maximumShaderLod;
}

const Ref<Shader>& Painter::CanvasShader() {
    if (!_canvasShader) {
        _canvasShader = Assets::Load<Shader>("Hidden/Canvas");
    }
    return _canvasShader;
}

void Painter::SetTarget(const RenderTarget& target) {
    if (target.texture != nullptr) {
        target.texture->BindForDrawing(target.pastSamples);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    glViewport(target.area.x, target.area.y, target.area.width, target.area.height);
    // A scissor left from the last target would clip drawing and clearing in this one.
    gl::SetScissor(std::nullopt);
}

void Painter::SetViewport(const PixelRect& area) {
    glViewport(area.x, area.y, area.width, area.height);
}

// Changes only the framebuffer that is read from; the drawing target stays bound.
void Painter::SetSource(RenderTexture* texture) {
    if (texture != nullptr) {
        texture->BindForReading();
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
}

void Painter::SetView(const ViewUniforms& view) {
    _view = view;
    // Uniforms are stored in each program, so a new stamp marks them all as out of date. Each is
    // then brought up to date when a brush next selects it.
    ++_viewStamp;
}

void Painter::SetDepthRange(float nearest, float furthest) {
    glDepthRangef(nearest, furthest);
}

// Call it after SetView, since whether the view has shadows decides the program variant. On false
// there is no current program, and the caller must skip the draw.
bool Painter::SetBrush(const Brush& brush, bool inWorld) {
    // The lower limit decides. With `_quality` 3, a LOD of 300 gives 300 / 100 - 1 = 2, a LOD of
    // 50 gives -1, raised to 0, and a LOD of 500 gives 4, lowered to 3.
    const int lod = std::min(_maximumShaderLod, brush.shader->MaximumLod());
    _program = brush.shader->ProgramFor({.blend = brush.state.blend,
                                         .textured = FindTexture(brush, Material::MainTextureName) != nullptr,
                                         .shadowed = _view.shadows != nullptr,
                                         .fog = brush.state.fog,
                                         .behindWalls = brush.behindWalls,
                                         .inWorld = inWorld,
                                         .quality = Clamp(lod / LodsToAQualityLevel - 1, 0, _quality),
                                         .pass = brush.pass});
    if (_program == nullptr) {
        return false;
    }
    _program->Use();
    // Must follow Use, because glUniform calls write to the program in use.
    if (_program->viewStamp != _viewStamp) {
        SendView();
    }
    // A negative location means that the program does not use the uniform, so the binding is
    // spared.
    if (_program->Location(Uniform::Noise) >= 0) {
        _noise.Bind(gl::NoiseUnit);
    }
    if (_program->Location(Uniform::ShadowMap) >= 0 && _view.shadows != nullptr) {
        _view.shadows->Bind(gl::ShadowUnit);
    }
    SendProperties(brush);
    ApplyState(brush.state, brush.behindWalls);
    // Undoes the winding that a mirrored model may have left, for draws that are not preceded by
    // SetModel.
    if (inWorld) {
        glFrontFace(GL_CW);
    }
    return true;
}

void Painter::SetModel(const Matrix4& localToWorld) {
    const glm::mat3 normals = NormalMatrix(localToWorld);
    glUniformMatrix4fv(_program->Location(Uniform::Model), 1, GL_FALSE, glm::value_ptr(localToWorld));
    glUniformMatrix3fv(_program->Location(Uniform::NormalMatrix), 1, GL_FALSE, glm::value_ptr(normals));
    // A scale of (-1, 1, 1) reverses the winding of every triangle on screen; without the switch,
    // culling would remove the front faces.
    glFrontFace(Mirrors(localToWorld) ? GL_CCW : GL_CW);
}

void Painter::Draw(Mesh& mesh, size_t part) {
    mesh.Bind();
    Submit(mesh.Data().Part(part), mesh.Data().vertices.size());
}

void Painter::Stream(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    if (Gpu::IsSoftware()) {
        _stream.Refill(vertices, indices);
    } else {
        _stream.SetVertices(vertices);
        _stream.SetIndices(indices);
    }
    // Kept for DrawStreamed, which is given only a part. Several parts can be drawn from one
    // Stream.
    _streamedVertices = vertices.size();
}

void Painter::DrawStreamed(const MeshPart& part) {
    _stream.Bind();
    Submit(part, _streamedVertices);
}

void Painter::DrawCover() {
    Draw(_cover, 0);
}

// The first source that has the name wins: the brush's overrides, the material, the shader's
// defaults, then the globals. A global therefore reaches only shaders that declare no default of
// that name.
template <class Value>
const Value* Painter::Find(const Brush& brush, const Value* (MaterialProperties::*find)(std::string_view) const,
                           std::string_view name) const {
    for (const MaterialProperties* source : {brush.overrides, brush.properties, &brush.shader->Defaults(), &_globals}) {
        if (const Value* value = source != nullptr ? (source->*find)(name) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

Texture* Painter::FindTexture(const Brush& brush, std::string_view name) const {
    if (brush.picture != nullptr && name == Material::MainTextureName) {
        return brush.picture;
    }
    const Ref<Texture>* texture = Find(brush, &MaterialProperties::FindTexture, name);
    // A name that is set to an empty reference counts as found: the search stops there and the
    // result is null.
    return texture != nullptr ? texture->Pointer() : nullptr;
}

void Painter::SendView() {
    // OpenGL ignores a uniform sent to location -1, so what a program does not use needs no check
    // here.
    const auto at = [&](Uniform uniform) { return _program->Location(uniform); };
    const auto sendColor = [&](Uniform uniform, const Color& color) {
        glUniform3f(at(uniform), color.r, color.g, color.b);
    };
    glUniformMatrix4fv(at(Uniform::ViewProjection), 1, GL_FALSE, glm::value_ptr(_view.worldToClip));
    glUniformMatrix3fv(at(Uniform::ViewRays), 1, GL_FALSE, glm::value_ptr(_view.viewRays));
    glUniform3fv(at(Uniform::Eye), 1, glm::value_ptr(_view.eye));
    glUniform1f(at(Uniform::Time), _view.time);
    glUniform3fv(at(Uniform::ToSun), 1, glm::value_ptr(_view.toSun));
    glUniform4fv(at(Uniform::Fog), 1, glm::value_ptr(_view.fog));
    sendColor(Uniform::SunColor, _view.sunColor);
    sendColor(Uniform::AmbientSky, _view.ambientSky);
    sendColor(Uniform::AmbientGround, _view.ambientGround);
    sendColor(Uniform::Glow, _view.glow);
    sendColor(Uniform::ZenithColor, _view.zenithColor);
    sendColor(Uniform::HorizonColor, _view.horizonColor);
    sendColor(Uniform::FogColor, _view.fogColor);
    if (_view.shadows != nullptr) {
        glUniformMatrix4fv(at(Uniform::ShadowMatrix), 1, GL_FALSE, glm::value_ptr(_view.shadows->WorldToMap()));
        glUniform2f(at(Uniform::Shadow), _view.shadowStrength, _view.shadows->Lift());
    }
    _program->viewStamp = _viewStamp;
}

void Painter::SendProperties(const Brush& brush) {
    using Type = gl::Program::Property::Type;
    for (const gl::Program::Property& property : _program->Properties()) {
        if (property.type == Type::Texture) {
            // When none is found, `_white` is bound, so the slot does not keep a texture from an
            // earlier brush.
            Texture* texture = FindTexture(brush, property.name);
            (texture != nullptr ? *texture : _white).Bind(property.slot, texture != brush.picture);
            continue;
        }
        const Vector4* found = Find(brush, &MaterialProperties::FindVector, property.name);
        // Something is sent even for an unset property, because the program would otherwise keep
        // the last brush's value. Floats are held as vectors too, and only x is sent: (2, 0, 0, 0)
        // arrives as 2.
        const Vector4 value = found != nullptr ? *found : Material::UnsetValue(property.name);
        (property.type == Type::Float ? glUniform1fv : glUniform4fv)(property.slot, 1, glm::value_ptr(value));
    }
}

void Painter::Submit(const MeshPart& part, size_t vertexCount) {
    gl::MeshBuffers::Draw(part, vertexCount);
    if (Gpu::IsSoftware()) {
        _trianglesSinceFlush += part.indexCount / 3;
        // Whichever limit is met first starts both counts afresh. Draws of 50 triangles flush at
        // the 25th, with 1250 triangles; a single draw of 6000 indices is 2000 triangles and
        // flushes at once.
        if (++_drawsSinceFlush == DrawsToFlush || _trianglesSinceFlush >= TrianglesToFlush) {
            FlushDraws();
            _drawsSinceFlush = 0;
            _trianglesSinceFlush = 0;
        }
    }
    // These totals are kept on every kind of GPU, and a flush does not reset them.
    ++count.draws;
    count.triangles += static_cast<int>(part.indexCount / 3);
}

}  // namespace engine
