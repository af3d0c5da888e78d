#pragma once

#include <string>
#include <vector>

#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class ScrollView;
}  // namespace widgets

namespace quorrel {
class ItemData;
class RifleView;
class UpgradableWeaponPart;
}  // namespace quorrel

namespace quorrel::Menu {

class BuyPanel;
class Control;
class DialogPopup;
class SubscriptionPopup;
class TutorialPopups;
class WeaponInfo;

/// The choice of one part on the upgrade screen. Its object has the toggle.
class UpgradePartName : public engine::Component {
public:
    static void Describe(engine::Type<UpgradePartName>& type);

    const std::string& PartName() const { return _partName; }
    const engine::Ref<engine::SceneObject>& Recommended() const { return _recommended; }
    const engine::Ref<engine::SceneObject>& OrderReady() const { return _orderReady; }

    /// `part` is none if the weapon has no such part.
    void ShowMarkers(const UpgradableWeaponPart* part, bool recommended) const;

private:
    std::string _partName;
    engine::Ref<engine::SceneObject> _recommended;
    engine::Ref<engine::SceneObject> _orderReady;
    std::vector<engine::Ref<engine::SceneObject>> _steps;  // one for each ordinary step, shown once it is bought
};

/// The window in which the equipped weapon is upgraded, part by part.
class Upgrades : public Window {
public:
    static void Describe(engine::Type<Upgrades>& type);

    /// Empty for none.
    const std::string& SelectedPartName() const { return _selectedPartName; }
    void SetSelectedPartName(const std::string& partName);
    const std::string& BestPartName() const { return _bestPartName; }
    /// Whether it leads the player through the parts that the selected mission needs.
    bool ShowMissionRecommended() const { return _showMissionRecommended; }
    void SetShowMissionRecommended(bool show);
    void MarkShowMissionRecommended() { SetShowMissionRecommended(true); }

    void ToggleValueChanged();
    /// The buy panel's coin button: buys, and after a step that is delivered may offer the subscription.
    void PressedBuySoftCurrency();
    void UpdateUI();
    void UpdateBestPart();
    void ShowBuyPanel();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnWillDismiss() override;
    void OnDestroy() override;

    void UpdateToggles() const;
    void ShowPart(UpgradableWeaponPart& part);
    void OnItemUpgradeChanged(ItemData& item, const std::string& partName, int oldLevel, int newLevel);
    engine::Routine ShowBuyPanelAfter(float seconds);
    engine::Routine ShowSilencerTutorial();
    engine::Routine OfferSubscriptionAfterUpgrade();

    engine::Ref<WeaponInfo> _weaponInfo;
    engine::Ref<RifleView> _rifleView;
    widgets::TextKey _buyAreaTitleText;
    engine::Ref<widgets::Label> _buyAreaTitleLabel;
    engine::Ref<widgets::Label> _currentLevelLabel;
    widgets::TextKey _currentLevelText;
    engine::Ref<engine::SceneObject> _buyAreasParent;
    engine::Ref<BuyPanel> _buyPanel;
    float _buyPanelDelay = 0;  // seconds
    engine::Ref<engine::SceneObject> _maxedOutPanel;
    std::vector<engine::Ref<UpgradePartName>> _upgradePartsName;
    engine::Ref<engine::SceneObject> _deliveryTimeObject;
    engine::Ref<engine::SceneObject> _orderDeliveredObject;
    Framework::AudioClipInfo _upgradeSound;
    engine::Ref<widgets::ScrollView> _weaponsScroll;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<TutorialPopups> _tutorialPopups;
    engine::Ref<SubscriptionPopup> _subscriptionPopup;
    engine::Ref<Control> _control;

    std::string _selectedPartName;
    std::string _bestPartName;
    bool _showMissionRecommended = false;
    float _currentBuyPanelDelay = 0;
    engine::RoutineHandle _showingBuyPanel;
    engine::RoutineHandle _silencerTutorial;
};

}  // namespace quorrel::Menu
