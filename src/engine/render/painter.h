#pragma once

#include <glm/mat3x3.hpp>

#include "engine/render/gl/mesh_buffers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/rendering.h"

namespace engine {

class ShadowMap;

/// What is the same for all that one camera draws; assets/shaders/include/common.glsl declares it for shaders.
struct ViewUniforms {
    Matrix4 worldToClip{1.0f};
    /// Turns (x, y, 1), with x and y from -1 to 1 across the view, into a direction in the world.
    glm::mat3 viewRays{1.0f};
    Vector3 eye{0.0f};
    float time = 0.0f;
    Vector3 toSun = Axis::Up;
    Color sunColor = Colors::Black;
    Color ambientSky;
    Color ambientGround;
    Color glow = Colors::Black;
    Color zenithColor;
    Color horizonColor;
    Color fogColor;
    Vector4 fog{0.0f, 1.0f, 0.0f, 0.0f};
    /// None when nothing casts a shadow.
    ShadowMap* shadows = nullptr;
    float shadowStrength = 1.0f;
};

/// How the next triangles are coloured. A property is looked for in `overrides`, then in the material, then among the
/// shader's defaults, and last among the global ones.
struct Brush {
    Shader* shader = nullptr;
    RenderState state;
    const MaterialProperties* properties = nullptr;
    const MaterialProperties* overrides = nullptr;
    /// Stands in for `_MainTex`, with its edges clamped.
    Texture* picture = nullptr;
    int pass = 0;
    bool behindWalls = false;

    /// The material as it is, or its values through another shader.
    static Brush Of(const Material& material, Shader* replacement = nullptr);

    friend bool operator==(const Brush&, const Brush&) = default;
};

/// Makes the draw calls; only the engine's own drawing uses it. `Rendering` owns the one painter. It needs a context.
class Painter {
public:
    /// Keeps a reference to `globals`.
    explicit Painter(const MaterialProperties& globals);

    void SetQuality(int level, int maximumShaderLod);
    void SetTarget(const RenderTarget& target);
    /// Within the target; leaves the scissor as it is.
    void SetViewport(const PixelRect& area);
    /// What `gl::CopyPixels` and `gl::ReadPixels` read: a texture, or none for the window.
    void SetSource(RenderTexture* texture);
    void SetView(const ViewUniforms& view);
    /// The stretch of the depth buffer, within 0 to 1, that lies between the view's near and far planes.
    void SetDepthRange(float nearest, float furthest);

    /// False if its shader does not compile, and then nothing may be drawn. With `inWorld`, the triangles that follow
    /// are in the world's space already, and want no call of `SetModel`.
    [[nodiscard]] bool SetBrush(const Brush& brush, bool inWorld = false);
    void SetModel(const Matrix4& localToWorld);

    void Draw(Mesh& mesh, size_t part);
    /// Uploads triangles that are drawn once, for the calls of `DrawStreamed` that follow.
    void Stream(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    void DrawStreamed(const MeshPart& part);
    /// A quad whose texture coordinates run from 0 to 1, which the shader stretches over the target.
    void DrawCover();

    /// The shader of every flat drawing: kept for as long as the painter, so that its programs are not compiled again
    /// in each scene, in the frame that first draws a picture there.
    const Ref<Shader>& CanvasShader();

    DrawCount count;

private:
    template <class Value>
    const Value* Find(const Brush& brush, const Value* (MaterialProperties::*find)(std::string_view) const,
                      std::string_view name) const;
    Texture* FindTexture(const Brush& brush, std::string_view name) const;
    void SendView();
    void SendProperties(const Brush& brush);
    void Submit(const MeshPart& part, size_t vertexCount);

    const MaterialProperties& _globals;
    int _quality = 0;
    int _maximumShaderLod = 0;
    ViewUniforms _view;
    unsigned _viewStamp = 1;
    gl::Program* _program = nullptr;
    Ref<Shader> _canvasShader;
    Texture _white;
    Texture _noise;
    Mesh _cover;
    gl::MeshBuffers _stream;
    size_t _streamedVertices = 0;
    int _drawsSinceFlush = 0;
    uint32_t _trianglesSinceFlush = 0;
};

}  // namespace engine
