#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/mission/level_controller.h"

namespace quorrel {
class LevelData;
}

namespace quorrel::Player::Powerup {

class PowerupData;

/// Sits beside the player's shooter and runs the power-ups that the heads-up display asks for. Where power-ups are
/// switched off, or the level forbids them, it removes itself as it starts. Ids that name no power-up or no level
/// resolve to none and are skipped.
class PowerupControl : public engine::Component {
public:
    static void Describe(engine::Type<PowerupControl>& type);

    /// In the order of the buttons and of the keys F, G and H.
    const std::vector<engine::Ref<PowerupData>>& Powerups() const { return _powerupRefs; }
    /// The levels that teach each power-up, in the same order.
    const std::vector<engine::Ref<LevelData>>& TutorialLevels() const { return _tutorialLevelRefs; }

    /// While set, a power-up runs without being spent.
    bool IsOnTutorial() const { return _isOnTutorial; }
    void SetIsOnTutorial(bool onTutorial) { _isOnTutorial = onTutorial; }

    void ActivatePowerup(PowerupData& powerup);

    /// Whether the player has come far enough for the power-ups to show.
    static bool ReachedSpecialOpsFourth();

private:
    void OnStart() override { Start(Begin()); }
    void OnUpdate() override;
    engine::Routine Begin();
    void OnStateChanged(LevelController::LevelState previous);
    void StopAll();
    void ChooseTutorials();

    std::vector<std::string> _powerupIds;
    std::vector<std::string> _tutorialLevelIds;

    std::vector<engine::Ref<PowerupData>> _powerupRefs;
    std::vector<engine::Ref<LevelData>> _tutorialLevelRefs;
    bool _isOnTutorial = false;
};

}  // namespace quorrel::Player::Powerup
