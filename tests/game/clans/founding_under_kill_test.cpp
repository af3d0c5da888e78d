#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include <httplib.h>

#include "../ui/menus_fixture.h"
#include "engine/assets/assets.h"
#include "engine/base/json.h"
#include "engine/base/stored_settings.h"
#include "engine/base/temporary_folder.h"
#include "game/campaign/region_list.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/forms/clans_create_window.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/late_answers.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/windows/control.h"
#include "game_support/killed_runs.h"
#include "game_support/services_content.h"
#include "services/server.h"
#include "widgets/controls/text_input.h"

namespace quorrel {
namespace {

using engine::Json;

constexpr const char* FolderVariable = "QUORREL_FOUNDING_FOLDER";
constexpr const char* ServiceVariable = "QUORREL_FOUNDING_SERVICE";
constexpr int DefaultRuns = 4;
constexpr int Gems = 100;

/// The menus with squads on, on a data folder and a clans service that outlive the games killed on them.
class FoundingUnderKillTest : public MenusFixture {
protected:
    ~FoundingUnderKillTest() override { Edition::Current() = Edition(); }

    /// With the menus, whose squads view settles what an earlier run left, or without.
    void Start(const std::filesystem::path& data, const std::string& service, bool menus = true) {
        options.folders.data = data;
        SetService("environments", Json::Object{{"pvp", Json::Object{{"staging", service}}}});
        Reboot();
        desktop::InstallServices();
        Edition::Current().clans = true;
        menus ? StartGame() : StartApp();
        Settle();
    }

    /// A player in the second city with gems to spend and a name the arena knows, who has never had a squad, and
    /// the game that founds one on his data folder.
    support::KilledRuns NewPlayer(const std::filesystem::path& data, const std::string& service) {
        Start(data, service, false);
        App::User()->Regions()[1]->Unlock();
        App::User()->SetHardCurrency(Gems);
        App::PvpManager()->RegisterPlayer("Ann", [](auto) {});
        Settle();
        EXPECT_FALSE(App::ClansInteractor()->ClanPlayer().PublicId().empty());
        Reboot();
        return {"FoundingUnderKillTest.DISABLED_FoundsASquadUntilKilled",
                {{FolderVariable, data}, {ServiceVariable, service}}};
    }

    static Game::Clans::ClansInteractor& Clans() { return *App::ClansInteractor(); }
    static int PriceOfASquad() {
        return engine::Assets::Load<StoreItemPackData>("store/packs/clans/ClanCreate")->HardCurrencyCost().value();
    }
};

/// The squads that the service says the player owns.
size_t OwnedOnService(services::Server& server, const std::string& publicId) {
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    const auto answer = client.Get("/pvp/clans/players/" + publicId);
    return answer && answer->status == 200 ? Json::Parse(answer->body)["clans"]["owned"].AsArray().size() : 0;
}

TEST_F(FoundingUnderKillTest, KilledAroundAFoundingThePlayerHasPaidAndHasTheSquadOrNeither) {
    engine::TemporaryFolder content;
    engine::TemporaryFolder serviceData;
    support::WriteServicesContent(content.Path());
    services::Server server(services::ServerOptions{
        .dataFolder = serviceData.Path(), .contentFolder = content.Path(), .picturesFolder = serviceData.Path()});
    const std::string service = server.Url() + "pvp/";
    std::mt19937 random(13);
    // From the press to the squad's screen, on a player of its own.
    const std::optional<support::KilledRuns::Window> window = NewPlayer(folder / "measured", service).Measure();
    ASSERT_TRUE(window) << "an unkilled run did not show its squad";
    std::cout << "founding under kill: " << window->start.count() << " ms to start, " << window->work.count()
              << " ms to the squad\n";
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int runsThatPaid = 0;
    int founded = 0;
    int paidBack = 0;
    for (int run = 0; run < runs; ++run) {
        // A new player each time, since a player founds one squad.
        const std::filesystem::path data = folder / ("game" + std::to_string(run));
        const int64_t last = NewPlayer(data, service).KillAtRandom(random, *window);

        // Long enough for any founding that left to have been carried out, so that no price still waits: the game
        // runs that long, since the wait counts the time it sees pass.
        Start(data, service, false);
        RunSeconds(LateAnswers::Seconds + 1);
        Start(data, service);
        const bool paid = last == Gems - PriceOfASquad();
        runsThatPaid += paid;
        const size_t owned = OwnedOnService(server, Clans().ClanPlayer().PublicId());
        ASSERT_LE(owned, 1u) << "after run " << run;
        EXPECT_EQ(App::User()->HardCurrency(), Gems - PriceOfASquad() * static_cast<int>(owned)) << "after run " << run;
        EXPECT_EQ(Clans().LocalPlayerRole(), owned ? ClanRoles::Owner : ClanRoles::None) << "after run " << run;
        EXPECT_FALSE(CustomPrefs::HasKey("ClanCreate_Key") || engine::Settings().HasKey("ClanCreate_Key"))
            << "after run " << run;
        founded += static_cast<int>(owned);
        paidBack += paid && !owned;
        // A game left running here would save over the next run's work when it quits.
        Reboot();
    }
    // Most runs are killed once the gems are paid; one in four at least, so that a few runs cannot miss them all.
    EXPECT_GE(runsThatPaid * 4, runs);
    std::cout << "founding under kill: " << runs << " runs, " << runsThatPaid << " killed after paying, " << founded
              << " with a squad, " << paidBack << " paid back\n";
}

/// Founds a squad through the create screen, as a player does. It reports its gems before the press, again once they
/// are paid, and once more when the squad's screen shows, which ends its work, then waits to be killed.
TEST_F(FoundingUnderKillTest, DISABLED_FoundsASquadUntilKilled) {
    const char* data = std::getenv(FolderVariable);
    const char* service = std::getenv(ServiceVariable);
    ASSERT_TRUE(data && service && support::KilledRuns::Output() >= 0);
    Start(data, service);
    Menu::Control::Find()->ShowScreenByName("ClanCreate");
    FinishTransitions();
    Find<widgets::TextInput>("ClanCreateWindow/Left/Name").SetValue("Night Owls");
    Find<widgets::TextInput>("ClanCreateWindow/Left/Description").SetValue("Quiet shots at dusk");
    Find<widgets::TextInput>("ClanCreateWindow/Left/Description").Submit();
    Find<Menu::ClansCreateWindow>("ClanCreateWindow").OnBadgeChosen("Emblem12");
    support::KilledRuns::Report(App::User()->HardCurrency());

    Click("ClanCreateWindow/Content/Buy/Hard");
    const engine::Ref<Menu::BuyPopups> popups = Menu::Control::Find()->Owner().Get<Menu::BuyPopups>();
    RunFrames(2);
    if (popups->buyConfirmation->Owner().IsActive()) {
        popups->buyConfirmation->ConfirmPurchase();
    }
    ASSERT_TRUE(RunUntil([] { return App::User()->HardCurrency() < Gems; }, 2));
    support::KilledRuns::Report(App::User()->HardCurrency());
    ASSERT_TRUE(WaitUntil([] { return Shows("ClanDetailsWindow"); }, 20));
    support::KilledRuns::Report(App::User()->HardCurrency());
    support::KilledRuns::ReportEnd();
    for (;;) {
        static_cast<void>(RunUntil([] { return false; }, 1));
    }
}

}  // namespace
}  // namespace quorrel
