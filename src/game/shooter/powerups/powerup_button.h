#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {
namespace GameScreen {
class HUD;
}
namespace Menu {
class BuyPowerupPopup;
}
namespace Player::Powerup {
class PowerupData;
}

/// Shows which power-up has just been fired off: one object for each power-up, and only its own is shown.
class PowerupFeedback : public engine::Component {
public:
    struct FeedbackGroup {
        static void Describe(engine::Type<FeedbackGroup>& type);

        engine::Ref<engine::SceneObject> Feedback;
        engine::Ref<Player::Powerup::PowerupData> PowerupData;
    };

    static void Describe(engine::Type<PowerupFeedback>& type);

    void ShowFeedback(const Player::Powerup::PowerupData* powerup);

private:
    std::vector<FeedbackGroup> _feedbacks;
};

/// One power-up on the heads-up display: its name, how many are left with the tutorial's free uses, and a press that
/// asks the display to fire it off, or with none left opens the level's popup that sells it.
class PowerupButton : public engine::Component {
public:
    static void Describe(engine::Type<PowerupButton>& type);

    const engine::Ref<Player::Powerup::PowerupData>& Data() const { return _powerupData; }
    /// Free uses on top of what the player owns.
    int ExtraCount() const { return _extraAmount; }
    void SetExtraCount(int extra);
    /// What the button shows: owned and free uses together.
    int Count() const;

    /// While set, presses are ignored.
    bool Disable() const { return _disable; }
    void SetDisable(bool disable) { _disable = disable; }

    void OnPressed();
    void OnActivated();
    void OnDeactivated();
    void ShowTip(bool show);

private:
    void OnStart() override;
    void OnDestroy() override;
    void Refresh();

    engine::Ref<widgets::Label> _powerupName;
    engine::Ref<widgets::Label> _powerupCount;
    engine::Ref<Player::Powerup::PowerupData> _powerupData;
    engine::Ref<engine::SceneObject> _plusIcon;
    engine::Ref<engine::SceneObject> _idleSprite;
    engine::Ref<engine::SceneObject> _activatedSprite;
    engine::Ref<engine::SceneObject> _tutorialTip;
    engine::Ref<PowerupFeedback> _feedback;
    engine::Ref<GameScreen::HUD> _hud;
    engine::Ref<Menu::BuyPowerupPopup> _buyPowerupPopup;  // the level's, found when first needed
    int _extraAmount = 0;
    bool _disable = false;
};

}  // namespace quorrel
