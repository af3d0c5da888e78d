/*
 * Packs small bundles in memory and loads them from bytes, from files, from a local HTTP server
 * and from file URLs, checking what they give and what is left on disk. A transfer goes through
 * Fetch, which waits until it is done, and the result is then compared with the requests the
 * server counted and with the state of BundleCache. Several tests build on what an earlier step
 * left behind, such as a cached version, a loaded bundle or a damaged file, so the order of their
 * statements matters.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_transfer.h"
#include "engine/assets/streaming_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/net/digest.h"
#include "support/engine_test.h"
#include "support/errors.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::HttpServer;

class BundleTest : public support::EngineTest {
protected:
    // Waits for the transfer to end but does not ask whether it succeeded, so the caller checks
    // Bundle(), Status() or ErrorText(). A crc of 0 means that no checksum is compared.
    std::shared_ptr<BundleTransfer> Fetch(const std::string& url, int version, uint32_t crc = 0) {
        const auto transfer = BundleTransfer::Start(url, version, crc);
        EXPECT_TRUE(WaitUntil([&] { return transfer->IsDone(); }));
        return transfer;
    }

    // One text, one template and one scene, the two assets sharing the name Crate so that only the
    // requested type can tell them apart.
    const std::string bytes = PackBundle("Props", {{"resources/Crate.txt", "fragile"},
                                                   {"templates/props/Crate.json", R"({"name": "Crate"})"},
                                                   {"scenes/Yard.json", R"({"objects": []})"}});
};

TEST_F(BundleTest, ALoadedBundleGivesItsAssetsAndScenesUntilItIsUnloaded) {
    EXPECT_FALSE(Scenes::Exists("Yard"));
    const auto bundle = AssetBundle::LoadFromMemory(bytes);
    // The same bytes loaded again give the bundle that is already loaded, not a second one.
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), bundle);
    EXPECT_TRUE(Scenes::Exists("Yard"));
    const Ref<TextAsset> text = bundle->LoadAsset<TextAsset>("Crate");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Crate"), text);
    const Ref<SceneObject> crate = bundle->LoadAsset<SceneObject>("Crate");
    EXPECT_FALSE(bundle->LoadAsset("Barrel"));
    // The scene is reached through Scenes and does not count here, which leaves the text and the
    // template.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 2u);

    bundle->Unload();
    EXPECT_FALSE(Scenes::Exists("Yard"));
    // Assets handed out before Unload stay usable, and a template can still be instantiated; only
    // asking the bundle for more fails.
    EXPECT_EQ(text->Bytes(), "fragile");
    EXPECT_EQ(Instantiate(crate)->Name(), "Crate(Clone)");
    EXPECT_ERROR(bundle->LoadAsset("Crate"), "unloaded");
}

TEST_F(BundleTest, EachVersionIsDownloadedOnceIntoItsOwnFolder) {
    const HttpServer server({.status = 200, .body = bytes});
    const std::string url = server.Url() + "Download/Props";
    EXPECT_EQ(Fetch(url, 3, Crc32(bytes))->Bundle()->Name(), "Props");
    // The folder's name is the SHA-1 of the bundle's name followed directly by the version, padded
    // with zeros. A change to this scheme would orphan entries that are already on disk.
    EXPECT_TRUE(fs::exists(options.folders.cache / "files/LudraCache/Shared" /
                           ToHex(Sha1("Props00000000000000000000000000000003"))));
    EXPECT_TRUE(BundleCache::IsVersionCached("Props", 3));
    EXPECT_FALSE(BundleCache::IsVersionCached("Props", 4));

    // After the restart only the files on disk can answer, so the request count staying at 1 shows
    // that version 3 came from the cache. Version 4 has a folder of its own and costs a second
    // request.
    Reboot();
    EXPECT_TRUE(Fetch(url, 3)->Bundle());
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(Fetch(url, 4)->Bundle());
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(BundleCache::Clear());
    EXPECT_FALSE(BundleCache::IsVersionCached("Props", 3));
}

TEST_F(BundleTest, ADownloadThatIsCutOrNoSoundBundleLeavesNoCacheEntry) {
    const std::string half = bytes.substr(0, bytes.size() / 2);
    std::string flipped = bytes;
    // The name is 9 characters long and the data follows it, so 11 past its start is the third
    // byte of the data.
    flipped[flipped.find("Crate.txt") + 11] ^= 1;
    // The header promises the whole length, but the connection closes after half of it.
    const support::FaultyServer cut(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", bytes.size(), half),
                                    support::FaultyServer::Ending::Close);
    EXPECT_NE(Fetch(cut.Url() + "Props", 1)->ErrorText(), "");

    HttpServer server({.status = 404});
    EXPECT_EQ(Fetch(server.Url() + "Props", 1)->ErrorText(), "404 Not Found");
    // All of these arrive with status 200, so only a check of the content can refuse them. The
    // last is a well-formed archive whose entry would climb out of its folder.
    for (const std::string& body :
         {half, flipped, std::string("<html>"), std::string(), PackBundle("Props", {{"../../escape.txt", "x"}})}) {
        server.SetAnswer({.status = 200, .body = body});
        const auto transfer = Fetch(server.Url() + "Props", 1);
        EXPECT_THAT(transfer->ErrorText(), testing::HasSubstr("/Props"));
        EXPECT_FALSE(transfer->Bundle());
    }
    server.SetAnswer({.status = 200, .body = bytes});
    EXPECT_THAT(Fetch(server.Url() + "Props", 1, Crc32(bytes) + 1)->ErrorText(), testing::HasSubstr("checksum"));
    // Not even the cache's root may exist after this many failures, so nothing may be created
    // there before a download has proved sound.
    EXPECT_FALSE(fs::exists(BundleCache::Path()));
}

TEST_F(BundleTest, ADamagedCacheEntryIsDroppedAndDownloadedAgain) {
    const HttpServer server({.status = 200, .body = bytes});
    WriteFileAtomically(BundleCache::File("Props", 1), "rotten");
    // The damaged entry costs this fetch its bundle and reports one error. Because the entry is
    // dropped, the next fetch goes to the server and succeeds.
    EXPECT_FALSE(Fetch(server.Url() + "Props", 1)->Bundle());
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Fetch(server.Url() + "Props", 1)->Bundle());
}

TEST_F(BundleTest, AFilesChecksumCoversAllOfItAndAWrongOneRefusesIt) {
    // Stored as it is, so that the file is several times the slice that the check reads at once.
    std::string noise(size_t{600} << 10, '\0');
    uint32_t seed = 7;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    const std::string packed = PackBundle("Noise", {{"resources/Noise.png", noise}});
    const fs::path folder = options.folders.cache / "bundles";
    WriteFileAtomically(folder / "Noise", packed);
    std::string changed = packed;
    // Changes a byte eight from the end of the noise, almost 600 KiB into the file, so a checksum
    // over the first slice alone would miss it.
    changed[packed.find(noise.substr(noise.size() - 16)) + 8] ^= 1;
    WriteFileAtomically(folder / "Changed", changed);

    EXPECT_THAT([&] { AssetBundle::LoadFromFile(folder / "Changed", Crc32(packed)); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Changed has the wrong checksum")));
    EXPECT_THAT([&] { AssetBundle::LoadFromFile(folder / "Missing", Crc32(packed)); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Missing")));
    const auto bundle = AssetBundle::LoadFromFile(folder / "Noise", Crc32(packed));
    EXPECT_EQ(bundle->Name(), "Noise");
    EXPECT_EQ(AssetBundle::LoadFromFile(folder / "Noise", Crc32(packed)), bundle);
}

TEST_F(BundleTest, AnIncludedBundleIsReadInPlaceWithinOneFrame) {
    StreamingAssets::SetPath(folder.Path() / "streaming");
    WriteFileAtomically(StreamingAssets::Path() / "Bundles/Props", bytes);
    const std::string base = "file://" + StreamingAssets::Path().string() + "/Bundles/";
    // Started directly, since Fetch would wait however many frames it took and so hide a slow
    // read.
    const auto transfer = BundleTransfer::Start(base + "Props", 1);
    RunFrames();
    EXPECT_TRUE(transfer->Bundle());
    // is_empty throws for a path that does not exist, so this asks for a folder that is there and
    // holds no copy of the bundle.
    EXPECT_TRUE(fs::is_empty(BundleCache::Path() / BundleCache::FolderName("Props", 1)));
    EXPECT_EQ(Fetch(base + "Absent", 1)->Status(), 404);
}

TEST_F(BundleTest, ABundleFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    StreamingAssets::SetPath(folder.Path() / "streaming");
    const fs::path bundles = StreamingAssets::Path() / "Bundles";
    fs::create_directories(bundles / "Folder");
    // The link's target is relative and names the link itself, so following it never ends and the
    // system gives up.
    fs::create_symlink("Loop", bundles / "Loop");
    const std::pair<const char*, const char*> cases[] = {
        {"Absent", "No such file or directory"},
        {"Folder", "Is a directory"},
        {"Loop", "Too many levels of symbolic links"},
    };
    for (const auto& [name, reason] : cases) {
        // The whole message is compared, so the transfer and the direct load must word the failure
        // alike, with the full path and the system's reason.
        const std::string said = fmt::format("Cannot read {}: {}", (bundles / name).string(), reason);
        const auto included = Fetch("file://" + bundles.string() + "/" + name, 1);
        EXPECT_EQ(included->Status(), 404) << name;
        EXPECT_EQ(included->ErrorText(), said);
        // Loaded straight from the file, with its checksum checked first or not at all.
        for (const uint32_t crc : {0u, Crc32(bytes)}) {
            EXPECT_THAT([&] { AssetBundle::LoadFromFile(bundles / name, crc); },
                        testing::ThrowsMessage<Error>(testing::StrEq(said)))
                << name << " " << crc;
        }
    }
}

}  // namespace
}  // namespace engine
