#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/tournament/tournament_end_screen.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_reward_view.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"

namespace quorrel {

bool LevelController::ShowTournamentEndScreen(bool won) {
    const engine::Ref<GameScreen::TournamentEndScreen> screen =
        _screenManager->GetScreen<GameScreen::TournamentEndScreen>();
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (!screen || !tournament) {
        return false;
    }
    _screenManager->ShowScreen<GameScreen::TournamentEndScreen>();
    screen->Next.RemoveAll(this);
    screen->Next.Add(this, [this] { OnNext(); });
    LevelEnded();

    TournamentRewardRepository& rewards = tournament->RewardRepository();
    const int score = tournament->PlayerScore();
    const TournamentScoreReward previous = rewards.GetPreviousReward(score);
    const TournamentScoreReward* next = rewards.GetNextReward(score);
    screen->Setup(tournament->PlayerPosition(), next ? next->Currency().SoftCurrency() : 0,
                  next ? next->Currency().HardCurrency() : 0, previous.Score(), score, next ? next->Score() : 0,
                  tournament->LastEarnedPoints, won);

    // The win locked the top bar for the campaign's count-up, which a tournament level never shows: its balances
    // catch up once the score rewards are collected.
    const std::vector<TournamentScoreReward> reached =
        rewards.GetScoreRewards(score, tournament->LastGivenPrizeIndex());
    if (reached.empty()) {
        TopBarUI::SetLocked(false);
        return true;
    }
    // Paid as they are marked given, and saved with that mark: the popup only shows them, so that neither the back key
    // nor the end of the run can take a reward that the index already counts.
    RewardsData::Info total;
    for (const TournamentScoreReward& reward : reached) {
        reward.Apply();
        total = total + reward.Currency();
    }
    tournament->SetLastGivenPrizeIndex(reached.back().Index);
    App::SaveGame();
    if (const engine::Ref<Menu::TournamentRewardView> popup = _screenManager->GetPopup<Menu::TournamentRewardView>()) {
        popup->Show(
            total.HardCurrency(), total.SoftCurrency(), 0, total.Energy(), nullptr, [] { TopBarUI::SetLocked(false); },
            false);
    } else {
        TopBarUI::SetLocked(false);
    }
    return true;
}

}  // namespace quorrel
