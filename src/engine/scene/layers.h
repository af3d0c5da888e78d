#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Layers are numbered 0 to 31 by their place in `project/layers.json`.
namespace Layers {

constexpr int Count = 32;

/// Throws `Error` for an unknown name.
int Named(std::string_view name);
/// Empty for a number that has no name.
std::string NameOf(int layer);

}  // namespace Layers

/// A set of layers. In a file: `["City", "People"]`, `"all"` or `{"except": ["UI"]}`.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Only(int layer) { return {1u << layer}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1u) != 0; }

    constexpr LayerMask operator~() const { return {~bits}; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
