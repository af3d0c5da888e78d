/*
 * Encodes a model as binary glTF, mirrored along x, with the triangles wound the other way to
 * match. `GltfWriter` builds everything in its constructor. Nodes come first, with their meshes
 * and materials, because the skin and the clips look nodes up by name. Accessors meanwhile gather
 * their bytes in shared views, which `PlaceViews` joins into the one buffer once their sizes are
 * final. `Streams` prepares the vertices of each surface on the way.
 */
#include "art/kit/gltf_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <unordered_map>

#include <tiny_gltf.h>

#include "art/kit/image.h"
#include "engine/base/error.h"
#include "engine/base/json.h"

namespace art {
namespace {

using Bytes4 = std::array<uint8_t, 4>;

Vector3 Mirror(const Vector3& vector) {
    return {-vector.x, vector.y, vector.z};
}

/// In glTF's order: x, y, z, w.
engine::Vector4 Mirror(const Quaternion& rotation) {
    // A mirror along x keeps turns about x and reverses those about y and z: a quarter turn about
    // y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

Matrix4 Mirror(const Matrix4& matrix) {
    Matrix4 flip(1.0f);
    flip[0][0] = -1.0f;
    // Flipping on both sides makes the result take a mirrored point to the mirror of where
    // `matrix` takes the point itself. A translation by (1, 2, 3) becomes one by (-1, 2, 3), and a
    // scale along the axes stays as it is.
    return flip * matrix * flip;
}

/// The number with the fewest digits that the reader takes for the same float, so that the file is no longer than it
/// needs to be: 0.1f is written as 0.1, not as 0.10000000149011612.
double Shortest(float value) {
    const double shortest = std::strtod(fmt::format("{}", value).c_str(), nullptr);
    // NaN equals nothing, and `strtod` follows the C locale, so under a decimal comma it reads
    // "0.1" as 0. In both cases the float itself is returned, merely widened.
    return static_cast<float>(shortest) == value ? shortest : value;
}

std::vector<double> Shortest(std::initializer_list<float> values) {
    std::vector<double> numbers;
    for (const float value : values) {
        numbers.push_back(Shortest(value));
    }
    return numbers;
}

/// Whether the vector is made of exactly these, zeros without a sign: what the reader takes for a value left out.
bool IsExactly(std::initializer_list<float> values, std::initializer_list<float> wanted) {
    // `==` would take -0.0f for 0.0f; comparing the bits tells them apart, so -0.0f counts as a
    // value to be written.
    return std::ranges::equal(
        values, wanted, [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); });
}

template <typename T>
auto MirrorAll(const std::vector<T>& values) {
    // The call inside `decltype` is not evaluated, so an empty list is fine. It gives an empty
    // list back, for which `AddTrack` adds no channel.
    std::vector<decltype(Mirror(values[0]))> mirrored;
    for (const T& value : values) {
        mirrored.push_back(Mirror(value));
    }
    return mirrored;
}

tinygltf::Value ToValue(const engine::Json& json) {
    if (json.IsObject()) {
        tinygltf::Value::Object members;
        for (const auto& [key, member] : json.AsObject()) {
            members[key] = ToValue(member);
        }
        return tinygltf::Value(std::move(members));
    }
    if (json.IsArray()) {
        tinygltf::Value::Array items;
        for (const engine::Json& item : json.AsArray()) {
            items.push_back(ToValue(item));
        }
        return tinygltf::Value(std::move(items));
    }
    if (json.IsString()) {
        return tinygltf::Value(json.AsString());
    }
    if (json.IsBool()) {
        return tinygltf::Value(json.AsBool());
    }
    // Whole numbers are asked for first, so that they are stored as integers; the last line takes
    // the other numbers and turns null into an empty value.
    if (json.IsInteger()) {
        return tinygltf::Value(static_cast<int>(json.AsInteger()));
    }
    return json.IsNumber() ? tinygltf::Value(json.AsNumber()) : tinygltf::Value();
}

/// No text gives no value.
tinygltf::Value ParseValue(const std::string& text) {
    return text.empty() ? tinygltf::Value() : ToValue(engine::Json::Parse(text));
}

tinygltf::Value NodeExtras(const Node& node) {
    tinygltf::Value::Object extras;
    const auto put = [&](bool wanted, const char* key, const engine::Json& value) {
        if (wanted) {
            extras[key] = ToValue(value);
        }
    };
    put(node.isRoot, "root", true);
    put(!node.tag.empty(), "tag", node.tag);
    put(!node.layer.empty(), "layer", node.layer);
    put(!node.active, "active", false);
    put(node.hidden, "hidden", true);
    put(node.shadow, "shadow", true);
    put(!node.detail.empty(), "detail", engine::Json::Array(node.detail.begin(), node.detail.end()));
    // Components are held as JSON text, so they are parsed here to become part of the extras'
    // structure and not one long string.
    if (!node.components.empty()) {
        extras["components"] = ParseValue(node.components);
    }
    return extras.empty() ? tinygltf::Value() : tinygltf::Value(std::move(extras));
}

/// A mesh as glTF wants it: mirrored, an array for each attribute, and equal vertices stored once.
struct Streams {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Bytes4> colors;
    std::vector<Vector2> uvs;
    std::vector<Bytes4> joints;
    std::vector<Bytes4> weights;
    std::vector<uint32_t> indices;

    explicit Streams(const Mesh& mesh) {
        // The keys are views of the mesh's own vertices, so the mesh must stay unchanged while
        // this runs. Vertices that differ in a single bit stay apart.
        std::unordered_map<std::string_view, uint32_t> indexOf;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            // Mirroring turns a triangle inside out, so its last two corners are swapped: 0, 1, 2
            // is taken as 0, 2, 1. The number of indices must be a multiple of three.
            for (const size_t corner : {i, i + 2, i + 1}) {
                const Vertex& vertex = mesh.vertices[mesh.indices[corner]];
                const std::string_view bytes(reinterpret_cast<const char*>(&vertex), sizeof vertex);
                const auto [entry, added] = indexOf.try_emplace(bytes, static_cast<uint32_t>(positions.size()));
                if (added) {
                    Add(vertex);
                }
                indices.push_back(entry->second);
            }
        }
    }

    void Add(const Vertex& vertex) {
        const auto& [joint, second, secondWeight] = vertex.binding;
        // The first weight is what the second leaves of 255, so the two bytes add up exactly: a
        // share of 64 leaves 191. A share that comes to 0 also clears the second joint. Joint
        // numbers must fit a byte.
        const uint8_t share = ToByte(secondWeight);
        positions.push_back(Mirror(vertex.position));
        normals.push_back(Mirror(vertex.normal));
        colors.push_back(ToBytes(vertex.color));
        uvs.push_back(vertex.uv);
        joints.push_back({static_cast<uint8_t>(joint), static_cast<uint8_t>(share == 0 ? 0 : second), 0, 0});
        weights.push_back({static_cast<uint8_t>(255 - share), share, 0, 0});
    }
};

template <typename T>
int Append(std::vector<T>& list, T item) {
    list.push_back(std::move(item));
    return static_cast<int>(list.size()) - 1;
}

class GltfWriter {
public:
    explicit GltfWriter(const Model& model) {
        _file.asset.version = "2.0";
        _file.asset.generator = "Quorrel art generator";
        _file.buffers.emplace_back();
        tinygltf::Scene scene;
        // The root only holds the others: its children become the scene's top nodes, and its own
        // pose and surfaces are not written.
        for (const Node& node : model.root.children) {
            scene.nodes.push_back(AddNode(node, Matrix4(1.0f)));
        }
        _file.defaultScene = Append(_file.scenes, scene);
        if (!model.joints.empty()) {
            AddSkin(model.joints);
        }
        for (const Clip& clip : model.clips) {
            AddClip(clip);
        }
        PlaceViews();
        // glTF allows no buffer of zero bytes, so a model of bare nodes has none.
        if (_file.buffers.front().data.empty()) {
            _file.buffers.clear();
        }
    }

    std::string Bytes() {
        std::ostringstream stream;
        tinygltf::TinyGLTF library;
        // Images are named by URI only, so the library gets no function for saving them.
        library.SetImageWriter(nullptr, nullptr);
        if (!library.WriteGltfSceneToStream(&_file, stream, false, true)) {
            throw engine::Error("The model could not be encoded");
        }
        return std::move(stream).str();
    }

private:
    /// Accessors of one kind share a buffer view, so that the file names a few views rather than one for each: the
    /// indices, the other numbers that are not a vertex's (bind matrices and clips), and the vertices' attributes of
    /// each size, whose view gives that size as its stride.
    enum class Kind { Vertex, Index, Other };
    struct SharedView {
        int index;
        std::vector<unsigned char> bytes;
    };

    struct Placed {
        int index;
        Matrix4 world;
    };

    tinygltf::Model _file;
    // The first node of a name counts; later ones are written but cannot be found here. The world
    // matrices are not mirrored.
    std::map<std::string, Placed> _nodes;
    std::map<std::string, int> _materials;
    /// By their kind and the stride of a vertex's attribute, or none.
    std::map<std::pair<Kind, size_t>, SharedView> _views;

    const Placed& Named(const std::string& name) const {
        const auto found = _nodes.find(name);
        if (found == _nodes.end()) {
            throw engine::Error("The model has no node \"" + name + "\"");
        }
        return found->second;
    }

    template <typename T>
    int AddAccessor(const std::vector<T>& values, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT,
                    Kind kind = Kind::Vertex) {
        // Only vertex attributes have a stride; the rest is tightly packed. Colours, joints and
        // weights, at 4 bytes each, therefore share one view, and positions and normals another.
        const size_t stride = kind == Kind::Vertex ? sizeof(T) : 0;
        auto [shared, added] = _views.try_emplace({kind, stride});
        if (added) {
            tinygltf::BufferView view;
            view.buffer = 0;
            view.byteStride = stride;
            shared->second.index = Append(_file.bufferViews, view);
        }
        std::vector<unsigned char>& bytes = shared->second.bytes;
        // Rounded up to a multiple of 4 for glTF's alignment: after three 16-bit indices, which
        // take 6 bytes, the next accessor starts at 8.
        const size_t offset = (bytes.size() + 3) / 4 * 4;
        bytes.resize(offset + values.size() * sizeof(T));
        std::memcpy(bytes.data() + offset, values.data(), values.size() * sizeof(T));
        tinygltf::Accessor accessor;
        accessor.bufferView = shared->second.index;
        accessor.byteOffset = offset;
        accessor.count = values.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return Append(_file.accessors, accessor);
    }

    /// Lays the shared views out one after another in the file's buffer.
    void PlaceViews() {
        std::vector<unsigned char>& data = _file.buffers.front().data;
        // An accessor's offset counts from the start of its view, so placing the views now alters
        // no accessor. Both offsets are multiples of 4, hence so is their sum.
        for (auto& [kind, shared] : _views) {
            tinygltf::BufferView& view = _file.bufferViews[shared.index];
            view.byteOffset = (data.size() + 3) / 4 * 4;
            view.byteLength = shared.bytes.size();
            data.resize(view.byteOffset);
            data.insert(data.end(), shared.bytes.begin(), shared.bytes.end());
        }
    }

    int AddFractions(const std::vector<Bytes4>& values) {
        const int index = AddAccessor(values, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
        _file.accessors.back().normalized = true;
        return index;
    }

    // glTF requires bounds for positions. They are taken after mirroring, so x from 1 to 3 gives
    // -3 and -1. The list must not be empty; `AddNode` passes over empty meshes.
    int AddPositions(const std::vector<Vector3>& positions) {
        Vector3 low = positions.front();
        Vector3 high = low;
        for (const Vector3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int index = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        _file.accessors.back().minValues = Shortest({low.x, low.y, low.z});
        _file.accessors.back().maxValues = Shortest({high.x, high.y, high.z});
        return index;
    }

    int AddIndices(const Streams& streams) {
        // glTF bars 65535 as a 16-bit index, since it restarts a primitive. With 65534 positions,
        // the most that get 16 bits here, the highest index is 65533.
        if (streams.positions.size() >= UINT16_MAX) {
            return AddAccessor(streams.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                               Kind::Index);
        }
        const std::vector<uint16_t> indices(streams.indices.begin(), streams.indices.end());
        return AddAccessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, Kind::Index);
    }

    int AddTexture(const std::string& name) {
        tinygltf::Image image;
        image.uri = "textures/" + name + ".png";
        tinygltf::Texture texture;
        texture.source = Append(_file.images, image);
        return Append(_file.textures, texture);
    }

    int AddMaterial(const Material& material) {
        // Materials are told apart by name alone, so two that share a name must be alike: the
        // second gets the index of the first.
        if (const auto known = _materials.find(material.name); known != _materials.end()) {
            return known->second;
        }
        tinygltf::Material written;
        written.name = material.name;
        const Color& color = material.color;
        written.pbrMetallicRoughness.baseColorFactor = {color.r, color.g, color.b, color.a};
        // glTF takes a missing factor for 1, which is fully metallic.
        written.pbrMetallicRoughness.metallicFactor = 0.0;
        if (!material.texture.empty()) {
            written.pbrMetallicRoughness.baseColorTexture.index = AddTexture(material.texture);
        }
        if (material.unlit) {
            written.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
            // Assigned, not appended, so that several unlit materials list it once.
            _file.extensionsUsed = {"KHR_materials_unlit"};
        }
        written.extras = ParseValue(material.extras);
        return _materials[material.name] = Append(_file.materials, written);
    }

    tinygltf::Primitive MakePrimitive(const Surface& surface, bool skinned) {
        const Streams streams(surface.mesh);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = AddMaterial(surface.material);
        primitive.indices = AddIndices(streams);
        primitive.attributes["POSITION"] = AddPositions(streams.positions);
        primitive.attributes["NORMAL"] = AddAccessor(streams.normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddFractions(streams.colors);
        if (std::ranges::any_of(streams.uvs, [](Vector2 uv) { return uv != Vector2(0.0f); })) {
            primitive.attributes["TEXCOORD_0"] = AddAccessor(streams.uvs, TINYGLTF_TYPE_VEC2);
        }
        if (skinned) {
            // Joint numbers must be read as whole numbers, so unlike the weights they are not
            // marked as fractions.
            primitive.attributes["JOINTS_0"] =
                AddAccessor(streams.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            primitive.attributes["WEIGHTS_0"] = AddFractions(streams.weights);
        }
        return primitive;
    }

    int AddNode(const Node& node, const Matrix4& parentWorld) {
        // Takes the index before the children take theirs. The node is built apart and stored at
        // the end, because adding children can move the list's storage.
        const int index = Append(_file.nodes, tinygltf::Node());
        const Matrix4 world = parentWorld * node.LocalMatrix();
        _nodes.try_emplace(node.name, Placed{index, world});

        tinygltf::Node written;
        written.name = node.name;
        // A part of the pose that is the reader's default is left out; the reader mirrors only what is written.
        const Quaternion& turn = node.rotation;
        if (!IsExactly({node.position.x, node.position.y, node.position.z}, {0.0f, 0.0f, 0.0f})) {
            written.translation = Shortest({-node.position.x, node.position.y, node.position.z});
        }
        if (!IsExactly({turn.x, turn.y, turn.z, turn.w}, {0.0f, 0.0f, 0.0f, 1.0f})) {
            const engine::Vector4 rotation = Mirror(turn);
            written.rotation = Shortest({rotation.x, rotation.y, rotation.z, rotation.w});
        }
        if (!IsExactly({node.scale.x, node.scale.y, node.scale.z}, {1.0f, 1.0f, 1.0f})) {
            written.scale = Shortest({node.scale.x, node.scale.y, node.scale.z});
        }
        written.extras = NodeExtras(node);
        tinygltf::Mesh mesh;
        mesh.name = node.name;
        for (const Surface& surface : node.surfaces) {
            if (!surface.mesh.Empty()) {
                mesh.primitives.push_back(MakePrimitive(surface, node.skinned));
            }
        }
        // A glTF mesh needs at least one primitive, so a node without shapes gets no mesh.
        if (!mesh.primitives.empty()) {
            written.mesh = Append(_file.meshes, mesh);
            // `AddSkin` runs later and adds the only skin, so its index will be 0; a skinned node
            // therefore needs a model with joints.
            written.skin = node.skinned ? 0 : -1;
        }
        for (const Node& child : node.children) {
            written.children.push_back(AddNode(child, world));
        }
        _file.nodes[index] = std::move(written);
        return index;
    }

    // A vertex's joint number is a place in this list, so the order must be the one that the
    // bindings use. Each inverse takes the mesh into its joint's own space, as the joint stands in
    // the pose that the nodes were written with.
    void AddSkin(const std::vector<std::string>& joints) {
        tinygltf::Skin skin;
        std::vector<Matrix4> inverses;
        for (const std::string& joint : joints) {
            skin.joints.push_back(Named(joint).index);
            inverses.push_back(Mirror(glm::inverse(Named(joint).world)));
        }
        skin.inverseBindMatrices =
            AddAccessor(inverses, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, Kind::Other);
        _file.skins.push_back(skin);
    }

    // The key times are stored once and shared by the track's channels. There must be at least
    // one, in rising order, because the first and last serve as the bounds that glTF asks for.
    void AddTrack(tinygltf::Animation& animation, const Track& track) {
        tinygltf::AnimationSampler sampler;
        sampler.input = AddAccessor(track.times, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_FLOAT, Kind::Other);
        _file.accessors.back().minValues = {track.times.front()};
        _file.accessors.back().maxValues = {track.times.back()};
        const auto addChannel = [&](const char* path, const auto& values, int type) {
            if (values.empty()) {
                return;
            }
            // One value is due for each key time. `Append` takes a copy of the sampler, so the
            // next channel can set another output.
            sampler.output = AddAccessor(values, type, TINYGLTF_COMPONENT_TYPE_FLOAT, Kind::Other);
            tinygltf::AnimationChannel channel;
            channel.sampler = Append(animation.samplers, sampler);
            channel.target_node = Named(track.node).index;
            channel.target_path = path;
            animation.channels.push_back(channel);
        };
        addChannel("translation", MirrorAll(track.positions), TINYGLTF_TYPE_VEC3);
        addChannel("rotation", MirrorAll(track.rotations), TINYGLTF_TYPE_VEC4);
        addChannel("scale", track.scales, TINYGLTF_TYPE_VEC3);
    }

    void AddClip(const Clip& clip) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        animation.extras = ParseValue(clip.extras);
        for (const Track& track : clip.tracks) {
            AddTrack(animation, track);
        }
        _file.animations.push_back(std::move(animation));
    }
};

}  // namespace

// Throws an `engine::Error` if a joint or an animated track names a node that the model lacks, or
// if the library fails to write.
std::string EncodeGlb(const Model& model) {
    return GltfWriter(model).Bytes();
}

}  // namespace art
