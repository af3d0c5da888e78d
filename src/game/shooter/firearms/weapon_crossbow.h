#pragma once

#include "game/shooter/weapon.h"

namespace quorrel::Player {

/// A weapon whose model shows whether the bow is drawn.
class WeaponCrossbow : public Weapon {
public:
    static void Describe(engine::Type<WeaponCrossbow>& type);

    void ReloadFinished() override { ShowLoaded(true); }

private:
    void OnStart() override;
    engine::Routine FireInternal() override;
    void ShowLoaded(bool loaded);

    engine::Ref<engine::SceneObject> _bowLoaded;
    engine::Ref<engine::SceneObject> _bowUnloaded;
    engine::Ref<engine::SceneObject> _bolt;
};

}  // namespace quorrel::Player
