#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/menus/tournament_controller.h"
#include "game/tournament/tournament_buy_energy.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/windows/control.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/recorded_analytics.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

/// The full edition, with tournaments and the arena's pass.
class TournamentEnergyTest : public support::GameTest {
protected:
    TournamentEnergyTest() {
        Edition::Current() = Edition::Full();
        StartApp();
    }

    static TournamentManager& Tournament() { return *App::TournamentManager(); }
    static Game::Subscription::MultiplayerSubscriptionInteractor& Pass() {
        return *App::MultiplayerSubscriptionInteractor();
    }
};

// The pass's offer promises more energy for the tournaments too: a fifth more, filled once when the pass starts.
TEST_F(TournamentEnergyTest, ThePassRaisesAndFillsTheTournamentsEnergy) {
    ASSERT_TRUE(Tournament().IsOnSubscriptionExtraFillGroup());
    EXPECT_FALSE(Tournament().HasSubscriptionExtraFill());
    EXPECT_EQ(Tournament().MaxEnergy(), 10);
    Tournament().SetEnergy(2);

    Pass().SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    RunFrames(1);
    ASSERT_TRUE(Pass().IsSubscriber());
    EXPECT_TRUE(Tournament().HasSubscriptionExtraFill());
    EXPECT_EQ(Tournament().MaxEnergy(), 12);
    EXPECT_EQ(Tournament().Energy(), 12);
    EXPECT_TRUE(Tournament().IsTournamentEnergyFull());
}

TEST_F(TournamentEnergyTest, ALevelSpendsTheTournamentsEnergyAndCountsTheCampaignsRunningOut) {
    App::SkipTutorial();
    FinishSceneChange();
    App::User()->SetEnergy(0);
    const int energy = Tournament().Energy();
    const engine::Ref<LevelData> level = Tournament().Levels().front();
    const auto recorded = support::RecordedAnalytics::Install();

    App::PlayLevel(level);
    ASSERT_TRUE(WaitUntil([&] { return level->NumberOfStarts() == 1; }));
    FinishSceneChange();
    EXPECT_EQ(Tournament().Energy(), energy - level->EnergyCost());
    EXPECT_EQ(App::User()->Energy(), 0);
    EXPECT_THAT(recorded->Take(), testing::Contains(testing::StartsWith("OutOfEnergy ")));
}

// The screen asks for the rifles that the week's prizes show, so that the cache keeps them and the idle download
// fetches them.
TEST_F(TournamentEnergyTest, OpeningTheScreenAsksForThePrizesRifles) {
    App::SkipTutorial();
    FinishSceneChange();
    const std::vector<engine::Ref<WeaponData>> prizes = Tournament().RewardRepository().AllWeapons();
    ASSERT_FALSE(prizes.empty());
    const engine::Ref<Menu::Control> menus = Menu::Control::Find();
    menus->ShowScreen(menus->FindScreen("Tournament"));
    RunSeconds(1);
    for (const engine::Ref<WeaponData>& weapon : prizes) {
        EXPECT_TRUE(weapon->WasRecentlyViewed()) << weapon->Name();
    }
}

// Going to a screen titles the energy popup for what it sells, or for the energy that has run out; the popup opened for
// a refused start is titled for selling again once it closes.
TEST_F(TournamentEnergyTest, TheEnergyPopupsTitleFollowsTheEnergyLeft) {
    App::SkipTutorial();
    FinishSceneChange();
    const engine::Ref<Menu::Control> menus = Menu::Control::Find();
    const auto popup = engine::Scenes::Find<Menu::TournamentBuyEnergy>(engine::Inactive::Include);
    ASSERT_TRUE(menus && popup);
    const auto title = popup->Owner().FindDescendant("Header")->FindChild("Title")->Get<widgets::Label>();
    const std::string selling = widgets::Localization::Get("TournamentBuyEnergyTitle");
    const std::string empty = widgets::Localization::Get("TournamentNotEnoughEnergy");
    for (const auto& [energy, expected] : {std::pair{3, selling}, std::pair{0, empty}}) {
        Tournament().SetEnergy(energy);
        menus->ShowScreen(menus->FindScreen(energy ? "Tournament" : "Hub"));
        RunSeconds(1);
        EXPECT_EQ(title->Text(), expected) << energy;
    }
    menus->ShowScreen(menus->FindScreen("Tournament"));
    RunSeconds(1);
    engine::Scenes::Find<Menu::TournamentController>()->Owner().SendMessage("StartTournamentMission");
    RunSeconds(1);
    ASSERT_TRUE(popup->Owner().IsActive());
    popup->Dismiss();
    RunSeconds(1);
    EXPECT_EQ(title->Text(), selling);
}

}  // namespace
}  // namespace quorrel
