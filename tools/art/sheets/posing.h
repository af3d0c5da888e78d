#pragma once

#include <map>
#include <string>

#include "art/kit/model.h"

namespace art {

/// A copy of a model, moved as the game would move it, for looking at without the game.
class Puppet {
public:
    explicit Puppet(Model model);

    /// Takes the pose of the clip's key nearest to a share of its length.
    void Pose(const Clip& clip, float share);

    /// Hangs another model below a node, which must exist.
    void Attach(const std::string& node, const Model& other);

    /// Where a node is now, in the model's space.
    Vector3 Position(const std::string& node) const;

    /// Everything that is drawn at a detail level.
    Mesh Shape(size_t level = 0) const;

private:
    using Matrices = std::map<std::string, Matrix4>;

    Model _model;
    Matrices _bound;

    Matrices WorldMatrices() const;
};

}  // namespace art
