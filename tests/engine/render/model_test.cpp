/*
 * Builds a small binary glTF file in memory and checks how it is read, spawned, drawn, animated
 * and unloaded. Glb joins the JSON in Description with the floats in Numbers, and tests make
 * variants by replacing pieces of the JSON text, so the wording and spacing of Description matter
 * to them. The ModelTest cases write the result into the content and spawn it, while the GltfTest
 * cases hand the bytes to ReadGltf directly. The last tests cover the PNG decoding that textures
 * need.
 */
#include "engine/render/model.h"

#include <map>

#include <gmock/gmock.h>
#include <stb/stb_image_write.h>

#include "drawing_test.h"
#include "engine/render/model/model_data.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A red triangle that faces glTF's +z, on a joint that stands at x = 3 and can move and turn.
constexpr std::string_view Description = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [
        {"name": "Rig", "children": [1, 2, 3], "extras": {"layer": "Props"}},
        {"name": "Arm", "translation": [3, 0, 0], "extras": {"tag": "Limb"}},
        {"name": "Flag", "mesh": 0, "skin": 0},
        {"name": "Hull", "mesh": 0, "extras": {"hidden": true, "components": {"Sun": {"intensity": 3}}}}],
    "meshes": [{"name": "Cloth", "primitives": [
        {"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "material": 0}]}],
    "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]},
                   "emissiveFactor": [0, 1, 0], "extensions": {"KHR_materials_unlit": {}}}],
    "skins": [{"joints": [1]}],
    "animations": [{"name": "Wave", "samplers": [{"input": 3, "output": 4}, {"input": 3, "output": 5}], "channels": [
        {"sampler": 0, "target": {"node": 1, "path": "translation"}},
        {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}],
    "accessors": [
        {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
        {"bufferView": 0, "componentType": 5121, "type": "VEC4", "count": 3},
        {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "type": "VEC4", "count": 3},
        {"bufferView": 0, "componentType": 5126, "type": "SCALAR", "count": 1},
        {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "type": "VEC3", "count": 1},
        {"bufferView": 0, "byteOffset": 84, "componentType": 5126, "type": "VEC4", "count": 1}],
    "bufferViews": [{"buffer": 0, "byteLength": 100}], "buffers": [{"byteLength": 100}]})";

// The accessors share these 100 bytes. Bytes 0 to 35 are the corners (0, 0, 0), (4, 0, 0) and (0,
// 4, 0), bytes 36 to 83 three weights of (1, 0, 0, 0), and bytes 84 to 99 the rotation (0, 0.6, 0,
// 0.8). The first 12 bytes are zero and serve again as joint indices, and the first 4 also as the
// key time 0. The animated translation (4, 0, 0) is the second corner, at byte 12.
constexpr std::array<float, 25> Numbers{0, 0, 0, 4, 0, 0, 0, 4, 0, 1,    0, 0,   0,
                                        1, 0, 0, 0, 1, 0, 0, 0, 0, 0.6f, 0, 0.8f};

// Gives the four bytes of a number as they lie in memory. glTF wants them little-endian, so this
// relies on a little-endian machine.
std::string Word(size_t value) {
    const auto word = static_cast<uint32_t>(value);
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

/// The file, with the first of each `from` in its description changed.
std::string Glb(std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
    std::string json(Description);
    for (const auto& [from, to] : changes) {
        // A `from` that is not in the text makes find return npos, and replace then throws, so a
        // variant can't silently equal the whole file. Later changes see the result of earlier
        // ones.
        json.replace(json.find(from), from.size(), to);
    }
    // Chunks must be a multiple of four bytes long, and JSON is padded with spaces: 1001 bytes
    // become 1004.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // The length is given for "BIN\0" because the zero byte is part of the chunk's type and would
    // otherwise end the string.
    const std::string chunks = Word(json.size()) + "JSON" + json + Word(sizeof Numbers) + std::string("BIN\0", 4) +
                               std::string(reinterpret_cast<const char*>(Numbers.data()), sizeof Numbers);
    return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
}

// The empty defaults replace nothing at position 0, which leaves the file as it is.
std::string Glb(std::string_view from = "", std::string_view to = "") {
    return Glb({{from, to}});
}

using ModelTest = DrawingTest;

TEST_F(ModelTest, LooksAsItDoesInItsOwnSpaceAndCarriesItsExtras) {
    WriteContent("models/flag.glb", Glb());
    const Ref<SceneObject> flag = Spawn(R"({"model": "flag"})");
    camera->Owner().SetPosition({0, 0, 10});
    camera->Owner().LookAt(Vector3(0));

    // From +z, glTF's +x is on the right.
    const Image picture = Picture();
    EXPECT_TRUE(HasColor(picture, {0.65f, 0.55f}, Colors::Red));
    // The joint at x = 3 carries the cloth away from the middle, which leaves this gap. Hull has
    // the same mesh without the skin, starting at x = 0, so black here also shows that `hidden`
    // keeps it from being drawn.
    EXPECT_TRUE(HasColor(picture, {0.53f, 0.55f}, Colors::Black));
    EXPECT_EQ(flag->FindChild("Rig/Arm")->Tag(), "Limb");
    EXPECT_EQ(flag->FindChild("Rig/Arm")->Layer(), Layers::Named("Props"));
    EXPECT_TRUE(flag->FindChild("Rig/Hull")->Get("Sun"));
    EXPECT_EQ(Assets::Load<Material>("flag#Paint"), flag->GetInChildren<Renderer>()->SharedMaterial());
    // The file holds no normals, so this one is worked out from the triangle.
    EXPECT_TRUE(Approximately(Assets::Load<Mesh>("flag#Cloth")->Data().vertices[0].normal, Axis::Forward));
}

TEST_F(ModelTest, ANodeMarkedAsTheRootPutsItsMeshOnTheModelsOwnObject) {
    // The flag's cloth leaves the rig for the top of the file, marked as the root.
    const auto rooted = [](std::string_view flag, std::string_view rig = "[1, 3]") {
        return Glb({{R"("nodes": [0])", R"("nodes": [0, 2])"},
                    {"[1, 2, 3]", rig},
                    {R"({"name": "Flag", "mesh": 0, "skin": 0})", flag}});
    };
    WriteContent("models/flag.glb", rooted(R"({"name": "Flag", "mesh": 0, "skin": 0, "extras": {"root": true}})"));
    const Ref<SceneObject> flag = Spawn(R"({"model": "flag"})");
    const Ref<SkinnedMeshRenderer> cloth = flag->Get<SkinnedMeshRenderer>();
    ASSERT_TRUE(cloth);
    EXPECT_EQ(cloth->SharedMaterial(), Assets::Load<Material>("flag#Paint"));
    EXPECT_EQ(cloth->Joints(), std::vector<Ref<SceneObject>>{flag->FindChild("Rig/Arm")});
    EXPECT_FALSE(flag->FindChild("Flag"));

    // A root node may not have a transform, children or a tag of its own. For flag3 the rig gives
    // up node 3, so that the node has one parent and the child of the root is the single fault.
    const std::tuple<const char*, const char*, const char*> faults[] = {
        {"flag2", R"({"name": "Flag", "mesh": 0, "extras": {"root": true}, "translation": [0, 1, 0]})", "[1, 3]"},
        {"flag3", R"({"name": "Flag", "mesh": 0, "extras": {"root": true}, "children": [3]})", "[1]"},
        {"flag4", R"({"name": "Flag", "mesh": 0, "extras": {"root": true, "tag": "Limb"}})", "[1, 3]"},
    };
    for (const auto& [name, node, rig] : faults) {
        WriteContent(fmt::format("models/{}.glb", name), rooted(node, rig));
        EXPECT_THAT([&] { Spawn(fmt::format(R"({{"model": "{}"}})", name)); },
                    ThrowsMessage<Error>(HasSubstr(fmt::format("{}.glb, node Flag", name))))
            << node;
    }
    // Below the top of the file, no node is the root.
    WriteContent("models/flag5.glb", Glb(R"({"tag": "Limb"})", R"({"tag": "Limb", "root": true})"));
    EXPECT_THAT([&] { Spawn(R"({"model": "flag5"})"); }, ThrowsMessage<Error>(HasSubstr("node Arm")));
}

TEST_F(ModelTest, ItsAnimationsPlayThroughControllersAndClips) {
    WriteContent("models/flag.glb", Glb());
    WriteContent("animators/Flag.json", R"({"model": "flag", "start": "A", "states": {"A": {"clip": "Wave"}}})");
    WriteContent("clips/FlagWave.json", R"({"model": "flag", "animation": "Wave"})");
    for (const std::string player :
         {R"("Animator": {"controller": "Flag"})", R"("Animation": {"clips": ["FlagWave"], "playOnEnable": true})"}) {
        const Ref<SceneObject> arm =
            Spawn(R"({"model": "flag", "components": {)" + player + "}}")->FindChild("Rig/Arm");
        RunFrames();
        // The arm rests at glTF's x = 3 and the animation puts it at 4, mirrored to -4. Its one
        // key is at time 0, so a single frame is enough.
        EXPECT_EQ(arm->LocalPosition(), Vector3(-4, 0, 0));
        EXPECT_TRUE(Approximately(arm->LocalRotation(), Quaternion(0.8f, 0, -0.6f, 0)));
    }
}

TEST_F(ModelTest, StaysLoadedWhileItsClonesUseItsPartsAndGoesAfterThem) {
    WriteContent("models/flag.glb", Glb());
    const Ref<SceneObject> flag = Spawn(R"({"model": "flag"})");
    // The id is kept as a number, to be compared even after the mesh itself is gone.
    const int mesh = Assets::Load<Mesh>("flag#Cloth")->InstanceId();
    Assets::UnloadUnused();
    RunFrames();
    // Loading it again gives the parts that the clone draws with, not a second copy of them.
    EXPECT_EQ(Assets::Load<Mesh>("flag#Cloth")->InstanceId(), mesh);
    EXPECT_EQ(flag->FindChild("Rig/Flag")->Get<Renderer>()->SharedMaterial(), Assets::Load<Material>("flag#Paint"));

    Destroy(flag);
    // The clone has to be gone before UnloadUnused looks for what is still in use.
    RunFrames();
    Assets::UnloadUnused();
    RunFrames();
    EXPECT_NE(Assets::Load<Mesh>("flag#Cloth")->InstanceId(), mesh);
}

TEST_F(ModelTest, ItsSharedTexturesAreTheirFilesAndFailAsTheirFilesDo) {
    Image paint(4, 2);
    // One pixel in a corner makes a picture flipped either way differ from the original.
    paint.SetPixel(3, 1, Colors::Green);
    const std::string png = paint.EncodePng();
    WriteContent("textures/Paint.png", png);
    WriteContent("textures/Torn.png", png.substr(0, png.size() / 2));
    const auto textured = [](std::string_view picture) {
        return Glb(R"("materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]},)",
                   fmt::format(R"("textures": [{{"source": 0}}], "images": [{{"uri": "textures/{}.png"}}],
                                  "materials": [{{"name": "Paint", "pbrMetallicRoughness": {{
                                      "baseColorFactor": [1, 0, 0, 1], "baseColorTexture": {{"index": 0}}}},)",
                               picture));
    };
    WriteContent("models/flag.glb", textured("Paint"));
    WriteContent("models/rag.glb", textured("Torn"));

    Spawn(R"({"model": "flag"})");
    const Ref<Texture> texture = Assets::Load<Material>("flag#Paint")->MainTexture();
    EXPECT_EQ(texture, Assets::Load<Texture>("Paint"));
    EXPECT_TRUE(std::ranges::equal(texture->Pixels().Bytes(), paint.Bytes()));
    // The message names the torn picture's own file, not the model that refers to it.
    EXPECT_THAT([&] { Spawn(R"({"model": "rag"})"); },
                ThrowsMessage<Error>(HasSubstr("textures/Torn.png: the picture is damaged")));
}

TEST(GltfTest, AnimationsAreMirroredAndNamedByPath) {
    const ModelAnimation wave = ReadGltf(Glb(), "flag.glb").animations.at(0);
    EXPECT_EQ(wave.channels.at(0).path, "Rig/Arm");
    EXPECT_EQ(wave.channels.at(0).values, std::vector{Vector4(-4, 0, 0, 0)});
    // The values are in the order x, y, z, w, while the Quaternion constructor used above takes w
    // first. Mirroring x turns the sign of the rotation's y.
    EXPECT_EQ(wave.channels.at(1).values, std::vector{Vector4(0, -0.6f, 0, 0.8f)});
}

TEST(GltfTest, AnInconsistentFileIsAnErrorThatNamesIt) {
    // A change applies to the first match, so the counts are those of the positions. The count
    // 4611686018427387904 is 2^62, and at 12 bytes apiece its size wraps to 0 in 64 bits. At byte
    // offset 15 the first joint index is the top byte of 4.0f, 0x40, which names joint 64 of a
    // skin that has one. The last two nest 100000 arrays; the very last puts an escaped quote and
    // backslash before them, so a scan for depth must read escapes correctly to see that the
    // brackets are outside a string.
    const std::pair<const char*, std::string> changes[] = {
        {R"("count": 3)", R"("count": 30)"},
        {R"("count": 3)", R"("count": 4611686018427387904)"},
        {R"("byteOffset": 36)", R"("byteOffset": 400)"},
        {R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 4,)"},
        {R"("material": 0)", R"("material": 7)"},
        {R"("material": 0)", R"("indices": 4)"},
        {"[1, 2, 3]", "[1, 2, 0]"},
        {R"("joints": [1])", R"("joints": [9])"},
        {R"("componentType": 5121)", R"("componentType": 5121, "byteOffset": 15)"},
        {R"("node": 1)", R"("node": 11)"},
        {R"([{"byteLength": 100}])", R"([{"byteLength": 100, "uri": "/etc/passwd"}])"},
        {R"("Limb")", std::string(100000, '[') + std::string(100000, ']')},
        {R"("Limb")", R"(["\"", "\\", )" + std::string(100000, '[') + std::string(100000, ']') + "]"},
    };
    for (const auto& change : changes) {
        EXPECT_THAT([&] { ReadGltf(Glb(change.first, change.second), "flag.glb"); },
                    ThrowsMessage<Error>(HasSubstr("flag.glb")))
            << change.second.substr(0, 60);
    }
}

TEST(GltfTest, AFileCutAnywhereIsAnError) {
    const std::string whole = Glb();
    // Stops one byte short of the whole file, the one length that is valid.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(ReadGltf(whole.substr(0, length), "flag.glb"), Error) << length;
    }
}

TEST(GltfTest, ManyMeshesAreReadInOrderAndFailAtTheFirstBrokenOne) {
    // Enough meshes for them to be read side by side; the fault that reading them in order meets first is reported.
    constexpr int Parts = 48;
    const auto withParts = [&](const std::map<int, std::string>& broken) {
        std::string parts;
        for (int part = 0; part < Parts; ++part) {
            const auto fault = broken.find(part);
            parts += fmt::format(R"(, {{"name": "Part{}", "primitives": [{{"attributes": {{"POSITION": 0}}, {}}}]}})",
                                 part, fault == broken.end() ? R"("material": 0)" : fault->second);
        }
        // The parts go in at the end of the meshes array, each bringing its leading comma. No node
        // uses them, yet they are read, after Cloth, so part n is shape n + 1.
        return Glb(R"("material": 0}]}])", R"("material": 0}]})" + parts + "]");
    };

    const ModelData model = ReadGltf(withParts({}), "flag.glb");
    ASSERT_EQ(model.shapes.size(), Parts + 1);
    for (int part = 0; part < Parts; ++part) {
        EXPECT_EQ(model.shapes[part + 1].name, fmt::format("Part{}", part));
        EXPECT_EQ(model.shapes[part + 1].data.vertices.size(), 3);
    }

    // The first two cases put the two kinds of fault in opposite orders, so the message must
    // follow the position in the file and not the kind of fault or which one was found first.
    const std::pair<std::map<int, std::string>, std::string> faults[] = {
        {{{20, R"("material": 7)"}, {30, R"("material": 0, "indices": 4)"}}, "there is no material 7"},
        {{{3, R"("material": 0, "indices": 4)"}, {40, R"("material": 7)"}}, "accessor 4 is of the wrong kind"},
        {{{Parts - 1, R"("material": 8)"}}, "there is no material 8"},
    };
    for (const auto& [broken, message] : faults) {
        EXPECT_THAT([&] { ReadGltf(withParts(broken), "flag.glb"); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("flag.glb"), HasSubstr(message))))
            << message;
    }
}

TEST(ImageTest, ADamagedOrHugePictureIsAnErrorThatNamesIt) {
    const std::string png = Image(16, 16).EncodePng();
    std::string huge = png;
    // In a PNG the width is the big-endian number in bytes 16 to 19. This turns 16 (0x10) into
    // 0x7F10 = 32528 while the data stays that of a small picture.
    huge[18] = 0x7F;
    for (const std::string& bytes : {std::string(), png.substr(0, png.size() / 2), huge, std::string("BM")}) {
        EXPECT_THAT([&] { Image::Decode(bytes, "logo.png"); }, ThrowsMessage<Error>(HasSubstr("logo.png")));
    }
}

TEST(ImageTest, APictureComesBackFromItsFileAsItWas) {
    // Each of the five ways of filtering rows, and the encoder's own choice from row to row. A grey picture is read as
    // colour.
    const std::tuple<int, int, PixelFormat> pictures[] = {
        {1, 1, PixelFormat::Rgba8}, {3, 7, PixelFormat::Rgba8}, {61, 40, PixelFormat::Rgba8}, {9, 5, PixelFormat::R8}};
    for (const auto& [width, height, format] : pictures) {
        Image image(width, height, format);
        std::vector<uint8_t> expected;
        uint32_t noise = 12345;
        for (int y = 0; y < height; ++y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < width * image.BytesPerPixel(); ++x) {
                noise = noise * 1103515245u + 12345u;
                // Rows take turns between noise, a ramp and a constant, so that different filters
                // suit different rows.
                row.push_back(static_cast<uint8_t>(y % 3 == 0 ? noise >> 16 : y % 3 == 1 ? x * 5 + y : 77));
            }
            image.Write({0, y, width, 1}, row);
        }
        for (const uint8_t byte : image.Bytes()) {
            if (format == PixelFormat::R8) {
                expected.insert(expected.end(), {byte, byte, byte, 255});
            } else {
                expected.push_back(byte);
            }
        }
        for (const int filter : {-1, 0, 1, 2, 3, 4}) {
            stbi_write_force_png_filter = filter;
            const Image decoded = Image::Decode(image.EncodePng(), "noise.png");
            // The setting is global to the encoder. It goes back to -1, the encoder's own choice,
            // before the assertions, which may leave the test early.
            stbi_write_force_png_filter = -1;
            ASSERT_EQ(decoded.Width(), width);
            ASSERT_EQ(decoded.Height(), height);
            EXPECT_TRUE(std::ranges::equal(decoded.Bytes(), expected))
                << width << "x" << height << ", filter " << filter;
        }
    }
}

}  // namespace
}  // namespace engine
