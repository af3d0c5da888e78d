/*
 * Turns the accessors of a parsed glTF file into mesh data in the engine's mirrored space. An
 * accessor first goes through `Open`, which checks its range and adds its elements to a running
 * total; `Layout::ForEachNumber` then converts its numbers. Primitives are read one at a time and
 * joined as parts of their mesh's shape. With many meshes the work is shared between threads that
 * each count on their own, and the totals are then added up in file order, so that the bound acts
 * as it would on one thread.
 */
#include "engine/render/model/gltf_accessors.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <future>
#include <limits>
#include <numeric>
#include <optional>

#include <tiny_gltf.h>

namespace engine::gltf {
namespace {

// Counts elements over all accessors opened through one `Accessors`, and an accessor opened twice
// counts twice.
constexpr size_t MaxElements = 16'000'000;
/// Fewer are read on the calling thread alone: a person's few meshes take less than starting a thread.
constexpr size_t LeastMeshesToShare = 32;
/// Threads beside the calling one. A model of some 600 meshes takes 26 ms on one alone.
constexpr size_t MostHelpers = 3;

template <class Number>
double Load(const char* bytes, bool normalized) {
    Number number;
    // Copied rather than read through a pointer, since nothing here ensures that the bytes are
    // aligned for `Number`.
    std::memcpy(&number, bytes, sizeof number);
    // Signed types reach one step further below zero than above: an int8 of -128 gives -1.008,
    // which is raised to -1. An unsigned byte of 51 gives 0.2.
    return normalized ? std::max(number / static_cast<double>(std::numeric_limits<Number>::max()), -1.0) : number;
}

/// Calls `read` with a number of the accessor's component type, as the type that stands for it.
template <class Read>
decltype(auto) WithComponentType(int componentType, Read read) {
    // Only the type of the argument matters, its value is always zero. `read` must return the same
    // type in every case, because the return type is deduced from all of them.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return read(int8_t{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return read(uint8_t{});
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return read(int16_t{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return read(uint16_t{});
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return read(uint32_t{});
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return read(float{});
        default:
            throw Error("an accessor has an unknown component type");
    }
}

// Drops the two lightest joints and shares their weight out in proportion: weights of 0.5, 0.3,
// 0.2 and 0 keep the first two, with a first weight of 0.5 / 0.8 = 0.625.
VertexSkin HeaviestTwo(const Vector4& joints, const Vector4& weights) {
    // Heaviest first, the earlier of equal weights first: sorted by insertion, since the library's stable sort takes a
    // buffer from the heap for every vertex.
    std::array order{0, 1, 2, 3};
    for (size_t sorted = 1; sorted < order.size(); ++sorted) {
        for (size_t place = sorted; place > 0 && weights[order[place]] > weights[order[place - 1]]; --place) {
            std::swap(order[place], order[place - 1]);
        }
    }
    // Clamped before the cast, since converting a float that the integer type cannot hold is
    // undefined.
    const auto joint = [&](int place) { return static_cast<uint16_t>(Clamp(joints[order[place]], 0.0f, 65535.0f)); };
    const float first = weights[order[0]];
    const float second = weights[order[1]];
    // Both places name the same joint here, so the unused one still holds an index from the file.
    // Weights that are all zero end here too, bound fully to the first joint listed, which avoids
    // a division by zero.
    if (second <= 0.0f) {
        return {{joint(0), joint(0)}, 1.0f};
    }
    return {{joint(0), joint(1)}, first / (first + second)};
}

// Gives each corner a vertex of its own, so that the mean normal of a vertex is that of its single
// triangle. A quad of 4 vertices and 6 indices becomes 6 vertices with the indices 0 to 5. The
// indices must have been checked before.
MeshData ShadedFlat(const MeshData& source) {
    MeshData flat;
    for (const uint32_t index : source.indices) {
        flat.indices.push_back(static_cast<uint32_t>(flat.vertices.size()));
        flat.vertices.push_back(source.vertices[index]);
        if (!source.skin.empty()) {
            flat.skin.push_back(source.skin[index]);
        }
    }
    flat.RecalculateNormals();
    return flat;
}

void ReadVertices(const tinygltf::Primitive& primitive, Accessors& accessors, MeshData& data) {
    const auto attribute = [&](const char* name, const Vector4& rest = Vector4(0.0f)) {
        const auto found = primitive.attributes.find(name);
        // A missing attribute gives an empty list, so the loops below do nothing and the vertices
        // keep their defaults.
        if (found == primitive.attributes.end()) {
            return std::vector<Vector4>();
        }
        std::vector<Vector4> values = accessors.Vectors(found->second, rest);
        // Positions are read while `data.vertices` is still empty and so set the count that every
        // later attribute must match. The loops below write by position in the list and rely on
        // this.
        if (!data.vertices.empty() && values.size() != data.vertices.size()) {
            throw Error("{} has not one value for each position", name);
        }
        return values;
    };

    const std::vector<Vector4> positions = attribute("POSITION");
    data.vertices.reserve(positions.size());
    for (const Vector4& position : positions) {
        data.vertices.push_back({.position = Mirrored(position)});
    }
    if (data.vertices.empty()) {
        throw Error("a primitive has no positions");
    }
    for (size_t i = 0; const Vector4& normal : attribute("NORMAL")) {
        data.vertices[i++].normal = Mirrored(normal);
    }
    for (size_t i = 0; const Vector4& uv : attribute("TEXCOORD_0")) {
        // Counts v from the opposite edge of the picture: 0 becomes 1 and 0.25 becomes 0.75.
        data.vertices[i++].uv = {uv.x, 1.0f - uv.y};
    }
    // The ones fill in alpha for colors that have only three numbers, which makes them opaque.
    for (size_t i = 0; const Vector4& color : attribute("COLOR_0", Vector4(1.0f))) {
        data.vertices[i++].color = Color32::From({color.r, color.g, color.b, color.a});
    }
    const std::vector<Vector4> joints = attribute("JOINTS_0");
    const std::vector<Vector4> weights = attribute("WEIGHTS_0");
    // With only one of the two lists present the smaller size is 0, and the mesh stays without a
    // skin.
    for (size_t i = 0; i < std::min(joints.size(), weights.size()); ++i) {
        data.skin.push_back(HeaviestTwo(joints[i], weights[i]));
    }
}

MeshData ReadPrimitive(const tinygltf::Primitive& primitive, Accessors& accessors) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        throw Error("a primitive is not a list of triangles");
    }
    MeshData data;
    ReadVertices(primitive, accessors, data);
    if (primitive.indices >= 0) {
        data.indices = accessors.Indices(primitive.indices);
    } else {
        data.indices.resize(data.vertices.size());
        std::iota(data.indices.begin(), data.indices.end(), 0u);
    }
    // Must come before the steps below: the loop takes indices in threes and `ShadedFlat` looks up
    // vertices with them, and neither checks them.
    data.Validate();
    // Negating x turned the triangles inside out. Making (0, 1, 2) into (0, 2, 1) lets `Cross(b -
    // a, c - a)` point out of the front again. `ShadedFlat` has to run after this, since its
    // normals follow the order of the corners.
    for (size_t first = 0; first < data.indices.size(); first += 3) {
        std::swap(data.indices[first + 1], data.indices[first + 2]);
    }
    if (!primitive.attributes.contains("NORMAL")) {
        return ShadedFlat(data);
    }
    return data;
}

void AppendPart(MeshData& whole, MeshData&& part) {
    // The first primitive is moved in whole, and its indices need no shift because its vertices
    // begin at 0.
    if (whole.vertices.empty() && whole.indices.empty() && whole.skin.empty()) {
        whole.parts.push_back({0, static_cast<uint32_t>(part.indices.size())});
        whole.vertices = std::move(part.vertices);
        whole.skin = std::move(part.skin);
        whole.indices = std::move(part.indices);
        return;
    }
    // Indices of a part count from its own first vertex, so they move up by the vertices already
    // there: after 24 vertices, index 2 becomes 26. `MaxElements` keeps these sums well within 32
    // bits.
    const auto firstVertex = static_cast<uint32_t>(whole.vertices.size());
    whole.parts.push_back({static_cast<uint32_t>(whole.indices.size()), static_cast<uint32_t>(part.indices.size())});
    whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
    whole.skin.insert(whole.skin.end(), part.skin.begin(), part.skin.end());
    for (const uint32_t index : part.indices) {
        whole.indices.push_back(firstVertex + index);
    }
}

}  // namespace

// A checked run of numbers inside one of the file's buffers. It owns nothing, so it must not
// outlive the parsed file. `stride` is the distance in bytes between the starts of two elements.
struct Accessors::Layout {
    const char* bytes;
    size_t count;
    size_t stride;
    int components;
    int componentType;
    bool normalized;

    /// Calls `use(element, component, number)` for every number, in order.
    template <class Use>
    void ForEachNumber(Use use) const {
        // The type is chosen once, outside the loops, rather than for each number. A double holds
        // each of the possible types exactly, uint32 included.
        WithComponentType(componentType, [&]<class Number>(Number) {
            for (size_t element = 0; element < count; ++element) {
                const char* numbers = bytes + element * stride;
                for (int component = 0; component < components; ++component) {
                    const double number = Load<Number>(numbers + component * sizeof(Number), normalized);
                    // Whole numbers, and fractions of them, are always finite.
                    if (std::is_floating_point_v<Number> && !std::isfinite(number)) {
                        throw Error("an accessor holds a number that is not finite");
                    }
                    use(element, component, number);
                }
            }
        });
    }
};

std::string_view Accessors::ViewBytes(int view) const {
    const tinygltf::BufferView& range = At(_file.bufferViews, view, "buffer view");
    const std::vector<unsigned char>& buffer = At(_file.buffers, range.buffer, "buffer").data;
    // Subtracting from the size, once the offset is known to fit, avoids a sum that could wrap.
    // For a buffer of 100 bytes, offset 90 and length 20 fail because only 10 are left.
    if (range.byteOffset > buffer.size() || range.byteLength > buffer.size() - range.byteOffset) {
        throw Error("buffer view {} lies outside its buffer", view);
    }
    return {reinterpret_cast<const char*>(buffer.data()) + range.byteOffset, range.byteLength};
}

Accessors::Layout Accessors::Open(int accessor, int maxComponents) {
    const tinygltf::Accessor& source = At(_file.accessors, accessor, "accessor");
    const std::string_view bytes = ViewBytes(source.bufferView);
    const auto componentBytes =
        WithComponentType(source.componentType, []<class Number>(Number) { return sizeof(Number); });
    const int components = tinygltf::GetNumComponentsInType(source.type);
    // tinygltf gives -1 components for a type that it does not know, which the first test catches.
    if (components < 1 || components > maxComponents || source.sparse.isSparse) {
        throw Error("accessor {} is of the wrong kind", accessor);
    }
    // `_elementsRead` never passes `MaxElements`, so the subtraction cannot wrap. The count is
    // also checked before any list of that size is allocated.
    if (source.count > MaxElements - _elementsRead) {
        throw Error("the model is too large");
    }
    _elementsRead += source.count;

    const size_t elementBytes = componentBytes * components;
    // A stride of 0 in the file means tightly packed, so the element's own size takes its place.
    const size_t stride = std::max(_file.bufferViews[source.bufferView].byteStride, elementBytes);
    // The tests depend on their order: a count of 0 would wrap in `count - 1`, and the offset must
    // fit before it is subtracted. The last element needs only its own bytes: 3 elements of 12
    // bytes at a stride of 32 take 76, not 96.
    if (source.count == 0 || source.byteOffset > bytes.size() ||
        (source.count - 1) * stride + elementBytes > bytes.size() - source.byteOffset) {
        throw Error("accessor {} lies outside its buffer view", accessor);
    }
    return {
        bytes.data() + source.byteOffset, source.count, stride, components, source.componentType, source.normalized};
}

std::vector<Vector4> Accessors::Vectors(int accessor, const Vector4& rest) {
    const Layout layout = Open(accessor, 4);
    std::vector<Vector4> vectors(layout.count, rest);
    layout.ForEachNumber([&](size_t element, int component, double number) {
        vectors[element][component] = static_cast<float>(number);
    });
    return vectors;
}

std::vector<Matrix4> Accessors::Matrices(int accessor) {
    const Layout layout = Open(accessor, 16);
    std::vector<Matrix4> matrices(layout.count);
    layout.ForEachNumber([&](size_t element, int component, double number) {
        // Numbers come column by column, as glm stores them: component 13 goes to column 3, row 1,
        // the y of the translation.
        matrices[element][component / 4][component % 4] = static_cast<float>(number);
    });
    return matrices;
}

std::vector<uint32_t> Accessors::Indices(int accessor) {
    const Layout layout = Open(accessor, 1);
    std::vector<uint32_t> indices(layout.count);
    layout.ForEachNumber([&](size_t element, int, double number) {
        // Clamped because a component may be signed or a float: -1 becomes 0, where a plain cast
        // would be undefined.
        indices[element] = static_cast<uint32_t>(Clamp<double>(number, 0.0, UINT32_MAX));
    });
    return indices;
}

ModelData::Shape ReadShape(const tinygltf::Model& file, const tinygltf::Mesh& mesh, Accessors& accessors) {
    ModelData::Shape shape{.name = mesh.name};
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        AppendPart(shape.data, ReadPrimitive(primitive, accessors));
        // One surface is added for each part, so both lists share their index. A primitive without
        // a material adds an empty one.
        shape.surfaces.push_back(OptionalIndex(file.materials, primitive.material, "material"));
    }
    shape.data.vertices.shrink_to_fit();
    shape.data.indices.shrink_to_fit();
    // Each primitive passed on its own, but the joined lists may still disagree, as when only some
    // primitives have a skin.
    shape.data.Validate();
    return shape;
}

std::vector<ModelData::Shape> ReadShapes(const tinygltf::Model& file, Accessors& accessors) {
    const std::vector<tinygltf::Mesh>& meshes = file.meshes;
    std::vector<ModelData::Shape> shapes;
    shapes.reserve(meshes.size());
    if (meshes.size() < LeastMeshesToShare) {
        for (const tinygltf::Mesh& mesh : meshes) {
            shapes.push_back(ReadShape(file, mesh, accessors));
        }
        return shapes;
    }

    // Each mesh is read with a count of its own; it stands for reading it in its place if it failed on nothing and
    // keeps the sum within the bound, since the bound is then met at each step. The rest are read again in order.
    struct Read {
        std::optional<ModelData::Shape> shape;
        size_t elements = 0;
    };
    std::vector<Read> reads(meshes.size());
    std::atomic<size_t> next = 0;
    const auto readSome = [&] {
        // The atomic step gives each index to exactly one thread, so no two threads write the same
        // element of `reads`, and no lock is needed.
        for (size_t index = next++; index < meshes.size(); index = next++) {
            Accessors own(file);
            try {
                reads[index].shape = ReadShape(file, meshes[index], own);
                reads[index].elements = own.ElementsRead();
            } catch (const std::exception&) {
                // Read again in order, which reports it.
            }
        }
    };
    // Declared after `reads` and `next`, so it is destroyed before them: should starting a thread
    // throw, the futures wait for the running ones while what they refer to still exists.
    std::vector<std::future<void>> helpers;
    for (size_t helper = 0; helper < MostHelpers; ++helper) {
        // Without `async` as its policy, the library could put the work off until `get`.
        helpers.push_back(std::async(std::launch::async, readSome));
    }
    readSome();
    for (std::future<void>& helper : helpers) {
        helper.get();
    }

    for (size_t index = 0; index < meshes.size(); ++index) {
        Read& read = reads[index];
        // With 15 million counted, a mesh of 2 million is not taken over but read again with the
        // shared count, and so fails at the very accessor that passes the bound. Of several
        // damaged meshes, the first in the file is the one reported.
        if (read.shape && read.elements <= MaxElements - accessors.ElementsRead()) {
            accessors._elementsRead += read.elements;
            shapes.push_back(std::move(*read.shape));
        } else {
            shapes.push_back(ReadShape(file, meshes[index], accessors));
        }
    }
    return shapes;
}

}  // namespace engine::gltf
