#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// After the win of the mission that holds it, invites the player to buy a weapon.
class TutorialBuyWeapon final : public engine::Component {
public:
    static void Describe(engine::Type<TutorialBuyWeapon>& type);

private:
    void OnStart() override;
    static void ShowDialog();

    float _showDialogDelay = 0;  // game seconds
};

}  // namespace quorrel
