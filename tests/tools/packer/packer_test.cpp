/*
 * Packs a tiny set of files into two bundles in a temporary folder, then reads back the manifest
 * and the bundles. The fixture lays out authored and generated sources and one declaration, and
 * the tests change some of these and pack again. They check that the manifest matches the bytes,
 * that only affected bundles are rebuilt, and that mistakes are named.
 */
#include "packer/packer.h"

#include "engine/assets/bundle_archive.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/net/digest.h"
#include "support/errors.h"
#include "support/temporary_folder.h"

namespace packer {
namespace {

using engine::Json;

class PackerTest : public testing::Test {
protected:
    PackerTest() {
        Write("authored/scenes/dock/Dock.json", "{}");
        Write("authored/models/Crane.glb", "by an artist");
        Write("generated/models/Crane.glb", "generated");
        Write("generated/models/deep/Ship.glb", "ship");
        Write("declared/dock.json", R"([{"name": "Models", "files": ["models/*"], "preload": true},
            {"name": "Scenes", "files": ["scenes/dock/*", "models/Crane.glb"], "dependencies": ["Models"]}])");
    }

    void Write(const std::string& path, const std::string& bytes) { engine::WriteFileAtomically(root / path, bytes); }
    // Entry 0 is Models and entry 1 is Scenes. An index past the end throws.
    Json Entry(size_t index) {
        return Json::Parse(engine::ReadFile(root / "out/Manifest"))["Bundles"].AsArray().at(index);
    }

    support::TemporaryFolder folder;
    // `folder`, `root` and `options` must keep this order, because each is initialised from the
    // one before.
    const std::filesystem::path root = folder.Path();
    const Options options{
        root / "declared", root / "out", root / "stamps.json", {root / "authored", root / "generated"}};
};

TEST_F(PackerTest, TheManifestDescribesTheBundlesTruly) {
    // Pack returns the number of bundles it wrote, not the number declared.
    EXPECT_EQ(Pack(options), 2);
    const std::string bytes = engine::ReadFile(root / "out/Models");
    const uint32_t crc = engine::Crc32(bytes);
    EXPECT_EQ(Entry(0).Dump(),
              fmt::format(R"({{"Name":"Models","Crc":{},"Version":{},"Size":{},"Included":true,)"
                          R"("Preload":true,"IsScene":false,"Assets":["Crane","Ship"],"Dependencies":[]}})",
                          crc, crc & 0x7FFFFFFF, bytes.size()));
    // Crane is missing from the assets because the bundle depends on Models, which already holds
    // it.
    EXPECT_THAT(Entry(1).Dump(), testing::HasSubstr(R"("IsScene":true,"Assets":["Dock"],"Dependencies":["Models"])"));
    // The authored folder comes first in the options, so its file is taken over the generated one.
    EXPECT_EQ(engine::BundleArchive(root / "out/Models").Read("models/Crane.glb"), "by an artist");
}

TEST_F(PackerTest, OnlyWhatChangedIsPackedAgain) {
    Pack(options);
    const Json before = Entry(0);
    EXPECT_EQ(Pack(options), 0);
    std::filesystem::remove(root / "out/Models");
    EXPECT_EQ(Pack(options), 1);
    // Packing the same sources again has to give the same checksum and size.
    EXPECT_EQ(Entry(0), before);
    Write("generated/models/deep/Ship.glb", "a longer ship");
    // Ship.glb is only in Models, so Scenes is left alone.
    EXPECT_EQ(Pack(options), 1);
    EXPECT_NE(Entry(0)["Version"], before["Version"]);
    Write("declared/dock.json", "[]");
    Pack(options);
    // A bundle that is no longer declared is deleted from the output.
    EXPECT_FALSE(engine::FileExists(root / "out/Models"));
}

TEST_F(PackerTest, AMistakeInADeclarationIsNamed) {
    for (const auto& [entry, problem] : {std::pair{R"({"name": "A", "files": ["sounds/*"]})", "no file matches"},
                                         {R"({"name": "../A", "files": []})", "legal"},
                                         {R"({"name": "Models", "files": []})", "another bundle"},
                                         {R"({"name": "A", "files": [], "dependencies": ["B"]})", "named B"}}) {
        // Overwrites the previous case and stands beside dock.json, whose "Models" is what the
        // third case collides with.
        Write("declared/more.json", fmt::format("[{}]", entry));
        EXPECT_ERROR(Pack(options), problem);
    }
}

}  // namespace
}  // namespace packer
