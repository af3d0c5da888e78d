// The facts of the match that the matchmaker found, held between the arena screen and the arena's level.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/scalar.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Multiplayer {

// Replaces the whole list and raises the event in every case, so listeners get an empty list when
// the answer is not an array.
void MultiplayerManager::BuildOpponentsInfos(const engine::Json& opponents) {
    _opponentsList.clear();
    if (opponents.IsArray()) {
        float least = std::numeric_limits<float>::max();
        float most = 0;
        if (const engine::Ref<User::Profile> profile = App::User()) {
            for (const engine::Ref<WeaponData>& weapon : profile->AllWeapons()) {
                const float damage = weapon->UpgradedParams().Damage();
                least = std::min(least, damage);
                most = std::max(most, damage);
            }
        }
        // With no weapons read, the starting values remain and least is above most, so both bounds
        // become 0. Damages of 12.4 and 30.2 give 12 and 30.
        const int minDamage = least > most ? 0 : engine::RoundToInt(least);
        const int maxDamage = engine::RoundToInt(most);
        for (const engine::Json& opponent : opponents.AsArray()) {
            // An entry that is not an object still makes an opponent, from empty data, so the list
            // keeps the answer's length and order.
            _opponentsList.emplace_back(opponent.IsObject() ? opponent : engine::Json(), minDamage, maxDamage);
        }
    }
    OnArenaPlayersBuilt(_opponentsList);
}

void MultiplayerManager::OnSendResultTimeout() {
    // The listeners are dropped once called, so each one hears of a single timeout and must
    // subscribe again for the next match.
    OnSendMatchResultTimeout();
    OnSendMatchResultTimeout.Clear();
    engine::Json parameters;
    parameters.Set("success", false);
    Analytics::Send(Analytics::EventType::PvpResultReported, std::move(parameters));
}

}  // namespace quorrel::Game::Multiplayer
