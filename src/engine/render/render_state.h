#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

class JsonReader;

enum class Blend { Opaque, Cutout, Alpha, Additive, Multiply };

/// Lower draws first. Up to `Sky` the nearest things come first, and after it the furthest.
namespace RenderQueue {
constexpr int Opaque = 2000;
constexpr int Cutout = 2450;
constexpr int Sky = 2500;
constexpr int Blended = 3000;
}  // namespace RenderQueue

/// How a surface meets what is drawn already.
struct RenderState {
    Blend blend = Blend::Opaque;
    bool doubleSided = false;
    /// Wins against a surface in the same plane, as a decal must.
    bool depthOffset = false;
    bool depthTest = true;
    bool depthWrite = true;
    bool fog = true;
    int queue = RenderQueue::Opaque;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

/// What a shader or a material says about its `RenderState`. What neither says follows from the blend.
struct RenderOptions {
    std::optional<Blend> blend;
    std::optional<bool> doubleSided;
    std::optional<bool> depthOffset;
    std::optional<bool> depthTest;
    std::optional<bool> depthWrite;
    std::optional<bool> fog;
    std::optional<int> queue;

    /// Reads the members of the same names. Any but those, the groups of properties and `others` is an `Error`.
    static RenderOptions Read(const JsonReader& json, std::initializer_list<std::string_view> others);

    /// These options where they are given, and `fallback` where not.
    RenderState Resolve(const RenderOptions& fallback = {}) const;
};

}  // namespace engine
