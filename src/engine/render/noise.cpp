#include "engine/render/noise.h"

#include <glm/gtc/noise.hpp>

namespace engine {
namespace {

constexpr int Size = 128;

/// About -1 to 1, with `cells` bumps across the picture. Each `pattern` is unrelated to the others.
float Bumps(Vector2 uv, float cells, float pattern = 0.0f) {
    return glm::perlin((uv + pattern * Vector2(0.37f, 0.61f)) * cells, Vector2(cells));
}

}  // namespace

Image MakeNoiseImage() {
    Image image(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Vector2 uv = Vector2(x, y) / static_cast<float>(Size);
            const float ripple = Bumps(uv, 17.0f);
            const float otherRipple = Bumps(uv, 29.0f, 1.0f);
            const float cloud = Bumps(uv, 4.0f, 2.0f) + Bumps(uv, 9.0f) * 0.5f + ripple * 0.25f + otherRipple * 0.12f;
            image.SetPixel(x, y, {0.5f + cloud * 0.4f, 0.5f + ripple * 0.5f, 0.5f + otherRipple * 0.5f});
        }
    }
    return image;
}

}  // namespace engine
