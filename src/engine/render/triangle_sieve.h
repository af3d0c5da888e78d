#pragma once

#include <vector>

#include "engine/render/mesh_data.h"

namespace engine {

/// Drops the triangles that would draw nothing: those that face away, lie outside the view or fall between the pixels.
/// A software rasteriser shades and sets up every triangle on one core before it finds that out, at many times the
/// cost.
class TriangleSieve {
public:
    /// `sampleGrid` counts the columns and rows of the viewport's samples. Keeps a reference to `mesh`.
    void Load(const MeshData& mesh, const Matrix4& localToClip, Vector2 sampleGrid);

    enum class Sides { Clockwise, Anticlockwise, Both };

    /// What is left of a part of the loaded mesh. It lasts until the next call.
    const MeshData& Sift(const MeshPart& part, Sides sides);

private:
    struct Projected {
        /// In samples, whose centres are at whole numbers.
        Vector2 place;
        /// One bit for each edge of the view that it lies beyond.
        uint32_t beyond;
        /// Its index among the vertices that were kept, once it is one.
        uint32_t keptIndex;
    };

    static bool MayShow(const Projected& a, const Projected& b, const Projected& c, Sides sides);

    const MeshData* _mesh = nullptr;
    std::vector<Projected> _projected;
    std::vector<uint32_t> _keptSources;
    MeshData _kept;
};

}  // namespace engine
