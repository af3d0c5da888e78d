/*
 * Runs the game's bundle downloader against a local HTTP server and checks what is queued, cached
 * on disk, loaded and reported as failed. Launch writes a manifest, reboots the game and points it
 * at the server. A test that launches twice thereby plays a restart in which the cache on disk
 * outlives the process state. The server packs a small bundle for whatever name is requested,
 * unless the test has set another body. The tests then poll with WaitUntil, because downloads move
 * on only as the game runs. The two tests at the end need no game: they check manifest lookups and
 * the text for byte counts.
 */
#include "game/content/bundles/bundles.h"

#include <atomic>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/streaming_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"
#include "engine/net/digest.h"
#include "engine/net/reachability.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/content/widgets/bundled_assets.h"
#include "game/core/app.h"
#include "game/qa/cheats.h"
#include "game/services/service_settings.h"
#include "game_support/game_test.h"
#include "support/http_server.h"
#include "support/socket_servers.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using Status = BundlesDownloadState::Status;
using Error = BundleState::Error;

/// The game with a manifest of bundles "B0", "B1"... that are not included, and a content server that has them.
class BundlesTest : public support::GameTest {
protected:
    // One more than the largest group requested here (31), which in turn is one more than the
    // thirty bundles expected to stay loaded.
    static constexpr int Count = 32;

    // The asset's file stem matches the name that LaunchVersion lists under Assets: B0 holds
    // resources/B0Text.txt and is found as "B0Text".
    static std::string Packed(const std::string& name) {
        return engine::PackBundle(name, {{"resources/" + name + "Text.txt", "text of " + name}});
    }

    // The streaming path, the network and the URL are set between Reboot and StartApp, so the app
    // already finds them when it starts. A failed ASSERT here leaves only this function, and
    // bundles then keeps its earlier value.
    void Launch(const std::string& manifest) {
        folder.Write("streaming/Bundles/Manifest", manifest);
        Reboot();
        engine::StreamingAssets::SetPath(folder / "streaming");
        engine::OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
        ServiceSettings::Current().bundlesUrl = server.Url();
        StartApp();
        ASSERT_TRUE(WaitUntil([] { return !App::ExtraLoading(); }));
        bundles = App::Bundles();
    }

    // Launching again with the same number plays a plain restart; another number plays an update
    // of the content.
    void LaunchVersion(int version) {
        engine::Json entries;
        for (int i = 0; i < Count; ++i) {
            const std::string name = fmt::format("B{}", i);
            entries.Add(engine::Json::Object{
                {"Name", name}, {"Version", version}, {"Size", 1000}, {"Assets", engine::Json::Array{name + "Text"}}});
        }
        // These two are not in any Group. The second has a name that would climb out of a folder
        // if it were used as a path, which the test of uncaching relies on.
        entries.Add(engine::Json::Object{{"Name", "Shipped"}, {"Included", true}});
        entries.Add(engine::Json::Object{{"Name", "../../data"}});
        Launch(engine::Json(engine::Json::Object{{"Bundles", entries}}).Dump());
    }

    // Gives B0 up to B(count - 1), so Group(2) is B0 and B1. It needs a finished Launch, because
    // it goes through bundles.
    BundleGroup Group(int count) const {
        Bundles::Names names;
        for (int i = 0; i < count; ++i) {
            names.push_back(fmt::format("B{}", i));
        }
        return bundles->GetBundlesByName(names);
    }

    // The name must be in the manifest, since the result of GetBundle is dereferenced unchecked.
    BundleState& StateOf(std::string_view name) const { return (*bundles)[*bundles->GetBundle(name)]; }

    /// If set, what the server answers in place of the bundle.
    std::atomic<const char*> garbage = nullptr;
    // Sent for every path when it is not empty and garbage is null. The test that fills it does so
    // before launching, whereas garbage is swapped while the game runs.
    std::string served;
    // The path "/B0" loses its slash and becomes the bundle name. garbage is tested as a pointer,
    // so any string it points at wins over the other two bodies, still with status 200. The
    // handler reads garbage and served, which are declared earlier and so are destroyed after the
    // server.
    support::HttpServer server{[this](const support::ServedRequest& request) {
        return engine::HttpResponse{.status = 200,
                                    .body = garbage          ? std::string(garbage)
                                            : served.empty() ? Packed(request.path.substr(1))
                                                             : served};
    }};
    // Fetched again at the end of each Launch, so that StateOf and Group speak of the app started
    // last.
    engine::Ref<Bundles> bundles;
};

TEST_F(BundlesTest, DownloadsThreeAtATimeAndKeepsThirtyLoaded) {
    LaunchVersion(1);
    EXPECT_FALSE(bundles->LoadAsset<engine::TextAsset>("B0Text"));
    const BundleGroup group = Group(31);
    // False means that the group is not ready yet; the call itself queues the downloads, and the
    // state reads Downloading before a frame has run.
    EXPECT_FALSE(bundles->Request(group));
    EXPECT_EQ(bundles->GetDownloadState(group).currentStatus, Status::Downloading);

    // Sampled at each check of the wait, so it holds the highest number of simultaneous downloads
    // seen until the queue is empty.
    size_t mostAtOnce = 0;
    ASSERT_TRUE(WaitUntil([&] {
        mostAtOnce =
            std::max<size_t>(mostAtOnce, std::ranges::count_if(bundles->DownloadQueue(), &BundleState::IsDownloading));
        return bundles->DownloadQueue().empty();
    }));
    EXPECT_EQ(mostAtOnce, 3u);
    // The sum follows the Size of 1000 in the manifest: 31 bundles give 31'000, whatever the
    // packed files really weigh.
    EXPECT_EQ(bundles->GetDownloadState(group).availableSize, 31'000);
    EXPECT_EQ(bundles->LoadedBundles().size(), 30u);
    // All 31 are on disk, but only 30 are loaded, so the group as a whole is cached without being
    // ready.
    EXPECT_TRUE(bundles->IsCached(group) && !bundles->IsReady(group));
    EXPECT_EQ(bundles->LoadAsset<engine::TextAsset>("B30Text")->Bytes(), "text of B30");
}

TEST_F(BundlesTest, ARequestOutlastsFailuresButCachingGivesUp) {
    LaunchVersion(1);
    engine::OverrideReachability(engine::Reachability::NotReachable);
    // B0 is requested and B1 merely cached, both without a connection. After two frames only the
    // request is still queued.
    bundles->Request(*bundles->GetBundle("B0"));
    bundles->Cache(*bundles->GetBundle("B1"));
    RunFrames(2);
    EXPECT_EQ(bundles->GetDownloadState(Group(1)).currentStatus, Status::ErrorNoInternetConnection);
    EXPECT_THAT(bundles->DownloadQueue(), testing::ElementsAre(&StateOf("B0")));

    // The server now answers with status 200, so the failure has to come from the content of the
    // body.
    garbage = "not a bundle";
    engine::OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    ASSERT_TRUE(WaitUntil([&] { return StateOf("B0").LastError() == Error::DownloadFailed; }));
    // B0 had already failed for want of a connection, so the attempt that met the bad body had to
    // wait out the retry interval first.
    EXPECT_GE(engine::Time::Real(), BundleState::RetryInterval);
    EXPECT_FALSE(StateOf("B0").IsCached());

    // Nothing is asked for again here: B0 arrives through its standing request, while B1 stays
    // uncached because its failure ended the matter.
    garbage = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return StateOf("B0").IsReady(); }));
    EXPECT_FALSE(StateOf("B1").IsCached());
}

TEST_F(BundlesTest, ADroppedConnectionFailsAndAStalledOneIsAbandoned) {
    LaunchVersion(1);
    using Ending = support::FaultyServer::Ending;
    for (const auto& [name, ending] : {std::pair{"B0", Ending::Close}, {"B1", Ending::Stall}}) {
        // The header promises 1000 bytes and only 400 follow, after which the connection closes or
        // goes silent. With 400 of 1000 received, the progress is 0.4.
        const support::FaultyServer faulty("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'x'),
                                           ending);
        // Changed after the launch and before Cache, so the download must take the URL in force
        // when it starts.
        ServiceSettings::Current().bundlesUrl = faulty.Url();
        BundleState& state = StateOf(name);
        bundles->Cache(state.bundle);
        if (ending == Ending::Stall) {
            ASSERT_TRUE(WaitUntil([&] { return state.AvailableSize() > 0; }));
            EXPECT_NEAR(bundles->GetDownloadState({&state.bundle}).Progress(), 0.4, 0.01);
            // A silent connection is still counted as downloading after 19 seconds; the wait below
            // then sees it given up.
            RunSeconds(19);
            EXPECT_TRUE(state.IsDownloading());
        }
        ASSERT_TRUE(WaitUntil([&] { return state.LastError() == Error::DownloadFailed; })) << name;
        // The state falls back to Unknown, and only LastError still tells that a download failed.
        EXPECT_EQ(state.CurrentStatus(), BundleState::Status::Unknown);
    }
}

using BundlePrefetch = support::GameTest;

TEST_F(BundlePrefetch, SaysWhenEveryCityIsCachedEvenWithBundleLoggingOff) {
    // With the cheat on, the log line would prove nothing about the case named in the test, so
    // this is a precondition.
    ASSERT_FALSE(Cheats::LogBundles);
    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    StartGame();
    ASSERT_EQ(App::State(), AppState::Menus);
    EXPECT_TRUE(RunUntil([&] { return Logged("_allRegionsCached"); }));
}

TEST_F(BundlesTest, ADamagedCopyIsDownloadedAgain) {
    LaunchVersion(1);
    ASSERT_TRUE(WaitUntil([&] { return bundles->Cache(Group(1)); }));
    // Overwrites the cached file of B0 at version 1. The relaunch keeps that version, so only the
    // damage can cause the second of the two server requests.
    engine::WriteFileAtomically(engine::BundleCache::File("B0", 1), "rubbish");
    LaunchVersion(1);
    EXPECT_TRUE(WaitUntil([&] { return bundles->Request(Group(1)); }));
    EXPECT_EQ(server.Requests().size(), 2u);
    TakeErrors();
}

TEST_F(BundlesTest, ADamagedIncludedBundleStopsTheGameNamingItsFileAndIsNeverDownloaded) {
    // Rubbish, and a good bundle with 64 bytes flipped inside a file that nothing reads yet.
    std::string noise(8192, '\0');
    uint32_t seed = 1;
    for (char& byte : noise) {
        // The unsigned arithmetic wraps at 32 bits and the start value is fixed, so each run makes
        // the same bytes. The first seed becomes 1015568748, whose top byte is 60.
        seed = seed * 1664525 + 1013904223;
        byte = static_cast<char>(seed >> 24);
    }
    std::string flipped = engine::PackBundle("Shipped", {{"resources/ShippedNoise.bytes", noise}});
    // Taken before the bytes are flipped, so the manifest carries the checksum of the good bundle
    // and the file no longer matches it.
    const uint32_t crc = engine::Crc32(flipped);
    for (size_t i = 0; i < 64; ++i) {
        // XOR with a value other than zero changes each of the 64 bytes, and the size of the file
        // stays the same.
        flipped[flipped.size() / 2 + i] ^= 0x5a;
    }
    for (const auto& [bytes, checksum] : {std::pair<std::string, uint32_t>{"rubbish", 0}, {flipped, crc}}) {
        const std::filesystem::path file = folder.Write("streaming/Bundles/Shipped", bytes);
        const engine::Json entry =
            engine::Json::Object{{"Name", "Shipped"}, {"Included", true}, {"Crc", static_cast<int64_t>(checksum)}};
        Launch(engine::Json(engine::Json::Object{{"Bundles", engine::Json::Array{entry}}}).Dump());
        // Request is repeated at each check and must still return false once the error has been
        // recorded.
        ASSERT_TRUE(WaitUntil([&] {
            return !bundles->Request(StateOf("Shipped").bundle) &&
                   StateOf("Shipped").LastError() == Error::InvalidBundle;
        }));
        EXPECT_THAT(engine::Runtime::Current().Failure(), testing::HasSubstr(file.string()));
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The game cannot go on")));
        // Asks again after the failure and lets three seconds pass: neither a download nor the
        // removal of the shipped file may follow. The request log spans both cases.
        bundles->Request(StateOf("Shipped").bundle);
        RunSeconds(3);
        EXPECT_TRUE(server.Requests().empty() && engine::FileExists(file));
    }
}

TEST_F(BundlesTest, AnIncludedBundleThatCannotBeReadStopsTheGameWithTheSystemsReason) {
    const engine::Json manifest = engine::Json::Object{
        {"Bundles", engine::Json::Array{engine::Json::Object{{"Name", "Shipped"}, {"Included", true}}}}};
    const std::filesystem::path file = folder / "streaming/Bundles/Shipped";
    // The order matters: in the first round no file exists, and the end of that round creates a
    // directory at the path for the second.
    for (const char* reason : {"No such file or directory", "Is a directory"}) {
        Launch(manifest.Dump());
        ASSERT_TRUE(WaitUntil([&] {
            return !bundles->Request(StateOf("Shipped").bundle) &&
                   StateOf("Shipped").LastError() == Error::InvalidBundle;
        })) << reason;
        EXPECT_THAT(engine::Runtime::Current().Failure(), testing::HasSubstr(file.string() + ": " + reason));
        TakeErrors();
        std::filesystem::create_directories(file);
    }
}

TEST_F(BundlesTest, AManifestThatCannotBeReadIsNamed) {
    // A directory in the manifest's place makes reading it fail. Launch would write a file there,
    // so the test takes the startup steps by itself.
    std::filesystem::create_directories(folder / "streaming/Bundles/Manifest");
    Reboot();
    engine::StreamingAssets::SetPath(folder / "streaming");
    StartApp();
    ASSERT_TRUE(WaitUntil([] { return !App::ExtraLoading(); }));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The bundle manifest " +
                                                                   (folder / "streaming/Bundles/Manifest").string())));
}

TEST_F(BundlesTest, ANewVersionReplacesTheOldAndOnlyTheCacheIsTouched) {
    LaunchVersion(3);
    ASSERT_TRUE(WaitUntil([&] { return bundles->Cache(Group(2)); }));
    LaunchVersion(3);
    EXPECT_TRUE(bundles->IsCached(Group(2)) && bundles->HasDownloadedBundle("B1"));

    const std::filesystem::path save = folder.Write("data/keep", "");
    // Of the three names, only B1 may lose anything: the second points outside the cache, and
    // "Unknown" has no manifest entry.
    bundles->UncacheBundles(bundles->GetBundlesByName({"B1", "../../data", "Unknown"}));
    EXPECT_TRUE(StateOf("B0").IsCached() && !StateOf("B1").IsCached() && engine::FileExists(save));

    // Neither this folder, which belongs to no bundle, nor B0 at version 3 may survive the launch
    // with version 4.
    std::filesystem::create_directories(Bundles::CachePath() / "stray");
    LaunchVersion(4);
    EXPECT_TRUE(std::filesystem::is_empty(Bundles::CachePath()));
    EXPECT_TRUE(WaitUntil([&] { return bundles->Request(Group(1)); }));
}

TEST_F(BundlesTest, WithoutAManifestThereAreNoBundles) {
    for (const char* manifest : {"", "{\"Bundles\": [", R"({"Bundles": [{"Name": 5}]})"}) {
        Launch(manifest);
        // Even an empty group, of which nothing could be missing, counts as neither cached nor
        // ready while there is no manifest.
        EXPECT_FALSE(bundles->ManifestReady() || bundles->IsCached({}) || bundles->Request(BundleGroup())) << manifest;
        EXPECT_EQ(bundles->GetDownloadState({}).currentStatus, Status::ErrorNoBundles);
        // An empty manifest passes without an error, while the truncated one and the one with a
        // number for a name must each report one.
        EXPECT_EQ(TakeErrors().empty(), *manifest == '\0');
    }
}

TEST_F(BundlesTest, TheStatusViewGoesFromButtonToErrorToDone) {
    LaunchVersion(1);
    const auto view = Spawn(R"({"template": "ui/Root", "children": [{"template": "content/DownloadStatus"}]})")
                          ->GetInChildren<BundleDownloadStatusView>();
    CompositeBundleDownloader content(*bundles, Group(2));
    int done = 0;
    view->OnDownloadDone.Add([&] { ++done; });
    view->SetSelectedBundle(&content);
    view->SetShowDownloadButton(true);
    // With the button shown, the view must wait for the press, so no request may reach the server
    // in these frames.
    RunFrames(5);
    EXPECT_TRUE(!view->IsDownloading() && server.Requests().empty());

    garbage = "";
    view->OnDownloadPressed();
    EXPECT_TRUE(view->IsDownloading());
    // Waiting for the queue to empty as well makes sure that no failed attempt is still under way
    // when the good answer is restored.
    ASSERT_TRUE(WaitUntil([&] { return view->ErrorShowing() && bundles->DownloadQueue().empty(); }));
    // The server did answer, so the view has to show the general failure and not the lack of a
    // connection.
    EXPECT_TRUE(engine::Scenes::Find("Failed") && !engine::Scenes::Find("NoConnection"));

    garbage = nullptr;
    // Started on the content and not through the view, which must still notice the end and report
    // it exactly once.
    content.Cache();
    ASSERT_TRUE(WaitUntil([&] { return content.IsCached(); }));
    RunFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(engine::Scenes::Find("Status"));
}

TEST_F(BundlesTest, PicturesAndSoundsAppearWhenTheirBundleDoes) {
    struct Poster : engine::Tracked, IBundledTexture {
        // The manifest lists only B0Text under B0, so the poster is looked up with its bundle and
        // not by asset name alone.
        engine::Ref<engine::Texture> GetTextureFromBundle(const Bundles::Bundle* bundle) const override {
            return App::Bundles()->LoadAsset<engine::Texture>("Poster", bundle);
        }
        bool HasThumbnail() const override { return true; }
        CompositeBundleDownloader Downloader() const override {
            return App::BundleDownloaderFactory().CreateTextureDownloader(bundle);
        }

        // Not a manifest name, so the first Setup finds no bundle and the setter's object stays
        // inactive.
        std::string bundle = "Missing";
    } poster;
    served = engine::PackBundle(
        "B0", {{"textures/Poster.png", engine::ContentFiles::Read("textures/pictures/HarbourPortrait.png")},
               {"sounds/Bell.wav", engine::ContentFiles::Read("sounds/interface/button.wav")}});
    LaunchVersion(1);
    const auto setter = Spawn(R"({"template": "ui/Root", "children": [{"template": "content/Thumbnail"}]})")
                            ->GetInChildren<BundleTextureSetter>();
    setter->Setup(&poster);
    EXPECT_FALSE(setter->Owner().IsActive());

    auto bell = engine::FromJson<Framework::BundledAudioClipInfo>(engine::Json::Object{{"clipName", "Bell"}});
    bell.Setup(StateOf("B0").bundle);
    poster.bundle = "B0";
    setter->Setup(&poster);
    EXPECT_FALSE(bell.IsReady());
    EXPECT_TRUE(WaitUntil([&] { return setter->Owner().GetInChildren<widgets::Picture>()->Texture() != nullptr; }));
    // The clip was never waited for: it becomes ready because it shares B0 with the picture.
    EXPECT_TRUE(bell.IsReady());
}

TEST(BundleManifest, DependenciesComeOnceAndAfterTheirOwn) {
    const BundleManifest manifest(R"({"Bundles": [{"Name": "A", "Dependencies": ["B", "Nowhere", "C"]},
        {"Name": "B", "Dependencies": ["C", "A"]}, {"Name": "C", "IsScene": true, "Assets": ["x"]}, {"Name": "D", "Assets": ["x"]}]})");
    // C needs nothing and comes first. A and B depend on each other, so one must precede its own
    // dependency, and here that is A. "Nowhere" has no entry and is left out, and C appears once
    // although both name it.
    std::string order;
    for (const auto* bundle : manifest.CollectDependencies(BundleGroup{manifest.Get("A")})) {
        order += bundle->name;
    }
    EXPECT_EQ(order, "CAB");
    // C and D both list "x". The asset lookup passes over C, which is a scene bundle, and gives D;
    // the scene lookup gives C.
    EXPECT_EQ(manifest.FindBundleAsset("x")->name + manifest.FindBundleScene("x")->name, "DC");
}

TEST(BundleDownloadStatusView, BytesAreShownInTheTotalsUnit) {
    // The next unit takes over at half its size: 511 stays in bytes, 512 becomes 0.5 KB. The
    // amount so far uses the total's unit, so 6000 bytes of 1 MB round to 0.00.
    const std::tuple<int64_t, int64_t, const char*> cases[] = {
        {100, 511, "100 / 511 B"},        {0, 512, "0.00 / 0.5 KB"},        {0, 524'288, "0.00 / 0.5 MB"},
        {6000, 1 << 20, "0.00 / 1.0 MB"}, {0, 512 << 20, "0.00 / 0.50 GB"}, {-1, 5, ""}};
    for (const auto& [available, total, text] : cases) {
        EXPECT_EQ(BundleDownloadStatusView::FormatBytes(available, total), text);
    }
}

}  // namespace
}  // namespace quorrel
