/*
 * Keeps a private copy of a model, moves its nodes, and turns the result into one mesh. The world
 * matrix of each named node is taken once at construction, and `Shape` later compares those with
 * the current ones to bend skinned surfaces. `Pose` and `Attach` change the stored tree, so their
 * effects last from call to call, while `Shape` works on a copy of it. The tree is walked parent
 * first throughout.
 */
#include "art/sheets/posing.h"

#include <algorithm>

#include "engine/base/error.h"

namespace art {
namespace {

void Visit(auto& node, const Matrix4& parent, const auto& visit) {
    const Matrix4 world = parent * node.LocalMatrix();
    visit(node, world);
    for (auto& child : node.children) {
        Visit(child, world, visit);
    }
}

// Changes each node that bears the name, not just the first. The search beforehand turns a wrong
// name into an error, where the walk alone would do nothing.
void Change(Node& root, const std::string& name, const auto& change) {
    if (root.Find(name) == nullptr) {
        throw engine::Error("The model has no node \"{}\"", name);
    }
    Visit(root, Matrix4(1.0f), [&](Node& node, const Matrix4&) {
        if (node.name == name) {
            change(node);
        }
    });
}

void Bend(Mesh& mesh, const std::vector<Matrix4>& joints) {
    for (Vertex& vertex : mesh.vertices) {
        const auto& [joint, second, weight] = vertex.binding;
        // `weight` is the second joint's share: 0.25 mixes three quarters of the first matrix with
        // one quarter of the second.
        const Matrix4 blend = joints[joint] * (1.0f - weight) + joints[second] * weight;
        vertex.position = engine::MultiplyPoint(blend, vertex.position);
        vertex.normal = engine::MultiplyVector(blend, vertex.normal);
    }
}

}  // namespace

// `_model` is declared before `_bound`, so it is already filled when `WorldMatrices` walks it.
Puppet::Puppet(Model model) : _model(std::move(model)), _bound(WorldMatrices()) {}

Puppet::Matrices Puppet::WorldMatrices() const {
    Matrices matrices;
    // Of several nodes with one name, the first one met keeps its entry, because `try_emplace`
    // leaves an existing key alone.
    Visit(_model.root, Matrix4(1.0f),
          [&](const Node& node, const Matrix4& world) { matrices.try_emplace(node.name, world); });
    return matrices;
}

void Puppet::Pose(const Clip& clip, float share) {
    for (const Track& track : clip.tracks) {
        // With five keys a share of 0.6 gives 0.6 * 4 = 2.4, so key 2. A share from 0 to 1 stays
        // within the keys.
        const auto key = static_cast<size_t>(engine::RoundToInt(share * static_cast<float>(track.times.size() - 1)));
        Change(_model.root, track.node, [&](Node& node) {
            node.position = track.positions.empty() ? node.position : track.positions[key];
            node.rotation = track.rotations.empty() ? node.rotation : track.rotations[key];
        });
    }
}

void Puppet::Attach(const std::string& node, const Model& other) {
    Change(_model.root, node, [&](Node& parent) { parent.children.push_back(other.root); });
}

Vector3 Puppet::Position(const std::string& node) const {
    return Vector3(WorldMatrices().at(node)[3]);
}

Mesh Puppet::Shape(size_t level) const {
    const Matrices now = WorldMatrices();
    std::vector<Matrix4> joints;
    for (const std::string& joint : _model.joints) {
        // The inverse undoes the joint's matrix from construction and `now` applies today's, so a
        // joint that has not moved leaves its vertices where they were.
        joints.push_back(now.at(joint) * glm::inverse(_bound.at(joint)));
    }
    Node root = _model.root;
    Visit(root, Matrix4(1.0f), [&](Node& node, const Matrix4&) {
        // The visit runs before the walk goes down, so children dropped here are not visited.
        // Level 0 drops none, and level 2 up to two from the front.
        for (size_t i = 0; i < level && node.detail.size() > 1 && !node.children.empty(); ++i) {
            node.children.pop_front();
        }
        for (Surface& surface : node.surfaces) {
            if (node.skinned) {
                Bend(surface.mesh, joints);
            }
        }
    });
    return Flatten(root);
}

}  // namespace art
