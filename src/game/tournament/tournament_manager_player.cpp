#include <algorithm>

#include "engine/base/log.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/names/shown_names.h"
#include "game/services/analytics/tournament_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {

TournamentPlayer& TournamentManager::Player() {
    return _player ? *_player : CreatePlayer();
}

TournamentPlayer& TournamentManager::CreatePlayer() {
    _player = std::make_unique<TournamentPlayer>();
    _player->OnTournamentPlayerEnergyChanged.Add(
        this, [this](int oldAmount, int newAmount) { EnergyChanged(oldAmount, newAmount); });
    return *_player;
}

void TournamentManager::SetPlayerName(const std::string& name) {
    Player().SetName(name);
    App::SaveGame();
}

void TournamentManager::SetHasNameToBeChanged(bool value) {
    _hasNameToBeChanged = value;
    if (!value) {
        _nameToBeChanged.clear();
    }
}

void TournamentManager::SetNameToBeChanged(const std::string& name) {
    _hasNameToBeChanged = true;
    _nameToBeChanged = BoundedName(name);
    App::SaveGame();
}

void TournamentManager::RegisterPlayer(RegisterCompletion completion) {
    TournamentPlayer& player = Player();
    if (player.Registered && player.Id) {
        completion(true, false);
        return;
    }
    if (!App::IsValid()) {
        completion(false, false);
        return;
    }
    const engine::Ref<TournamentManager> self(this);
    _client->RegisterPlayer(
        App::UserId(), player.Name(),
        [self, completion = std::move(completion)](bool success, bool serverError, const engine::Json& answer) {
            if (!self) {
                return;
            }
            TournamentPlayer& player = self->Player();
            const engine::Json* id = answer.Find("id");
            const std::string idText = id && (id->IsString() || id->IsInteger()) ? VantorUtils::PlainText(*id) : "";
            // Without the service's id the record is not registered: a made-up one would be unknown to it, and the
            // next score delta would be refused with the points it carries.
            if (success && !idText.empty()) {
                player.Id = idText;
                player.SetName(answer["name"].IsString() ? answer["name"].AsString() : std::string());
                player.SetScore(TournamentClient::ReadInt(answer, "score", 0));
                player.ScoreIndex = TournamentClient::ReadInt(answer, "lastScoreIndex", -1) + 1;
                player.Registered = true;
                player.Dirty = false;
                Analytics::TournamentAnalytics::TournamentRegisteredName(*player.Id, player.Name());
                App::TriggerNameChanged(player.Name());
                App::SaveGame();
            } else if (success) {
                engine::Log::Warning("TournamentManager : the registration's answer has no id");
            }
            completion(player.Registered, serverError);
        });
}

void TournamentManager::ChangePlayerName(const std::string& name, NameCompletion completion) {
    if (!App::IsValid()) {
        completion(false, App::DateTime().UtcNow());
        return;
    }
    engine::Log::Info("TournamentManager : ChangePlayerName");
    const engine::Ref<TournamentManager> self(this);
    _client->SetPlayerName(Player().Id.value_or(""), name,
                           [self, name, completion = std::move(completion)](bool success, engine::DateTime next) {
                               completion(success, next);
                               if (self && success) {
                                   self->Player().SetName(name);
                                   App::TriggerNameChanged(name);
                                   App::SaveGame();
                               }
                           });
}

void TournamentManager::SyncPlayer(SyncCompletion completion) {
    CheckTournamentStatus();
    const TournamentPlayer& player = Player();
    if (player.UnsyncedEarnedPoints == 0 && !player.HasDeltaInDoubt()) {
        completion(true, false);
        return;
    }
    engine::Log::Info("TournamentManager : syncs {} pending points", player.UnsyncedEarnedPoints);
    _syncCompletions.push_back(std::move(completion));
    if (_syncCompletions.size() > 1) {
        // One delta at a time: a second would go out under the same index before the first is answered.
        return;
    }
    if (player.Registered && player.Id) {
        SendDelta();
        return;
    }
    // Points are only ever sent under the service's id: an unregistered player registers first.
    const engine::Ref<TournamentManager> self(this);
    RegisterPlayer([self](bool registered, bool serverError) {
        if (!self) {
            return;
        }
        registered ? self->SendDelta() : self->FinishSync(false, serverError);
    });
}

void TournamentManager::SendDelta() {
    TournamentPlayer& player = Player();
    player.PrepareDelta();
    // Saved before it leaves, so that a run ended before the answer sends the same delta again.
    App::SaveGame();
    engine::Log::Info("TournamentManager : sends {} points under index {}", player.SentEarnedPoints,
                      player.SentScoreIndex);
    const engine::Ref<TournamentManager> self(this);
    _client->SendDiff(
        *player.Id, player.SentEarnedPoints, player.SentScoreIndex,
        [self](bool success, bool serverError, bool playerKnown, bool refused, int score, int lastScoreIndex) {
            if (!self) {
                return;
            }
            TournamentPlayer& player = self->Player();
            if (success) {
                player.ConcludeSentDelta();
                if (score > 0) {
                    player.SetScore(score);
                }
                if (lastScoreIndex > 0) {
                    player.ScoreIndex = std::max<int64_t>(player.ScoreIndex, lastScoreIndex + 1);
                }
            } else if (refused) {
                // Sent again, it would be refused again, and hold back every point after it.
                engine::Log::Warning("TournamentManager : the service refused {} points under index {}",
                                     player.SentEarnedPoints, player.SentScoreIndex);
                player.DropSentDelta();
            }
            if (!playerKnown) {
                // The service has forgotten the player: he registers anew, and the points it never
                // took stay pending for the new record.
                const int pending = player.UnsyncedEarnedPoints;
                const std::string name = player.Name();
                TournamentPlayer& fresh = self->CreatePlayer();
                fresh.SetName(name);
                fresh.UnsyncedEarnedPoints = pending;
            }
            App::SaveGame();
            if ((success || refused) && player.UnsyncedEarnedPoints != 0) {
                // Points earned after the delta that was answered, or more than it could carry, go
                // out next.
                self->SendDelta();
                return;
            }
            // The clan's tournament score follows its members' on the service; its answer changes
            // nothing here.
            if (const engine::Ref<Game::Clans::ClansInteractor> clans = App::ClansInteractor();
                clans && !clans->ClanPlayer().Clan().Id().empty()) {
                clans->UpdateClansScore([](bool) {});
            }
            self->FinishSync(success, serverError);
        });
}

void TournamentManager::FinishSync(bool success, bool serverError) {
    for (const SyncCompletion& waiting : std::exchange(_syncCompletions, {})) {
        waiting(success, serverError);
    }
}

}  // namespace quorrel
