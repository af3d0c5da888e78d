/*
 * Draws a mesh on the processor. FrameMesh chooses a camera that fits the mesh, and Photograph
 * projects the vertices for it and passes the triangles to a Canvas, which keeps the nearest
 * surface at each pixel and lights it. Drawing happens at a multiple of the wanted size, and the
 * result is shrunk at the end.
 */
#include "art/kit/picture.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int Oversampling = 2;
// A vertex nearer than this, or behind the eye, gets a nearness of 0, which also avoids dividing
// by a depth of zero.
constexpr float NearestDepth = 0.01f;  // metres

/// A vertex in the picture: pixels across and down, and the inverse of its depth.
struct Projected {
    Vector2 pixel;
    // The inverse of depth, unlike depth itself, varies linearly across the picture, so it can be
    // blended by pixel areas.
    float nearness;
    Vector3 normal;
    Color color;
};

// Twice the signed area of the three points. As pixels count downwards, it is positive when they
// run clockwise on the screen.
float Edge(Vector2 a, Vector2 b, Vector2 point) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

/// A warm key light from the upper left, cool light from the sky, and a rim from the right.
Color Light(const Color& color, const Vector3& normal, float gloss) {
    static const Vector3 key = glm::normalize(Vector3(-0.45f, 0.7f, -0.6f));
    static const Vector3 rim = glm::normalize(Vector3(0.8f, 0.35f, 0.45f));
    // Halfway between the key light and the viewer, who is taken to be in the same direction for
    // the whole mesh.
    static const Vector3 halfway = glm::normalize(key + engine::Axis::Back);
    const Vector3 ambient =
        glm::mix(Vector3(0.36f, 0.34f, 0.34f), Vector3(0.56f, 0.61f, 0.70f), normal.y * 0.5f + 0.5f);
    const Vector3 light = ambient + Vector3(0.74f, 0.68f, 0.58f) * std::max(glm::dot(normal, key), 0.0f) +
                          Vector3(0.2f, 0.25f, 0.32f) * std::max(glm::dot(normal, rim), 0.0f);
    const float shine = gloss * std::pow(std::max(glm::dot(normal, halfway), 0.0f), 14.0f);
    // The shine is added after the colour is multiplied in, so highlights are white whatever the
    // surface.
    const Vector3 lit = glm::min(Vector3(color.ToVector()) * light + shine, Vector3(1.0f));
    return {lit.r, lit.g, lit.b};
}

class Canvas {
public:
    Canvas(int width, int height, float gloss)
        : _image(width, height), _nearness(static_cast<size_t>(width * height), 0.0f), _gloss(gloss) {}

    const Image& Drawn() const { return _image; }

    void Draw(const Projected& a, const Projected& b, const Projected& c) {
        const float area = Edge(a.pixel, b.pixel, c.pixel);
        // Drops triangles that face away or have no area, which would be divided by below, and
        // those with a vertex marked as too near.
        if (area <= 0.0f || std::min({a.nearness, b.nearness, c.nearness}) <= 0.0f) {
            return;
        }
        // The box is cut to the picture, so the indices below stay inside the image and the depth
        // buffer.
        const glm::ivec2 low(glm::max(glm::min(a.pixel, glm::min(b.pixel, c.pixel)), Vector2(0.0f)));
        const glm::ivec2 high(
            glm::min(glm::max(a.pixel, glm::max(b.pixel, c.pixel)), Vector2(_image.Width() - 1, _image.Height() - 1)));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vector2 point = Vector2(x, y) + 0.5f;
                Vector3 share(Edge(b.pixel, c.pixel, point), Edge(c.pixel, a.pixel, point),
                              Edge(a.pixel, b.pixel, point));
                if (share.x < 0.0f || share.y < 0.0f || share.z < 0.0f) {
                    continue;
                }
                // Weighting the shares by nearness corrects for perspective. Midway between depths
                // 1 and 4 the shares become 0.5 and 0.125, which sum to a nearness of 0.625 and,
                // divided by it, give weights of 0.8 and 0.2.
                share *= Vector3(a.nearness, b.nearness, c.nearness) / area;
                const float nearness = share.x + share.y + share.z;
                float& nearest = _nearness[y * _image.Width() + x];
                // The buffer starts at 0, infinitely far. At equal depth the later triangle wins.
                if (nearness >= nearest) {
                    nearest = nearness;
                    share /= nearness;
                    const Vector3 normal = a.normal * share.x + b.normal * share.y + c.normal * share.z;
                    _image.At(x, y) = Light(a.color * share.x + b.color * share.y + c.color * share.z,
                                            engine::Normalized(normal), _gloss);
                }
            }
        }
    }

private:
    Image _image;
    std::vector<float> _nearness;
    float _gloss;
};

float HalfHeightAtUnitDepth(const View& view) {
    return std::tan(view.fieldOfView * engine::DegToRad / 2.0f);
}

}  // namespace

View FrameMesh(const Mesh& mesh, const Vector3& euler, float aspect, float margin) {
    const Quaternion facing = engine::FromEuler(euler);
    Mesh seen;
    // Turning the mesh the opposite way lets the camera look straight along z while measuring.
    seen.Append(mesh, glm::mat4_cast(engine::Inverse(facing)));
    const Vector3 center = seen.Extent().center;

    View view;
    const Vector2 slope = Vector2(aspect, 1.0f) * HalfHeightAtUnitDepth(view) * (1.0f - margin);
    float distance = 0.0f;
    for (const Vertex& vertex : seen.vertices) {
        const Vector3 offset = vertex.position - center;
        // A vertex lies at depth distance + offset.z, which must be at least its sideways offset
        // over the slope. With a slope of 0.2, an offset of 1 and a z of -0.5 the camera has to
        // stand 5.5 away.
        distance = std::max(distance, std::max(std::abs(offset.x) / slope.x, std::abs(offset.y) / slope.y) - offset.z);
    }
    view.target = facing * center;
    view.eye = view.target + facing * engine::Axis::Back * distance;
    return view;
}

Image Photograph(const Mesh& mesh, const View& view, int width, int height) {
    const Quaternion toView = engine::Inverse(engine::LookRotation(view.target - view.eye));
    const Vector2 middle = Vector2(width, height) * (Oversampling / 2.0f);
    // The field of view is vertical, so the focal length comes from the height and serves both
    // axes, which keeps pixels square.
    const float focalLength = middle.y / HalfHeightAtUnitDepth(view);
    std::vector<Projected> points;
    for (const Vertex& vertex : mesh.vertices) {
        const Vector3 seen = toView * (vertex.position - view.eye);
        const float nearness = seen.z > NearestDepth ? 1.0f / seen.z : 0.0f;
        points.push_back({middle + Vector2(seen.x, -seen.y) * focalLength * nearness, nearness, toView * vertex.normal,
                          vertex.color});
    }
    Canvas canvas(width * Oversampling, height * Oversampling, view.gloss);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        canvas.Draw(points[mesh.indices[i]], points[mesh.indices[i + 1]], points[mesh.indices[i + 2]]);
    }
    return canvas.Drawn().Shrunk(Oversampling);
}

}  // namespace art
