#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/mission/event_manager.h"

namespace quorrel::GameScreen {
class ScreenManager;
}

namespace quorrel::Player::Powerup {

class PowerupData;

/// Teaches power-ups on the level controller's object: a dialog for each, then, if it is forced, a free use that the
/// player must take before the mission goes on. Placed in a level's scene it teaches its own power-up, or the power-up
/// control adds one for those that are due. It removes itself where power-ups are off or its own is taught already.
class PowerupTutorial : public engine::Component {
public:
    static void Describe(engine::Type<PowerupTutorial>& type);

    /// The one named in the scene, or none if no power-up has the id.
    engine::Ref<PowerupData> PowerupData();

    bool ShowIntroTutorial() const { return _showIntroTutorial; }
    void SetShowIntroTutorial(bool show) { _showIntroTutorial = show; }
    const std::vector<engine::Ref<Powerup::PowerupData>>& PowerupTutorialList() const { return _powerupTutorialList; }
    void SetPowerupTutorialList(std::vector<engine::Ref<Powerup::PowerupData>> list) {
        _powerupTutorialList = std::move(list);
    }
    bool ForceUsePowerup() const { return _forceUsePowerup; }
    void SetForceUsePowerup(bool force) { _forceUsePowerup = force; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void HandleEvent(const EventManager::Event& event);
    void MarkAllDone() const;
    engine::Routine Teach();
    engine::Routine ShowDialog(std::string key);

    std::string _powerupDataId;
    bool _showIntroTutorial = false;
    std::vector<engine::Ref<Powerup::PowerupData>> _powerupTutorialList;
    bool _forceUsePowerup = true;

    engine::Ref<GameScreen::ScreenManager> _screenManager;
    engine::Ref<Powerup::PowerupData> _powerupData;
    bool _resolved = false;
};

}  // namespace quorrel::Player::Powerup
