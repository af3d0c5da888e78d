#pragma once

#include "engine/scene/component.h"
#include "game/mission/level_controller.h"

namespace quorrel::Player::Mods {

/// In a level's scene: starts the equipped mods' actions when the briefing gives way to sniping, and stops them at the
/// kill cam or the end. Anywhere but a tournament level, or while mods are not allowed, it removes itself at once.
class ModControl : public engine::Component {
public:
    static void Describe(engine::Type<ModControl>& type);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnStateChanged(LevelController::LevelState previous);
    void OnLevelEnded();
    void StopEquipped();

    bool _hasSubscribed = false;
    bool _haveModsStarted = false;
};

}  // namespace quorrel::Player::Mods
