/*
 * Runs the game against a content server on loopback while its own shipped files lack the gear's
 * bundle, and checks that the arena is ready only once that bundle has arrived. The constructor
 * starts the server, restarts the game with the server's address and reports the network as
 * unreachable. Each test first looks at the blocked state, then switches reachability and waits.
 * The server's request log proves that the gear came over the network.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/assets/streaming_assets.h"
#include "engine/base/temporary_folder.h"
#include "engine/net/reachability.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/qa/arena_tester.h"
#include "game_support/services_test.h"
#include "game_support/shipped_bundles.h"
#include "game_support/weapons.h"
#include "services/server.h"

namespace quorrel {
namespace {

constexpr const char* GearBundle = "GearsBundle";

/// The game without the gear's bundle on the device, and the content server of the services on loopback that has it,
/// out of reach until a test connects the device.
class ArenaBundlesTest : public support::ServicesTest {
protected:
    ArenaBundlesTest() {
        // Taken before SetPath below points the assets at the reduced copy, so that the server can
        // still hand out the full set.
        const std::filesystem::path shipped = engine::StreamingAssets::Path();
        server.emplace(services::ServerOptions{
            .dataFolder = data.Path(),
            .contentFolder = engine::Folders::InstalledContent().front() / "services",
            .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
            .bundlesFolder = shipped / "Bundles",
        });
        support::ShipWithout(folder / "streaming", {GearBundle});
        SetService("bundlesUrl", server->Url() + "bundles/");
        Reboot();
        engine::StreamingAssets::SetPath(folder / "streaming");
        engine::OverrideReachability(engine::Reachability::NotReachable);
    }

    static Game::Multiplayer::MultiplayerManager& Arena() { return *App::PvpManager(); }

    // Compares the whole request target: "GearsBundle" matches "/bundles/GearsBundle" and nothing
    // longer, so a query string or a subfolder would not count.
    bool Served(const std::string& bundle) const {
        return std::ranges::any_of(server->Requests(), [&](const services::LoggedRequest& request) {
            return request.target == "/bundles/" + bundle;
        });
    }

    engine::TemporaryFolder data;
    std::optional<services::Server> server;
};

TEST_F(ArenaBundlesTest, TheGearIsDownloadedInTheBackgroundWithTheArenasScenes) {
    StartGame();
    RunSeconds(2);
    EXPECT_FALSE(Arena().IsCached()) << "the arena counts as on the device without the gear";
    EXPECT_TRUE(Arena().CanDownload());

    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    // Nothing here asks for a download. The wait ends only if the game starts one by itself after
    // the change of reachability.
    ASSERT_TRUE(WaitUntil([] { return Arena().IsCached(); }));
    EXPECT_TRUE(Served(GearBundle));
    EXPECT_TRUE(App::Bundles()->HasDownloadedBundle(GearBundle));
    EXPECT_FALSE(Arena().CanDownload());
}

TEST_F(ArenaBundlesTest, AMatchWaitsForTheGearThatItsOpponentsWear) {
    StartApp();
    ASSERT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
    support::GiveWeapon("Harrow");
    bool loaded = false;
    engine::Tracked listener;
    App::LevelLoaded.Add(&listener, [&loaded](auto&...) { loaded = true; });
    Game::Multiplayer::ArenaTester::StartMatch(5, 2, 0);
    // Time for a load that comes too early to show itself. The state is already Level by then,
    // while LevelLoaded must not have fired.
    RunSeconds(5);
    EXPECT_EQ(App::State(), AppState::Level);
    EXPECT_FALSE(loaded) << "the match loaded before the gear was there";
    EXPECT_FALSE(Arena().IsReady());

    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    ASSERT_TRUE(WaitUntil([&loaded] { return loaded; }));
    EXPECT_TRUE(Served(GearBundle));
    EXPECT_TRUE(App::Bundles()->IsReady(App::Bundles()->GetEquipmentBundle()));
    EXPECT_TRUE(Arena().IsReady());
}

}  // namespace
}  // namespace quorrel
