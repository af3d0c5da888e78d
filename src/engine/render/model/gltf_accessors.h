#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/vector.h"
#include "engine/render/model/model_data.h"

namespace tinygltf {
class Model;
struct Mesh;
}  // namespace tinygltf

/// Checked reading of a parsed glTF file. Whatever points outside the file is an `Error`.
namespace engine::gltf {

template <class Item>
size_t CheckedIndex(const std::vector<Item>& items, int index, std::string_view what) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        throw Error("there is no {} {}", what, index);
    }
    return static_cast<size_t>(index);
}

template <class Item>
const Item& At(const std::vector<Item>& items, int index, std::string_view what) {
    return items[CheckedIndex(items, index, what)];
}

/// None for the -1 that stands for an absent member.
template <class Item>
std::optional<size_t> OptionalIndex(const std::vector<Item>& items, int index, std::string_view what) {
    return index == -1 ? std::nullopt : std::optional(CheckedIndex(items, index, what));
}

/// Turns a position or a direction from glTF's right-handed space into ours.
inline Vector3 Mirrored(const Vector3& vector) {
    return {-vector.x, vector.y, vector.z};
}

/// Reads the lists of one file, and bounds their sum, since many meshes may name the same bytes.
class Accessors {
public:
    explicit Accessors(const tinygltf::Model& file) : _file(file) {}

    /// How many elements it has read, which the model's bound counts.
    size_t ElementsRead() const { return _elementsRead; }

    std::string_view ViewBytes(int view) const;

    /// Elements of up to four numbers; those that the file lacks are taken from `rest`.
    std::vector<Vector4> Vectors(int accessor, const Vector4& rest = Vector4(0.0f));
    std::vector<Matrix4> Matrices(int accessor);
    std::vector<uint32_t> Indices(int accessor);

private:
    friend std::vector<ModelData::Shape> ReadShapes(const tinygltf::Model& file, Accessors& accessors);

    struct Layout;
    Layout Open(int accessor, int maxComponents);

    const tinygltf::Model& _file;
    size_t _elementsRead = 0;
};

ModelData::Shape ReadShape(const tinygltf::Model& file, const tinygltf::Mesh& mesh, Accessors& accessors);
/// The shapes of all the file's meshes, in order, with their elements counted in `accessors`. A file of many meshes
/// has them read on several threads; what it reports, and when it fails, is what reading them one by one reports.
std::vector<ModelData::Shape> ReadShapes(const tinygltf::Model& file, Accessors& accessors);

}  // namespace engine::gltf
