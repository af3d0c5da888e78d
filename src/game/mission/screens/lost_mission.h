#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/content/localization/sound_localization.h"

namespace widgets {
class Label;
}

namespace quorrel {
class IBuyable;
namespace Menu {
class BuyPanel;
}
}  // namespace quorrel

namespace quorrel::GameScreen {

class ScreenManager;

/// The screen after a failed mission. It only raises events; the level controller decides what they do.
class LostMission final : public engine::Component {
public:
    static void Describe(engine::Type<LostMission>& type);

    engine::Event<> Retry;
    engine::Event<> Upgrade;
    engine::Event<> Menu;
    /// The player asks to go on to another mission of a repeatable level.
    engine::Event<> Skip;

    /// An empty tip leaves the last one.
    void SetInfo(const std::string& message, const std::string& tip);
    void SetShowBlood(bool show) { _bloodyScreen->SetActive(show); }
    /// It stays hidden during the tutorial.
    void SetShowUpgradeButton(bool show);

    /// Offers to skip the level for `item`, with its price in coins.
    void ShowSkipButton(IBuyable& item);
    /// The one that sells the skip.
    engine::Ref<Menu::BuyPanel> BuyPanel() const;

    void OnRetry() { Retry(); }
    void OnSkip() { Skip(); }
    void OnUpgrade() { Upgrade(); }
    void OnMenu() { Menu(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void UpdateRetryButtons();

    engine::Ref<widgets::Label> _message;
    engine::Ref<widgets::Label> _tip;
    Framework::AudioClipInfo _loseSound;
    AssetLocalization::SoundLocalization _loseLocalizedSounds;
    engine::Ref<engine::SceneObject> _bloodyScreen;
    engine::Ref<engine::SceneObject> _retryButton;
    /// Takes the place of the retry button during the tutorial, which costs no energy.
    engine::Ref<engine::SceneObject> _retryButtonNoEnergy;
    engine::Ref<engine::SceneObject> _upgradeButton;
    engine::Ref<engine::SceneObject> _skipButton;
    engine::Ref<widgets::Label> _skipPriceLabel;
    engine::Ref<ScreenManager> _screenManager;
};

}  // namespace quorrel::GameScreen
