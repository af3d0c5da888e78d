/*
 * Feeds an animated number with the score of one of two modes. OnStart subscribes to the events of
 * the mode that _scoreType selects and places the first value. Later events go through Refresh,
 * which asks Score for the present value and counts to it, and OnDestroy takes the subscriptions
 * back.
 */
#include "game/ui/profile/show_player_score.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"

namespace quorrel {
namespace {

using Game::Multiplayer::MultiplayerManager;

const engine::Registered<ShowPlayerScore> registered;

}  // namespace

void ShowPlayerScore::Describe(engine::Type<ShowPlayerScore>& type) {
    type.Field("scoreType", &ShowPlayerScore::_scoreType);
}

void ShowPlayerScore::OnCreate() {
    _animatedValue = Get<AnimatedNumericalText>();
    // Refresh drops a change that arrives while the bar is locked, so the unlock has to call it
    // again.
    TopBarUI::Unlocked().Add(this, &ShowPlayerScore::Refresh);
}

void ShowPlayerScore::OnStart() {
    if (_scoreType == ScoreType::WorldOps) {
        if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
            manager->OnTournamentChanged.Add(this, &ShowPlayerScore::Refresh);
        }
    } else if (MultiplayerManager::IsPvpArenaEnabled()) {
        if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
            manager->OnPvpEventChanged.Add(this, &ShowPlayerScore::Refresh);
            manager->Player().OnPvpScoreChanged.Add(this, &ShowPlayerScore::Refresh);
        }
        // This event is static and belongs to no manager, so it is subscribed to even when the
        // manager is missing.
        ArenaIngameController::OnMatchResultReceived().Add(this, [this](const auto&) { Refresh(); });
    }
    // The first value is set without counting, and even while the top bar is locked, since only
    // Refresh checks the lock.
    if (const std::optional<int> score = Score(); score && _animatedValue) {
        _animatedValue->SetNonAnimatedValue(*score);
    }
}

void ShowPlayerScore::OnDestroy() {
    // The static events can outlive this component, so they are cleared even when the app quits;
    // the managers are not asked for then.
    TopBarUI::Unlocked().RemoveAll(this);
    ArenaIngameController::OnMatchResultReceived().RemoveAll(this);
    if (App::Quitting()) {
        return;
    }
    // Both managers are cleared whatever the score type, so this need not repeat the choice made
    // in OnStart.
    if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
        manager->OnTournamentChanged.RemoveAll(this);
    }
    if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
        manager->OnPvpEventChanged.RemoveAll(this);
        manager->Player().OnPvpScoreChanged.RemoveAll(this);
    }
}

std::optional<int> ShowPlayerScore::Score() const {
    if (_scoreType == ScoreType::WorldOps) {
        const engine::Ref<TournamentManager> manager = App::TournamentManager();
        return manager ? std::optional(manager->PlayerScore()) : std::nullopt;
    }
    const engine::Ref<MultiplayerManager> manager = App::PvpManager();
    // The arena is checked on each call, so once it is switched off there is no score and Refresh
    // leaves the number as it stands.
    return manager && MultiplayerManager::IsPvpArenaEnabled() ? std::optional(manager->Player().PvpScore())
                                                              : std::nullopt;
}

void ShowPlayerScore::Refresh() {
    if (const std::optional<int> score = Score(); score && _animatedValue && !TopBarUI::Locked()) {
        _animatedValue->SetValue(*score, TRANSITION_TIME);
    }
}

}  // namespace quorrel
