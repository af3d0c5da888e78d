#include <gtest/gtest.h>

#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"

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

}  // namespace
}  // namespace quorrel
