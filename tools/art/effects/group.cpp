/*
 * Paints the effect textures from formulas and writes them as PNG files. A painter maps a point of
 * a square to a colour; `Paint` runs it over an image, and `Fade` turns a distance or depth into
 * alpha. `Star` and `Cluster` draw their random numbers once, when built, so `Depth` then gives
 * the same answer for the same point. They share one random source with `MuzzleFlash`, so the
 * order in which they are built decides what each looks like.
 */
#include "art/driver/group.h"

#include <cmath>

#include "art/kit/image.h"
#include "art/kit/palette.h"
#include "engine/base/random.h"

namespace art {
namespace {

using engine::Colors::Black;
using engine::Colors::White;

/// The colour at a point of a square that runs from -1 to 1.
using Painter = std::function<Color(Vector2)>;

/// 1 up to `inner`, easing to 0 at `outer`.
float Fade(float distance, float inner, float outer) {
    return engine::SmoothStep(1.0f, 0.0f, engine::InverseLerp(inner, outer, distance));
}

Image Paint(int size, const Painter& painter) {
    Image image(size, size);
    image.Generate([&](Vector2 place) { return painter(place * 2.0f - 1.0f); });
    return image;
}

/// A radius for each direction that zigzags between points of random length.
class Star {
public:
    Star(engine::RandomSource& random, int points, float valley, float shortest) {
        for (int i = 0; i < points; ++i) {
            // Tips have even indices and valleys odd ones, so there are twice as many radii as
            // points. A tip of at most 0.97 stays inside the square.
            _radii.push_back(random.Range(shortest, 0.97f));
            _radii.push_back(valley * random.Range(0.85f, 1.15f));
        }
    }

    /// 0 in the middle and 1 on the edge.
    float Depth(Vector2 point) const {
        // The added 1 keeps the value positive, so that the cast below rounds down. With 10 radii
        // it runs from 5 to 15 and the modulo wraps it: straight along x gives 10, which is radius
        // 0, and a quarter turn on gives 12.5, halfway between radii 2 and 3.
        const float around =
            (std::atan2(point.y, point.x) / (2.0f * engine::Pi) + 1.0f) * static_cast<float>(_radii.size());
        const auto index = static_cast<size_t>(around);
        // Blending the inverses keeps the edges straight.
        return engine::Magnitude(point) * engine::Lerp(1.0f / _radii[index % _radii.size()],
                                                       1.0f / _radii[(index + 1) % _radii.size()],
                                                       around - std::floor(around));
    }

private:
    std::vector<float> _radii;
};

/// Overlapping discs, smaller away from the middle.
class Cluster {
public:
    Cluster(engine::RandomSource& random, int count, float innerRadius, float outerRadius) {
        _discs.emplace_back(0.0f, 0.0f, innerRadius);
        for (int i = 0; i < count; ++i) {
            // Each disc keeps to its own sector: with 9 discs a sector is 40 degrees wide, and the
            // random part covers the first 32.
            const float angle =
                (static_cast<float>(i) + random.Range(0.0f, 0.8f)) * 2.0f * engine::Pi / static_cast<float>(count);
            // One number sets both distance and size, so that far discs are small. For radii 0.6
            // and 0.3, an `out` of 1 puts the centre at 0.65 with radius 0.3, and the disc ends at
            // 0.95, within the square.
            const float out = random.Range(0.3f, 1.0f);
            const float radius = engine::Lerp(innerRadius * 0.8f, outerRadius, out);
            _discs.emplace_back(Vector2(std::cos(angle), std::sin(angle)) * out * (0.95f - outerRadius), radius);
        }
    }

    /// Below 1 inside a disc.
    float Depth(Vector2 point) const {
        float depth = engine::Infinity;
        for (const Vector3& disc : _discs) {
            depth = std::min(depth, engine::Distance(point, Vector2(disc)) / disc.z);
        }
        return depth;
    }

private:
    std::vector<Vector3> _discs;
};

Color Flame(float depth) {
    const Color hot = engine::Lerp(White, Rgb(0xFFD25A), depth * 2.2f - 0.3f);
    // The blend to orange passes 0 at depth 0.5 and reaches 1 at depth 1, where the alpha is 0.
    return engine::Lerp(hot, Rgb(0xFF6A18), depth * 2.0f - 1.0f).WithAlpha(Fade(depth, 0.6f, 1.0f));
}

/// Four frames, two by two.
Image MuzzleFlash(engine::RandomSource& random) {
    constexpr int FrameSize = 128;
    Image sheet(FrameSize * 2, FrameSize * 2, Rgb(0xFF6A18).WithAlpha(0.0f));
    for (int frame = 0; frame < 4; ++frame) {
        const Star star(random, 5 + frame, 0.36f, 0.62f);
        sheet.BlendImage(Paint(FrameSize, [&](Vector2 point) { return Flame(star.Depth(point)); }),
                         frame % 2 * FrameSize, frame / 2 * FrameSize);
    }
    return sheet;
}

/// Opaque black round a clear lens, which darkens towards its rim.
Color ScopeMask(Vector2 point) {
    constexpr float LensRadius = 0.94f;
    const float radius = engine::Magnitude(point);
    // Halfway from 0.62 to the rim, at 0.78, the cube makes this 0.6 * 0.125 = 0.075; at the rim
    // it is 0.6.
    const float vignette = 0.6f * std::pow(engine::InverseLerp(0.62f, LensRadius, radius), 3.0f);
    return Black.WithAlpha(engine::Lerp(1.0f, vignette, Fade(radius, LensRadius - 0.004f, LensRadius + 0.002f)));
}

/// Hairlines that thicken into posts towards the rim. The sight draws its own marks on them.
Color Reticle(Vector2 point) {
    constexpr float Edge = 0.002f;
    // The lesser coordinate is the distance from the nearer axis and the greater one the distance
    // along it, so one formula draws all four arms.
    const float across = std::min(std::abs(point.x), std::abs(point.y));
    const float along = std::max(std::abs(point.x), std::abs(point.y));
    const float halfWidth = engine::Lerp(0.0014f, 0.009f, engine::InverseLerp(0.56f, 0.6f, along));
    return White.WithAlpha(Fade(across, halfWidth, halfWidth + Edge));
}

const Group Effects("effects", [](Job& job) {
    engine::RandomSource random(job.Seed("effects"));
    const auto write = [&](const std::string& name, const Image& image) {
        job.Write("textures/effects/" + name + ".png", EncodePng(image));
    };
    const auto white = [](int size, const std::function<float(Vector2)>& alphaAt) {
        return Paint(size, [&](Vector2 point) { return White.WithAlpha(alphaAt(point)); });
    };
    const Cluster puff(random, 9, 0.6f, 0.3f);
    const Cluster splat(random, 16, 0.36f, 0.045f);
    const Star spark(random, 4, 0.2f, 0.9f);
    const Star chip(random, 3, 0.6f, 0.7f);
    write("Dot", white(64, [](Vector2 point) { return Fade(engine::Magnitude(point), 0.0f, 1.0f); }));
    write("Ring",
          white(128, [](Vector2 point) { return Fade(std::abs(engine::Magnitude(point) - 0.8f), 0.02f, 0.18f); }));
    write("Trail", white(32, [](Vector2 point) { return Fade(std::abs(point.y), 0.1f, 1.0f); }));
    write("Spark", white(64, [&](Vector2 point) { return Fade(spark.Depth(point), 0.3f, 1.0f); }));
    write("Chip", white(32, [&](Vector2 point) { return Fade(chip.Depth(point), 0.9f, 1.0f); }));
    write("Splat", white(128, [&](Vector2 point) { return Fade(splat.Depth(point), 0.9f, 1.0f); }));
    write("Smoke", Paint(128, [&](Vector2 point) {
              const float depth = puff.Depth(point);
              return Shade(White, 0.94f - 0.12f * point.y - 0.08f * depth).WithAlpha(Fade(depth, 0.45f, 1.0f));
          }));
    // Taking the distance from the middle into account keeps outlying discs from having white-hot
    // centres of their own.
    write("Fire",
          Paint(128, [&](Vector2 point) { return Flame(std::max(puff.Depth(point), engine::Magnitude(point))); }));
    write("MuzzleFlash", MuzzleFlash(random));
    write("ScopeMask", Paint(768, ScopeMask));
    write("Reticle", Paint(768, Reticle));
});

}  // namespace
}  // namespace art
