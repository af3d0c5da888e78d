#pragma once

#include <string>

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel {
class HintDisplay;
class StoreItemPackData;
class WeaponData;
namespace Wanted {
class WantedTargetData;
}
}  // namespace quorrel

namespace quorrel::ModulesVantor::CrossRewards {
class CrossRewardAdvertiserView;
}

namespace quorrel::Menu {

class Arsenal;
class ButtonDialogPopup;
class BuyWeaponThanks;
class CloudSaveUI;
class DailyBonusPopup;
class GiftConfirmationPopup;
class SubscriptionAccountHoldUI;
class MultiplayerSubscriptionDailyBonusPopup;
class VideoBonusPopup;
class Control;
class DialogPopup;
class CustomBanner;
class ForceUpdatePopup;
class Missions;
class PacksStore;
class Screen;
class SpecOpsPresentation;
class StartupBannersPopup;
class TimeGateDisplay;
class Upgrades;
class Window;
namespace Gear {
class GearStoreMain;
}

/// The guide of the menus scene, with which it ends. It shows the popups that are due on entering the menus, one after
/// another, and on each change of screen it points out what a new player should do next. Every step is worked out anew
/// from the profile, so one that was left by going back or quitting is simply taken up again.
///
/// The steps on the map are in "tutorial_popups_map.cpp", and the others in "tutorial_popups_screens.cpp".
class TutorialPopups final : public engine::Component {
public:
    static void Describe(engine::Type<TutorialPopups>& type);

    /// While this holds, other features keep their own popups back.
    bool IsShowingPopup() const { return _isShowingPopup; }
    /// Explains the overload steps, once for each installation.
    void CheckOverloadUpgradesTutorial();
    /// Introduces the gear store, while it stays the current screen: "tutorial_popups_gear.cpp".
    void ShowGearsIntroTutorial(Gear::GearStoreMain& store);
    /// Explains the first piece of gear bought, once, and ends the gear tutorial.
    void ShowGearsOnBuyTutorial();
    /// Offers the weapon at its discount, and then shows it in the arsenal, however the player answered.
    void ShowWeaponOffer(WeaponData& weapon);

private:
    using Hint = engine::Ref<HintDisplay>;
    using Marker = engine::Ref<engine::SceneObject>;

    void OnCreate() override;

    static void Switch(const Hint& hint, bool on);
    static engine::Wait WhileShowing(engine::Ref<Window> window);
    /// Both show the "title|body" of a key, and give the wait for the dialog's end.
    engine::Wait Explain(std::string_view key) const;
    engine::Wait Ask(std::string_view key) const;
    bool WasConfirmed() const;
    /// For a dialog that nothing waits for.
    void ShowDialog(std::string_view key) const;

    engine::Routine OnEnteredMenus(bool isSessionStart);
    bool CheckForceUpdate() const;
    engine::Routine RemindOfSilencer();
    /// Shows the comeback gift that has been paid, and forgets it.
    engine::Routine PresentPendingGift();
    void OnCloudSaveReady();
    engine::Routine PresentCloudSave();
    /// An interstitial, then the video bonus's gift if one waits, a second after the interstitial.
    engine::Routine ShowInterstitial();
    void OnWillStartMission();
    /// The offers service's banners that may show now, one after another: "tutorial_popups_offers.cpp".
    void OnDownloadedBanner();
    engine::Routine ShowRemoteOffers();

    void OnScreenChanged(Screen& screen);
    void GuideHome();
    void GuideHub();
    void GuideArsenal();
    void GuideUpgrades();
    engine::Routine BuyWeapon();
    engine::Routine BuyUpgrades();
    engine::Routine OverloadWeaponTutorial();
    engine::Routine OfferWeapon(engine::Ref<WeaponData> weapon);
    engine::Routine GearsIntroTutorial(engine::Ref<Gear::GearStoreMain> store);
    engine::Routine GearsOnBuyTutorial();

    void ResetMap() const;
    engine::Routine GuideMap();
    engine::Routine GuideSeasonedPlayer();
    /// Whether the player is being sent to the contracts.
    bool SteerToRepetition() const;
    engine::Routine OfferPacks(bool withStarterDialog);
    /// Points at the most-wanted list, with a word on what is new there.
    engine::Routine InvestigationList();
    /// The first card's target at that place; with `unannounced`, only while its elimination waits to be shown.
    static engine::Ref<Wanted::WantedTargetData> WantedTarget(size_t index, bool unannounced);
    engine::Routine OfferPack(std::string key);
    engine::Routine IntroduceOnce(bool& shown, std::string key);
    engine::Routine IntroduceDailyMission();
    engine::Routine NormalMission();
    engine::Routine StartRepetitionMissionTutorialProcess();
    engine::Routine StartRepetitionMissionAggressiveTutorialProcess();
    engine::Routine SpecialMission();
    engine::Routine GivePrizeToPlaySpecialMission();
    engine::Routine GiveFullUpgrades();
    engine::Routine NotifyRegionUnlocks();

    engine::Ref<Control> _control;
    engine::Ref<Screen> _homeScreen;
    engine::Ref<Screen> _hubScreen;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Screen> _missionsScreen;
    engine::Ref<Screen> _upgradesScreen;
    engine::Ref<Screen> _packsStoreScreen;
    engine::Ref<Screen> _gearsScreen;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Missions> _missions;
    engine::Ref<Upgrades> _upgrades;
    engine::Ref<PacksStore> _packsStore;
    engine::Ref<Window> _optionsScreen;

    Marker _backButton;
    engine::Ref<widgets::Button> _startMissionButton;
    Marker _repetitionMissionsPin;
    Marker _starterPackPin;
    Marker _specialMissionsPin;
    Marker _multiKillMissionsPin;
    Marker _normalMissionsLocked;
    Marker _hintRepetitionAggressive;
    Marker _missionsScreenTip;
    engine::Ref<widgets::Label> _labelMissionsScreenTip;

    Hint _firstPlayHint;
    Hint _selectWeaponHint;
    Hint _buyWeaponHint;
    Hint _backButtonHint;
    Hint _goMissionsHint;
    Hint _startMissionHint;
    Hint _energyHint;
    Hint _goUpgradesHint;
    Hint _moreCurrenciesHint;
    Hint _selectUpgradeHint;
    Hint _buyUpgradeHint;
    Hint _goArsenalHint;
    Hint _gearHubHint;
    Hint _specialMissionsHint;
    Hint _normalMissionsHint;
    Hint _repetitionMissionsHint;

    widgets::TextKey _missionsDialogText;
    widgets::TextKey _repetitionDialogText;
    widgets::TextKey _specialDialogText;
    widgets::TextKey _goArsenalText;
    widgets::TextKey _mapStarterPackText;
    widgets::TextKey _ultraDiscountPackText{"DialogMapUltraDiscount"};
    widgets::TextKey _multiKillDialogText;
    widgets::TextKey _specOpsDialogText;

    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<ButtonDialogPopup> _buttonDialogPopup;
    engine::Ref<ForceUpdatePopup> _forceUpdatePopup;
    engine::Ref<BuyWeaponThanks> _buyWeaponThanks;
    engine::Ref<SpecOpsPresentation> _specOpsPresentation;
    engine::Ref<CloudSaveUI> _cloudSaveUI;
    engine::Ref<SubscriptionAccountHoldUI> _subscriptionAccountHold;
    engine::Ref<MultiplayerSubscriptionDailyBonusPopup> _multiplayerSubscriptionDailyBonusPopup;
    engine::Ref<ModulesVantor::CrossRewards::CrossRewardAdvertiserView> _crossRewardAdvertiserView;
    engine::Ref<GiftConfirmationPopup> _giftConfirmation;
    Marker _dailyMissionsPin;
    Hint _dailyMissionsHint;
    widgets::TextKey _dailyDialogText;
    engine::Ref<DailyBonusPopup> _dailyBonusPopup;
    engine::Ref<StartupBannersPopup> _startupBanners;
    engine::Ref<VideoBonusPopup> _videoBonusPopup;
    engine::Ref<StoreItemPackData> _starterPack;
    engine::Ref<TimeGateDisplay> _starterPackTimeGate;
    engine::Ref<CustomBanner> _customBanner;

    bool _isShowingPopup = false;
    bool _showingRemoteOffers = false;
    bool _startingMission = false;
    bool _isUpdateRequired = false;
    /// The cloud's answer came while it could not be shown.
    bool _cloudSaveReady = false;
    bool _shownNormalMissionDialog = false;
    bool _shownRepetitionMissionDialog = false;
    bool _shownSpecialMissionDialog = false;
    bool _shownDailyMissionDialog = false;
    bool _hasUpgraded = false;
    /// The step on the map or the upgrade screen, which ends when that is left.
    engine::RoutineHandle _screenStep;
    engine::RoutineHandle _buyingWeapon;
    engine::RoutineHandle _gearTutorial;
};

}  // namespace quorrel::Menu
