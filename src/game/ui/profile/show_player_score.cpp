#include "game/ui/profile/show_player_score.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"

namespace quorrel {

const engine::Registered<ShowPlayerScore> registered;

using Game::Multiplayer::MultiplayerManager;

void ShowPlayerScore::Describe(engine::Type<ShowPlayerScore>& type) {
    type.Field("scoreType", &ShowPlayerScore::_scoreType);
}

void ShowPlayerScore::OnCreate() {
    _animatedValue = Owner().Get<AnimatedNumericalText>();
    if (!_animatedValue) {
        engine::Log::Error("ShowPlayerScore on {} has no AnimatedNumericalText", Owner().Name());
        return;
    }
    TopBarUI::Unlocked().Add(this, &ShowPlayerScore::Refresh);
}

void ShowPlayerScore::OnStart() {
    if (!_animatedValue) {
        return;
    }
    if (_scoreType == ScoreType::WorldOps) {
        if (const engine::Ref<TournamentManager> tournament = App::TournamentManager()) {
            tournament->OnTournamentChanged.Add(this, &ShowPlayerScore::Refresh);
        }
    } else if (MultiplayerManager::IsPvpArenaEnabled()) {
        if (const engine::Ref<MultiplayerManager> arena = App::PvpManager()) {
            arena->OnPvpEventChanged.Add(this, &ShowPlayerScore::Refresh);
            arena->Player().OnPvpScoreChanged.Add(this, &ShowPlayerScore::Refresh);
        }
        ArenaIngameController::OnMatchResultReceived().Add(
            this, [this](const Game::Multiplayer::MatchEndResult&) { Refresh(); });
    }
    if (const std::optional<int> score = Score(_scoreType)) {
        _animatedValue->SetNonAnimatedValue(*score);
    }
}

void ShowPlayerScore::OnDestroy() {
    TopBarUI::Unlocked().RemoveAll(this);
    if (!App::IsValid() || App::Quitting()) {
        return;
    }
    if (_scoreType == ScoreType::WorldOps) {
        if (const engine::Ref<TournamentManager> tournament = App::TournamentManager()) {
            tournament->OnTournamentChanged.RemoveAll(this);
        }
    } else if (MultiplayerManager::IsPvpArenaEnabled()) {
        if (const engine::Ref<MultiplayerManager> arena = App::PvpManager()) {
            arena->OnPvpEventChanged.RemoveAll(this);
            arena->Player().OnPvpScoreChanged.RemoveAll(this);
        }
        ArenaIngameController::OnMatchResultReceived().RemoveAll(this);
    }
    if (const std::optional<int> score = Score(_scoreType); score && _animatedValue) {
        _animatedValue->SetNonAnimatedValue(*score);
    }
}

void ShowPlayerScore::Refresh() {
    if (TopBarUI::Locked() || !_animatedValue) {
        return;
    }
    if (const std::optional<int> score = Score(_scoreType)) {
        _animatedValue->SetValue(*score, TRANSITION_TIME);
    }
}

std::optional<int> ShowPlayerScore::Score(ScoreType type) {
    if (type == ScoreType::WorldOps) {
        const engine::Ref<TournamentManager> tournament = App::TournamentManager();
        return tournament ? std::optional(tournament->PlayerScore()) : std::nullopt;
    }
    const engine::Ref<MultiplayerManager> arena = MultiplayerManager::IsPvpArenaEnabled() ? App::PvpManager() : nullptr;
    return arena ? std::optional(arena->Player().PvpScore()) : std::nullopt;
}

}  // namespace quorrel
