/*
 * Turns the bytes of a binary glTF file into a `ModelData`. The container is checked first, then
 * tinygltf parses it, and the result is converted in the order pictures, materials, meshes, skins,
 * nodes, animations, because nodes need the finished meshes and skins, and animations need the
 * nodes' paths. Positions, rotations and bind poses are mirrored in x on the way. One `Accessors`
 * serves the whole conversion, so its bound covers the model as a whole. `ReadGltf` turns any
 * standard exception from these steps into an `Error` that names the file.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include "engine/base/files.h"
#include "engine/render/model/gltf_accessors.h"
#include "engine/render/model/model_data.h"

namespace engine {
namespace {

using gltf::At;
using gltf::CheckedIndex;
using gltf::Mirrored;
using gltf::OptionalIndex;

// Bounds the recursion of `TracePaths`. Roots have depth 0, so a node at depth 64 still passes.
constexpr int MaxNodeDepth = 64;
constexpr size_t MaxPictures = 64;

/// Whether brackets outside strings nest no deeper than JSON allows. For JSON this is its depth; text that is not JSON
/// may pass, but a parser then fails before it builds anything to recurse into.
bool NestsWithinDepth(std::string_view text) {
    // Most bytes mean nothing here, so each is looked up once rather than compared with all that do.
    enum Kind : uint8_t { Plain, Quote, Escape, Opening, Closing };
    // Built at compile time. Bytes that are not named stay zero, which is `Plain` only because
    // that comes first in the enum.
    static constexpr std::array<Kind, 256> Kinds = [] {
        std::array<Kind, 256> kinds{};
        kinds['"'] = Quote;
        kinds['\\'] = Escape;
        kinds['['] = kinds['{'] = Opening;
        kinds[']'] = kinds['}'] = Closing;
        return kinds;
    }();
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters where `char` is signed: a byte of UTF-8 text above 127 would otherwise
        // be a negative index.
        const Kind kind = Kinds[static_cast<uint8_t>(text[i])];
        if (kind == Plain) {
            continue;
        }
        if (inString) {
            // Skips the byte after a backslash, so that an escaped quote does not end the string.
            // Brackets within a string leave the depth alone, and an escape as the last byte
            // merely ends the loop.
            i += kind == Escape ? 1 : 0;
            inString = kind != Quote;
        } else if (kind == Quote) {
            inString = true;
        } else if (kind == Opening) {
            if (++depth > Json::MaxDepth) {
                return false;
            }
        } else if (kind == Closing && depth > 0) {
            // A closing bracket at depth 0 is passed over, since the unsigned depth would wrap.
            // Unbalanced text is left to the parser.
            --depth;
        }
    }
    return true;
}

/// tinygltf trusts the lengths of the chunks and recurses without a limit, so both are checked first. Gives the first
/// chunk, the JSON. Checking that in full would parse it once more than tinygltf does, so that is left for a file that
/// fails, whose errors are still those of the full check. Out of line: inlined into `Parse`, an error from its check
/// reached the catch in `ReadGltf` as a null exception in a build with clang 19.
[[gnu::noinline]] std::string_view CheckContainer(std::string_view bytes) {
    constexpr size_t FileHeaderBytes = 12;
    constexpr size_t ChunkHeaderBytes = 8;
    if (!bytes.starts_with("glTF") || bytes.size() <= FileHeaderBytes || bytes.size() > DefaultMaxFileBytes) {
        throw Error("not a binary glTF file");
    }
    std::string_view json;
    for (size_t offset = FileHeaderBytes; offset < bytes.size();) {
        uint32_t length = 0;
        const size_t left = bytes.size() - offset;
        // With fewer than four bytes left only those are copied. The test below then fails in any
        // case, since a chunk header alone needs eight.
        std::memcpy(&length, &bytes[offset], std::min(sizeof length, left));
        if (ChunkHeaderBytes + length > left) {
            // When a later chunk is cut short, the JSON is already whole, so its own errors are
            // reported first.
            if (offset != FileHeaderBytes) {
                Json::Check(json);
            }
            throw Error("the file is cut short");
        }
        if (offset == FileHeaderBytes) {
            json = bytes.substr(offset + ChunkHeaderBytes, length);
            // The two cheap tests only decide whether the full check runs, which then words the
            // error.
            if (json.size() > Json::MaxBytes || !NestsWithinDepth(json)) {
                Json::Check(json);
            }
        }
        // Moves on by at least the header's eight bytes, so empty chunks cannot hold up the loop.
        offset += ChunkHeaderBytes + length;
    }
    return json;
}

tinygltf::Model Parse(std::string_view bytes) {
    const std::string_view json = CheckContainer(bytes);
    tinygltf::TinyGLTF parser;
    // Keeps the text of the extras, which `ExtrasOf` and `ReadAnimation` take from the parsed
    // file.
    parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
    // Leaves tinygltf without functions to open other files that the model names. `ReadPicture`
    // turns the name of an outside picture into an asset name instead.
    parser.SetFsCallbacks({});
    // Reports success without decoding anything, since `ReadPicture` decodes embedded pictures
    // from their buffer views itself.
    parser.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                             void*) { return true; },
                          nullptr);
    tinygltf::Model file;
    std::string problem;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&file, &problem, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        // Runs the full check that `CheckContainer` left out, so that faulty JSON gets its errors.
        // If it passes, the first line of tinygltf's message is used, or all of it when it has no
        // line break.
        Json::Check(json);
        throw Error(problem.substr(0, problem.find('\n')));
    }
    return file;
}

Json ExtrasOf(const std::string& text) {
    Json extras = text.empty() ? Json() : Json::Parse(text);
    // Extras that are missing or not an object become an empty object, so callers can search and
    // walk them without asking.
    return extras.IsObject() ? extras : Json(Json::Object());
}

// Takes up to four numbers and leaves the remaining places as `rest` has them: three emission
// numbers with a `rest` of zeros keep w at 0.
Vector4 ToVector(const std::vector<double>& numbers, Vector4 rest) {
    for (int i = 0; i < std::min<int>(4, std::ssize(numbers)); ++i) {
        rest[i] = static_cast<float>(numbers[i]);
    }
    return rest;
}

Json ToJson(const Vector4& vector) {
    return Json::Array{vector.x, vector.y, vector.z, vector.w};
}

// Mirroring in x leaves turns about x as they are and reverses those about y and z. A quarter turn
// about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Vector4 MirroredRotation(const Vector4& rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

ModelData::Picture ReadPicture(const tinygltf::Model& file, const tinygltf::Texture& texture,
                               const gltf::Accessors& accessors) {
    constexpr std::string_view Folder = "textures/";
    constexpr std::string_view Extension = ".png";
    ModelData::Picture picture{.sampling = {.repeat = true, .mipmaps = true}};
    if (const auto sampler = OptionalIndex(file.samplers, texture.sampler, "sampler")) {
        // The horizontal wrap mode alone decides for both directions, and anything but clamping
        // counts as repeating. Without a sampler the texture repeats.
        picture.sampling.repeat = file.samplers[*sampler].wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        picture.sampling.smooth = file.samplers[*sampler].magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
    }
    const tinygltf::Image& image = At(file.images, texture.source, "image");
    if (image.bufferView >= 0) {
        picture.image = Image::Decode(accessors.ViewBytes(image.bufferView), fmt::format("image {}", texture.source));
        return picture;
    }
    const size_t folder = image.uri.find(Folder);
    if (folder == std::string::npos || !image.uri.ends_with(Extension)) {
        throw Error("image {} is neither in the file nor a shared texture", texture.source);
    }
    picture.asset = image.uri.substr(folder + Folder.size());
    // Makes "../textures/wood/oak.png" into "wood/oak". The cut cannot go below zero: the folder
    // ends in a slash and the extension has none, so the two never overlap.
    picture.asset.resize(picture.asset.size() - Extension.size());
    return picture;
}

ModelData::Surface ReadSurface(const tinygltf::Model& file, const tinygltf::Material& material) {
    const Json extras = ExtrasOf(material.extras_json_string);
    // A material that names an asset hands on its extras alone. The colors, blending and texture
    // given in the file are then ignored.
    if (extras.Find("asset") != nullptr) {
        return {material.name, extras};
    }
    Json definition;
    definition.Set("shader", material.extensions.contains("KHR_materials_unlit") ? "Unlit" : "Lit");
    Json colors;
    colors.Set("_Color", ToJson(ToVector(material.pbrMetallicRoughness.baseColorFactor, Vector4(1.0f))));
    if (const Vector4 emission = ToVector(material.emissiveFactor, Vector4(0.0f)); emission != Vector4(0.0f)) {
        colors.Set("_AddColor", ToJson(emission));
    }
    if (material.alphaMode != "OPAQUE") {
        definition.Set("blend", material.alphaMode == "MASK" ? "Cutout" : "Alpha");
    }
    if (material.doubleSided) {
        definition.Set("doubleSided", true);
    }
    // Extras come after the values derived from the file, so they can replace the shader or the
    // blending.
    for (const auto& [name, value] : extras.AsObject()) {
        definition.Set(name, value);
    }
    if (const Json* overrides = extras.Find("colors")) {
        for (const auto& [name, value] : overrides->AsObject()) {
            colors.Set(name, value);
        }
    }
    // Has to follow the loop over the extras, which also sets their raw "colors". This puts the
    // merged list in its place, so extras that name only `_Color` do not lose the `_AddColor` from
    // the file.
    definition.Set("colors", colors);
    return {material.name, definition,
            OptionalIndex(file.textures, material.pbrMetallicRoughness.baseColorTexture.index, "texture")};
}

ModelData::Skin ReadSkin(const tinygltf::Model& file, const tinygltf::Skin& source, gltf::Accessors& accessors) {
    ModelData::Skin skin;
    for (const int joint : source.joints) {
        skin.joints.push_back(CheckedIndex(file.nodes, joint, "node"));
    }
    // glTF lets the bind matrices be left out, which stands for the identity for each joint.
    skin.bindPoses = source.inverseBindMatrices >= 0 ? accessors.Matrices(source.inverseBindMatrices)
                                                     : std::vector(skin.joints.size(), Matrix4(1.0f));
    if (skin.joints.empty() || skin.bindPoses.size() != skin.joints.size()) {
        throw Error("a skin has not one bind matrix for each joint");
    }
    // The mirror is its own inverse, so having it on both sides expresses the same transform in
    // the mirrored space. A shift of 2 along x becomes one of -2, and shifts along y and z stay.
    const Matrix4 mirror = ComposeMatrix(Vector3(0.0f), NoRotation, Mirrored(Vector3(1.0f)));
    for (Matrix4& pose : skin.bindPoses) {
        pose = mirror * pose * mirror;
    }
    return skin;
}

void ReadPose(const tinygltf::Node& source, ModelData::Node& node) {
    // What is left out is the exact identity once mirrored, without zeros of the other sign.
    Vector3 position = ToVector(source.translation, Vector4(-0.0f, 0.0f, 0.0f, 0.0f));
    Vector4 rotation = ToVector(source.rotation, {0.0f, -0.0f, -0.0f, 1.0f});
    node.scale = ToVector(source.scale, Vector4(1.0f));
    // In glTF a matrix stands in place of the separate position, rotation and scale, so its parts
    // overwrite those read above. `skew` and `perspective` only receive what `decompose` must
    // write somewhere.
    if (source.matrix.size() == 16) {
        Matrix4 matrix;
        for (int i = 0; i < 16; ++i) {
            matrix[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
        }
        Quaternion turn = NoRotation;
        Vector3 skew;
        Vector4 perspective;
        glm::decompose(matrix, node.scale, turn, position, skew, perspective);
        rotation = {turn.x, turn.y, turn.z, turn.w};
    }
    rotation = MirroredRotation(rotation);
    node.position = Mirrored(position);
    // The quaternion's constructor takes w first, while the vector holds it last.
    node.rotation = glm::normalize(Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
}

ModelData::Node ReadNode(const tinygltf::Model& file, const tinygltf::Node& source, ModelData& model) {
    // `model.nodes` holds the nodes before this one, so the number is the node's own index. The
    // name must not be empty: an empty path means a node that was not reached, and an unnamed root
    // would have one.
    ModelData::Node node{.name = source.name.empty() ? fmt::format("Node{}", model.nodes.size()) : source.name,
                         .shape = OptionalIndex(file.meshes, source.mesh, "mesh"),
                         .skin = OptionalIndex(file.skins, source.skin, "skin"),
                         .extras = ExtrasOf(source.extras_json_string)};
    ReadPose(source, node);
    for (const int child : source.children) {
        node.children.push_back(CheckedIndex(file.nodes, child, "node"));
    }
    if (node.shape && node.skin) {
        MeshData& mesh = model.shapes[*node.shape].data;
        const std::vector<Matrix4>& bindPoses = model.skins[*node.skin].bindPoses;
        // Nodes may share a mesh as long as their skins have equal bind matrices, because the mesh
        // holds only one set.
        if (!mesh.bindPoses.empty() && mesh.bindPoses != bindPoses) {
            throw Error("the mesh of {} is bound to two different skins", node.name);
        }
        mesh.bindPoses = bindPoses;
        // Checked again, now that there are bind poses for the joints of the vertices to fit.
        mesh.Validate();
    }
    return node;
}

/// Notes the path of each node below `parent`, which also proves that the nodes form trees.
void TracePaths(const ModelData& model, const std::vector<size_t>& children, const std::string& parent, int depth,
                std::vector<std::string>& paths) {
    for (const size_t child : children) {
        const ModelData::Node& node = model.nodes[child];
        if (!paths[child].empty() || depth > MaxNodeDepth) {
            throw Error("node {} has two parents or lies too deep", node.name);
        }
        // Set before going deeper, so that a node that is its own descendant is found at its
        // second visit. A hand below an arm gets a path such as "Body/Arm/Hand".
        paths[child] = parent + node.name;
        TracePaths(model, node.children, paths[child] + "/", depth + 1, paths);
    }
}

ModelChannel ReadChannel(const tinygltf::AnimationChannel& source, const tinygltf::AnimationSampler& sampler,
                         gltf::Accessors& accessors) {
    ModelChannel channel{.stepped = sampler.interpolation == "STEP", .values = accessors.Vectors(sampler.output)};
    for (const Vector4& time : accessors.Vectors(sampler.input)) {
        channel.times.push_back(time.x);
    }
    // Cubic keys have three values each, so 10 times come with 30 values and fail here. Equal
    // neighboring times pass as sorted.
    if (channel.times.size() != channel.values.size() || !std::ranges::is_sorted(channel.times)) {
        throw Error("an animation needs ascending times and one linear or stepped key for each");
    }
    if (source.target_path == "rotation") {
        channel.property = ModelChannel::Property::Rotation;
        std::ranges::transform(channel.values, channel.values.begin(), MirroredRotation);
    } else if (source.target_path == "translation") {
        for (Vector4& value : channel.values) {
            value = Vector4(Mirrored(value), 0.0f);
        }
    } else if (source.target_path == "scale") {
        // Scale needs no mirroring, since a factor along an axis is the same in both directions.
        channel.property = ModelChannel::Property::Scale;
    } else {
        throw Error("an animation cannot move '{}'", source.target_path);
    }
    return channel;
}

ModelAnimation ReadAnimation(const tinygltf::Animation& source, const std::vector<std::string>& paths,
                             gltf::Accessors& accessors) {
    ModelAnimation animation{.name = source.name, .extras = source.extras_json_string};
    for (const tinygltf::AnimationChannel& channel : source.channels) {
        animation.channels.push_back(ReadChannel(channel, At(source.samplers, channel.sampler, "sampler"), accessors));
        // A channel without a target node has the index -1, which `At` refuses.
        animation.channels.back().path = At(paths, channel.target_node, "node");
    }
    return animation;
}

void ReadHierarchy(const tinygltf::Model& file, gltf::Accessors& accessors, ModelData& model) {
    // All nodes are read before any path is traced, since a child may stand later in the list than
    // its parent.
    for (const tinygltf::Node& node : file.nodes) {
        model.nodes.push_back(ReadNode(file, node, model));
    }
    // A file that names no default scene has -1 there, which becomes its first scene. Nodes
    // outside the chosen scene are read but get no path.
    for (const int root : At(file.scenes, std::max(file.defaultScene, 0), "scene").nodes) {
        model.roots.push_back(CheckedIndex(file.nodes, root, "node"));
    }
    std::vector<std::string> paths(model.nodes.size());
    TracePaths(model, model.roots, "", 0, paths);
    for (const ModelData::Skin& skin : model.skins) {
        if (std::ranges::any_of(skin.joints, [&](size_t joint) { return paths[joint].empty(); })) {
            throw Error("a joint is not in the scene");
        }
    }
    for (const tinygltf::Animation& animation : file.animations) {
        model.animations.push_back(ReadAnimation(animation, paths, accessors));
    }
}

ModelData ReadModel(const tinygltf::Model& file,
                    const std::function<void(const std::vector<ModelData::Picture>&)>& picturesRead) {
    if (file.textures.size() > MaxPictures) {
        throw Error("the model has too many textures");
    }
    gltf::Accessors accessors(file);
    ModelData model;
    for (const tinygltf::Texture& texture : file.textures) {
        model.pictures.push_back(ReadPicture(file, texture, accessors));
    }
    // Called before the meshes are read, so that the caller can start decoding shared pictures in
    // the meantime.
    if (picturesRead) {
        picturesRead(model.pictures);
    }
    for (const tinygltf::Material& material : file.materials) {
        model.surfaces.push_back(ReadSurface(file, material));
    }
    model.shapes = gltf::ReadShapes(file, accessors);
    for (const tinygltf::Skin& skin : file.skins) {
        model.skins.push_back(ReadSkin(file, skin, accessors));
    }
    ReadHierarchy(file, accessors, model);
    return model;
}

}  // namespace

ModelData ReadGltf(std::string_view bytes, std::string_view file,
                   const std::function<void(const std::vector<ModelData::Picture>&)>& picturesRead) {
    try {
        return ReadModel(Parse(bytes), picturesRead);
    } catch (const std::exception& error) {
        throw Error("{}: {}", file, error.what());
    }
}

}  // namespace engine
