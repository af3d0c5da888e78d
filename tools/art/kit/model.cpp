/*
 * Builds a tree of nodes with drawable surfaces, searches it, and bakes it into a single mesh.
 * Each Add returns the new child and Draw returns its own node, so calls can be chained to build
 * downwards.
 */
#include "art/kit/model.h"

#include <algorithm>

namespace art {

Node& Node::Add(std::string childName, const Vector3& childPosition) {
    Node& child = children.emplace_back();
    child.name = std::move(childName);
    child.position = childPosition;
    return child;
}

Node& Node::Add(std::string childName, Mesh mesh, Material material) {
    return Add(std::move(childName)).Draw(std::move(mesh), std::move(material));
}

Node& Node::Draw(Mesh mesh, Material material) {
    const auto same =
        std::ranges::find_if(surfaces, [&](const Surface& surface) { return surface.material.name == material.name; });
    if (same != surfaces.end()) {
        // The material already there wins: apart from its name, the new one is ignored.
        same->mesh.Append(mesh);
    } else if (!mesh.Empty()) {
        surfaces.push_back({std::move(mesh), std::move(material)});
    }
    return *this;
}

const Node* Node::Find(std::string_view wanted) const {
    for (const Node& child : children) {
        // Goes depth first, so a match deep under the first child comes before a second child of
        // that name.
        if (const Node* found = child.name == wanted ? &child : child.Find(wanted)) {
            return found;
        }
    }
    return nullptr;
}

Matrix4 Node::LocalMatrix() const {
    return engine::ComposeMatrix(position, rotation, scale);
}

Mesh Flatten(const Node& node) {
    Mesh all;
    if (!node.active || node.hidden) {
        return all;
    }
    for (const Surface& surface : node.surfaces) {
        Mesh tinted = surface.mesh;
        // The result has no materials, so their colour is multiplied into a copy of the vertices.
        tinted.Recolor([&](const Vertex& vertex) { return vertex.color * surface.material.color; });
        all.Append(tinted, node.LocalMatrix());
    }
    for (const Node& child : node.children) {
        all.Append(Flatten(child), node.LocalMatrix());
        // With several detail levels, only the first child is drawn.
        if (node.detail.size() > 1) {
            break;
        }
    }
    return all;
}

}  // namespace art
