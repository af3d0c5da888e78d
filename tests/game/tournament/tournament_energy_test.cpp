#include <gmock/gmock.h>

#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"
#include "game_support/recorded_analytics.h"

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

}  // namespace
}  // namespace quorrel
