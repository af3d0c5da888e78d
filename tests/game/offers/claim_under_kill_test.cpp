#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/offers/custom_banner.h"
#include "game/offers/remote_offer.h"
#include "game/persistence/profile/profile.h"
#include "game_support/killed_runs.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/server.h"

namespace quorrel {
namespace {

using engine::Json;

constexpr const char* FolderVariable = "QUORREL_CLAIM_FOLDER";
constexpr const char* ServiceVariable = "QUORREL_CLAIM_SERVICE";
constexpr int DefaultRuns = 4;
constexpr int Gems = 100;
constexpr int Gift = 500;
constexpr const char* Banners = R"({"bundleId": "com.quibbix.quorrel", "banners": [
    {"id": "gems", "Action": 3, "Item": {"ID": "5d93b6f1", "Amount": 500}}
]})";

/// The game on a data folder and an offers service that outlive the games killed on them.
class ClaimUnderKillTest : public support::ServicesTest {
protected:
    /// With the menus, whose popup shows the banner, or without, when only the root settles what a run left.
    void Start(const std::filesystem::path& data, const std::string& service, bool menus) {
        options.folders.data = data;
        SetService("offersUrl", service);
        Reboot();
        menus ? StartGame() : StartApp();
    }

    /// A new player with some gems, and the game that claims the banner's gift on his data folder.
    support::KilledRuns NewPlayer(const std::filesystem::path& data, const std::string& service) {
        Start(data, service, false);
        App::User()->SetHardCurrency(Gems);
        Reboot();
        return {"ClaimUnderKillTest.DISABLED_ClaimsAGiftUntilKilled",
                {{FolderVariable, data}, {ServiceVariable, service}}};
    }

    /// Runs until the root's first download has ended, and with it the settling of what an earlier run left.
    void Downloaded() {
        bool downloaded = false;
        App::RemoteOffer()->BannerDownloaded.Add([&downloaded] { downloaded = true; });
        ASSERT_TRUE(WaitUntil([&] { return downloaded; }, 20));
        Settle();
    }
};

/// Whether the service has recorded the player's claim, which it then leaves out of his list.
bool ClaimedOnService(services::Server& server, const std::string& userId) {
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    const auto answer = client.Get("/offers", httplib::Params{{"userid", userId}, {"bundleid", RemoteOffer::BundleId}},
                                   httplib::Headers{});
    return answer && answer->status == 200 && Json::Parse(answer->body).AsArray().empty();
}

TEST_F(ClaimUnderKillTest, KilledAroundAClaimThePlayerHasTheGiftOnceIfTheServiceHasTheClaimAndElseNot) {
    engine::TemporaryFolder content;
    engine::TemporaryFolder serviceData;
    support::WriteServicesContent(content.Path());
    std::filesystem::create_directories(content.Path() / "offers");
    engine::WriteFileAtomically(content.Path() / "offers/banners.json", Banners);
    // Every run's player is new, and the stand-in would offer a new player nothing on his first day.
    services::Server server(services::ServerOptions{.dataFolder = serviceData.Path(),
                                                    .contentFolder = content.Path(),
                                                    .picturesFolder = serviceData.Path(),
                                                    .everyBanner = true});
    const std::string service = server.Url() + "offers";
    std::mt19937 random(17);
    // From the press to the gift, on a player of its own.
    const std::optional<support::KilledRuns::Window> window = NewPlayer(folder / "measured", service).Measure();
    ASSERT_TRUE(window) << "an unkilled run did not have the gift";
    std::cout << "claim under kill: " << window->start.count() << " ms to start, " << window->work.count()
              << " ms to the gift\n";
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int claimed = 0;
    for (int run = 0; run < runs; ++run) {
        // A new player each time, since a player claims a banner once.
        const std::filesystem::path data = folder / ("game" + std::to_string(run));
        static_cast<void>(NewPlayer(data, service).KillAtRandom(random, *window));

        for (int start = 0; start < 2; ++start) {
            Start(data, service, false);
            Downloaded();
            const bool onService = ClaimedOnService(server, App::UserId());
            EXPECT_EQ(App::User()->HardCurrency(), Gems + Gift * static_cast<int>(onService))
                << "after run " << run << ", start " << start;
            const std::shared_ptr<RemoteOffer::BannerStatus> status = App::RemoteOffer()->FindStatusById("gems");
            EXPECT_EQ(status && status->Claimed, onService) << "after run " << run << ", start " << start;
            EXPECT_FALSE(status && status->Claim) << "after run " << run << ", start " << start;
            claimed += onService && start == 0;
            // A game left running here would save over the next run's work when it quits.
            Reboot();
        }
    }
    // Most runs are killed around the claim; one in four at least claims, so that a few runs cannot miss them all.
    EXPECT_GE(claimed * 4, runs);
    std::cout << "claim under kill: " << runs << " runs, " << claimed << " claimed on the service\n";
}

/// Accepts the banner's popup in the menus, as a player does. It reports its gems before the press and once the gift
/// has come, which ends its work, then waits to be killed.
TEST_F(ClaimUnderKillTest, DISABLED_ClaimsAGiftUntilKilled) {
    const char* data = std::getenv(FolderVariable);
    const char* service = std::getenv(ServiceVariable);
    ASSERT_TRUE(data && service && support::KilledRuns::Output() >= 0);
    Start(data, service, true);
    const engine::Ref<Menu::CustomBanner> popup = engine::Scenes::Find<Menu::CustomBanner>(engine::Inactive::Include);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(WaitUntil([&] { return popup->Owner().IsActive(); }, 20));
    support::KilledRuns::Report(App::User()->HardCurrency());
    popup->OnAccept();
    ASSERT_TRUE(WaitUntil([] { return App::User()->HardCurrency() > Gems; }, 5));
    support::KilledRuns::Report(App::User()->HardCurrency());
    support::KilledRuns::ReportEnd();
    for (;;) {
        static_cast<void>(RunUntil([] { return false; }, 1));
    }
}

}  // namespace
}  // namespace quorrel
