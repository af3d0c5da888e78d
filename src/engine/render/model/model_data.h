#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/rotation.h"
#include "engine/render/mesh_data.h"
#include "engine/render/model_animation.h"
#include "engine/render/sampling.h"

namespace engine {

/// A model file as plain data in engine coordinates. Every index in it is valid, and its nodes form trees.
struct ModelData {
    struct Picture {
        /// None when `asset` names a shared texture instead.
        std::optional<Image> image;
        std::string asset;
        Sampling sampling;
    };

    struct Surface {
        std::string name;
        /// As in a material file, or {"asset": name}.
        Json definition;
        std::optional<size_t> picture;
    };

    struct Shape {
        std::string name;
        MeshData data;
        /// One to a part; none for the default material.
        std::vector<std::optional<size_t>> surfaces;
    };

    struct Skin {
        std::vector<size_t> joints;
        /// One to a joint: from the mesh's space into the joint's.
        std::vector<Matrix4> bindPoses;
    };

    struct Node {
        std::string name;
        Vector3 position{0.0f};
        Quaternion rotation = NoRotation;
        Vector3 scale{1.0f};
        std::optional<size_t> shape;
        std::optional<size_t> skin;
        std::vector<size_t> children;
        /// Always an object.
        Json extras;
    };

    std::vector<Picture> pictures;
    std::vector<Surface> surfaces;
    std::vector<Shape> shapes;
    std::vector<Skin> skins;
    std::vector<Node> nodes;
    std::vector<size_t> roots;
    std::vector<ModelAnimation> animations;
};

/// Reads a binary glTF file, as docs/formats/models.md describes it. It opens no other file. One that is damaged,
/// oversized or inconsistent is an `Error` that names `file`. `picturesRead`, if given, is told the pictures as soon
/// as they are known, before the shapes are read.
ModelData ReadGltf(std::string_view bytes, std::string_view file,
                   const std::function<void(const std::vector<ModelData::Picture>&)>& picturesRead = {});

}  // namespace engine
