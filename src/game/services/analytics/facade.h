#pragma once

#include <string>

#include "engine/base/json.h"
#include "game/core/singleton.h"

namespace quorrel {
class LevelData;
}

namespace quorrel::Analytics {

/// The analytics' scene object: it keeps the user's attributes and follows the player's profile. It outlives a soft
/// restart, after which it is bound to the new profile.
class Facade : public Ovix::AutoCreateManager<Facade> {
public:
    /// Follows the present root's profile in place of any earlier one.
    void BindToProfile();

    void SetUserAttribute(const std::string& key, const engine::Json& value);
    /// As the profile last reported it.
    int PlayerEnergy() const { return _playerEnergy; }
    /// The one most recently selected in this run, or none.
    const engine::Ref<LevelData>& LastLevel() const { return _lastLevel; }

private:
    void OnCreate() override;

    engine::Json _userAttributes;
    int _playerEnergy = 0;
    engine::Ref<LevelData> _lastLevel;
    /// Listens in the facade's stead, so that replacing it ends all subscriptions at once.
    std::unique_ptr<engine::Tracked> _listener;
};

}  // namespace quorrel::Analytics
