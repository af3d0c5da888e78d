#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/kit/mesh.h"

namespace art {

/// How a surface is drawn. Within a model, materials of one name are one material.
struct Material {
    std::string name = "Plain";
    Color color = engine::Colors::White;
    std::string texture = {};  ///< A shared texture's name: "facades/brick" is textures/facades/brick.png.
    bool unlit = false;
    std::string extras = {};  ///< JSON text: members of a material file, or {"asset": name}.
};

/// The triangles of one draw.
struct Surface {
    Mesh mesh;
    Material material;
};

/// An object of a model. What its members mean to the engine is in docs/formats/models.md.
struct Node {
    std::string name;
    Vector3 position{0.0f};
    Quaternion rotation = engine::NoRotation;
    Vector3 scale{1.0f};
    std::vector<Surface> surfaces;
    bool skinned = false;  ///< Its vertices are bound to the model's joints, and given in the model's space.
    /// A child of the model's root, unposed and childless, whose mesh the engine puts on the root object itself.
    bool isRoot = false;

    std::string tag;
    std::string layer;
    bool active = true;
    bool hidden = false;
    bool shadow = false;
    std::vector<float> detail;
    std::string components;  ///< JSON text, as in a template.

    std::list<Node> children;  ///< A list, so that references to nodes outlast later additions.

    Node& Add(std::string childName, const Vector3& childPosition = Vector3(0.0f));
    Node& Add(std::string childName, Mesh mesh, Material material = {});

    /// Adds a surface, or grows the one whose material has that name. An empty mesh adds nothing.
    Node& Draw(Mesh mesh, Material material = {});

    /// The first node of that name below this one, or none.
    const Node* Find(std::string_view wanted) const;

    Matrix4 LocalMatrix() const;
};

/// The keys of one node in a clip. Each list of values is empty or as long as `times`.
struct Track {
    std::string node;
    std::vector<float> times;
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> scales;
};

struct Clip {
    std::string name;
    std::vector<Track> tracks;
    std::string extras;  ///< JSON text.
};

/// What one model file holds. The root stands for the file: only its children are written.
struct Model {
    Node root;
    std::vector<std::string> joints;  ///< The nodes that `Binding` counts through; they are bound as they stand.
    std::vector<Clip> clips;
};

/// All that is drawn of a node and below it, in the space of its parent, at the finest detail level.
Mesh Flatten(const Node& node);

}  // namespace art
