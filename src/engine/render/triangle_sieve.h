#pragma once

#include <vector>

#include "engine/base/lanes.h"
#include "engine/render/mesh_data.h"

namespace engine {

/// Drops the triangles that would draw nothing: those that face away, lie outside the view or fall between the pixels.
/// A software rasteriser shades and sets up every triangle on one core before it finds that out, at many times the
/// cost.
class TriangleSieve {
public:
    /// `sampleGrid` counts the columns and rows of the viewport's samples.
    void SetView(const Matrix4& worldToClip, Vector2 sampleGrid);

    /// Keeps a reference to `mesh`. `bounds`, if given, must hold every vertex of it: a mesh whose box lies well within
    /// the view has its corners projected without asking which edges of the view each lies beyond.
    void Load(const MeshData& mesh, const Matrix4& localToWorld, const Bounds* bounds = nullptr);

    /// Adds what is left of a part of the loaded mesh to `kept`, in the world's space.
    void Sift(const MeshPart& part, bool doubleSided, MeshData& kept);

private:
    struct Projected {
        /// In samples, whose centres are at whole numbers.
        Vector2 place;
        /// One bit for each edge of the view that it lies beyond.
        uint32_t beyond;
        /// Its index among the vertices that were kept, once it is one.
        uint32_t keptIndex;
    };

    /// Whether every point of `bounds`, through `localToClip`, lies within the view by more than rounding could move
    /// it.
    static bool IsWellWithin(const Bounds& bounds, const Columns4& localToClip);
    static bool MayShow(const Projected& a, const Projected& b, const Projected& c, bool doubleSided);

    Matrix4 _worldToClip{1.0f};
    Vector2 _sampleGrid{1.0f};
    const MeshData* _mesh = nullptr;
    Matrix4 _localToWorld{1.0f};
    glm::mat3 _normalsToWorld{1.0f};
    bool _mirrored = false;
    std::vector<Projected> _projected;
    /// The vertices and the indices that a part keeps, while it is sifted.
    std::vector<uint32_t> _keptSources;
    std::vector<uint32_t> _keptIndices;
};

}  // namespace engine
