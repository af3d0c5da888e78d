// The arena's weekly prize: announced by the ranking service, kept and saved until it is collected, and paid once.

#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Multiplayer {

engine::Ref<Reward::MultiplayerRewardRepository> MultiplayerManager::RewardRepository() const {
    return Owner().Get<Reward::MultiplayerRewardRepository>();
}

void MultiplayerManager::SetPendingReward(std::optional<TournamentRewardResource> prize) {
    _pendingReward = std::move(prize);
    const engine::Ref<Reward::MultiplayerRewardRepository> rewards = RewardRepository();
    _currentReward = _pendingReward && rewards ? rewards->RewardForPosition(_pendingReward->Index) : nullptr;
    if (_currentReward) {
        _currentReward->SetPosition(_pendingReward->Position);
    }
}

void MultiplayerManager::SyncCurrentPrize(std::function<void(bool, bool)> done) {
    if (_pendingReward) {
        done(true, false);
        return;
    }
    if (!_client) {
        done(false, false);
        return;
    }
    const engine::Ref<MultiplayerManager> self = this;
    _client->GetRewards(
        Player().Id(), [self, done = std::move(done)](bool success, bool processing, const engine::Json& prize) {
            if (self) {
                self->SetPendingReward(success ? Reward::MultiplayerRewardRepository::CreateRewardResource(prize)
                                               : std::nullopt);
                if (self->_pendingReward) {
                    App::SaveGame();
                }
            }
            done(success, processing);
        });
}

void MultiplayerManager::CollectCurrentPrize(std::function<void(bool)> done) {
    if (!_client) {
        done(false);
        return;
    }
    const engine::Ref<MultiplayerManager> self = this;
    // The prize is paid only on the service's word, and forgotten in the same step, so that a collect whose answer
    // was lost is asked again after a restart, and answered "already collected" only if it went through.
    _client->CollectReward(Player().Id(), _pendingReward ? _pendingReward->Id : std::string(),
                           [self, done = std::move(done)](bool success) {
                               if (success && self && self->_currentReward) {
                                   self->_currentReward->Apply();
                                   self->SetPendingReward(std::nullopt);
                                   App::SaveGame();
                               }
                               done(success);
                           });
}

void MultiplayerManager::UpdateWeaponsAvailability() {
    if (const engine::Ref<Reward::MultiplayerRewardRepository> rewards = RewardRepository()) {
        for (const engine::Ref<WeaponData>& weapon : rewards->AllWeapons()) {
            weapon->SetForceAvailable(false);
        }
    }
}

}  // namespace quorrel::Game::Multiplayer
