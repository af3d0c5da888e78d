#include <gtest/gtest.h>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/streaming_assets.h"
#include "engine/base/files.h"
#include "engine/net/reachability.h"
#include "game/campaign/region_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/qa/arena_tester.h"
#include "game/services/service_settings.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/shipped_bundles.h"
#include "game_support/weapons.h"
#include "support/http_server.h"

namespace quorrel {
namespace {

/// The game without the regatta's mission bundle or the arena's scenes on the device, and a content server on loopback
/// that has them, out of reach until a test connects the device.
class MissionAssets : public support::GameTest {
protected:
    MissionAssets() {
        support::ShipWithout(folder / "streaming", {EventBundle, ArenaBundle});
        engine::StreamingAssets::SetPath(folder / "streaming");
        engine::OverrideReachability(engine::Reachability::NotReachable);
        ServiceSettings::Current().bundlesUrl = server.Url();
        clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
        StartApp();
        EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
        support::GiveWeapon("Harrow");
        App::LevelLoaded.Add(&listener, [this](auto&...) { loaded = true; });
    }

    /// The level started goes no further than its state until the bundle is there, and then loads.
    void ExpectTheStartToWaitFor(const std::string& bundle, const LevelData& level) {
        RunSeconds(5);
        EXPECT_EQ(App::State(), AppState::Level);
        EXPECT_EQ(level.NumberOfStarts(), 0) << "the level started before " << bundle << " was there";
        EXPECT_FALSE(loaded);

        engine::OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
        ASSERT_TRUE(WaitUntil([this] { return loaded; }));
        EXPECT_TRUE(App::Bundles()->IsReady({App::Bundles()->GetBundle(bundle)}));
        EXPECT_EQ(level.NumberOfStarts(), 1);
        EXPECT_EQ(App::CurrentLevel(), &level);
    }

    static constexpr const char* EventBundle = "HarbourRegattaScenes";
    static constexpr const char* ArenaBundle = "PvpScenes";

    /// The game's own copy of a bundle that it ships, and a bundle of one text for one that it does not.
    support::HttpServer server{
        [shipped = engine::StreamingAssets::Path() / "Bundles"](const support::ServedRequest& request) {
            const std::string name = request.path.substr(1);
            return engine::HttpResponse{.status = 200,
                                        .body = std::filesystem::exists(shipped / name)
                                                    ? engine::ReadFile(shipped / name)
                                                    : engine::PackBundle(name, {{"resources/" + name + ".txt", name}})};
        }};
    engine::Tracked listener;
    bool loaded = false;
};

TEST_F(MissionAssets, AnEventLevelWaitsForTheEventsBundles) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
    support::ReceiveRemoteConfig(
        R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 10, "Events": [{"Type": "Regatta"}]}})");
    RunFrames(2);
    const engine::Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    ASSERT_TRUE(events->Enabled());
    App::PlayLevel(events->Level());
    ExpectTheStartToWaitFor(EventBundle, *events->Level());
}

TEST_F(MissionAssets, AnArenaMatchWaitsForTheArenasBundles) {
    Game::Multiplayer::ArenaTester::StartMatch(5, 2, 0);
    ExpectTheStartToWaitFor("PvpScenes", *App::PvpManager()->MultiplayerLevelData());
}

}  // namespace
}  // namespace quorrel
