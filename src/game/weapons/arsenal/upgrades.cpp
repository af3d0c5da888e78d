/*
 * Runs the screen on which the equipped weapon's parts are picked, previewed and bought one step
 * at a time. Two names steer it: the selected part, which fills the buy area, and the best part
 * for the selected mission, which is marked and is scrolled to while nothing is selected. Toggles,
 * weapon changes, buy panel updates and upgrades lead to UpdateUI, which redraws from those names
 * and the player's profile. The buy area comes up through a routine that can wait first, so code
 * that wants it to appear anew hides it before calling UpdateUI.
 */
#include "game/weapons/arsenal/upgrades.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/subscription_events.h"
#include "game/store/store.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/windows/control.h"
#include "game/weapons/info/weapon_info.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/toggle.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;
using engine::Ref;

constexpr float SilencerTutorialDelay = 2;     // seconds
constexpr float SubscriptionOfferDelay = 0.5;  // seconds, after a step that is delivered was ordered

const engine::Registered<UpgradePartName, Upgrades> registered;

// None if no weapon is equipped, or if GetPartUpgrade finds no part for the name, so callers must
// test the result.
Ref<UpgradableWeaponPart> EquippedPart(const std::string& partName) {
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return weapon ? weapon->GetPartUpgrade(partName) : nullptr;
}

// True only while the order is still listed as pending and is also ready. A part without an order
// counts as not arrived.
bool HasArrived(const UpgradableWeaponPart& part) {
    const auto order = App::Store()->GetPendingOrderForItem(&part);
    return order && order->IsReady();
}

}  // namespace

void UpgradePartName::Describe(engine::Type<UpgradePartName>& type) {
    type.Field("partName", &UpgradePartName::_partName).Required();
    type.Field("recommended", &UpgradePartName::_recommended).Required();
    type.Field("orderReady", &UpgradePartName::_orderReady).Required();
    type.Field("steps", &UpgradePartName::_steps);
}

// Step i lights up when i is below the part's level: at level 2, steps 0 and 1 are on and the rest
// off. A level beyond the last step lights them all, and without a part the steps and the order
// marker go dark.
void UpgradePartName::ShowMarkers(const UpgradableWeaponPart* part, bool recommended) const {
    _recommended->SetActive(recommended);
    _orderReady->SetActive(part && HasArrived(*part));
    for (int i = 0; i < std::ssize(_steps); ++i) {
        _steps[i]->SetActive(part && i < part->Level());
    }
}

// The subscription popup and the control are not marked Required, and the code tests each before
// using it. Without a buyPanelDelay the buy area returns after an upgrade with no wait.
void Upgrades::Describe(engine::Type<Upgrades>& type) {
    type.Base<Window>();
    type.Field("weaponInfo", &Upgrades::_weaponInfo).Required();
    type.Field("rifleView", &Upgrades::_rifleView).Required();
    type.Field("buyAreaTitleText", &Upgrades::_buyAreaTitleText).Required();
    type.Field("buyAreaTitleLabel", &Upgrades::_buyAreaTitleLabel).Required();
    type.Field("currentLevelLabel", &Upgrades::_currentLevelLabel).Required();
    type.Field("currentLevelText", &Upgrades::_currentLevelText).Required();
    type.Field("buyAreasParent", &Upgrades::_buyAreasParent).Required();
    type.Field("buyPanel", &Upgrades::_buyPanel).Required();
    type.Field("maxedOutPanel", &Upgrades::_maxedOutPanel).Required();
    type.Field("upgradePartsName", &Upgrades::_upgradePartsName).Required();
    type.Field("deliveryTimeObject", &Upgrades::_deliveryTimeObject).Required();
    type.Field("orderDeliveredObject", &Upgrades::_orderDeliveredObject).Required();
    type.Field("weaponsScroll", &Upgrades::_weaponsScroll).Required();
    type.Field("dialogPopup", &Upgrades::_dialogPopup).Required();
    type.Field("tutorialPopups", &Upgrades::_tutorialPopups).Required();
    type.Field("buyPanelDelay", &Upgrades::_buyPanelDelay);
    type.Field("upgradeSound", &Upgrades::_upgradeSound);
    type.Field("subscriptionPopup", &Upgrades::_subscriptionPopup);
    type.Field("control", &Upgrades::_control);
    type.Method("ToggleValueChanged", &Upgrades::ToggleValueChanged);
    type.Method("MarkShowMissionRecommended", &Upgrades::MarkShowMissionRecommended);
    type.Method("PressedBuySoftCurrency", &Upgrades::PressedBuySoftCurrency);
}

void Upgrades::OnCreate() {
    Window::OnCreate();
    App::User()->Inventory().ItemUpgradeChanged.Add(this, &Upgrades::OnItemUpgradeChanged);
    App::User()->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData*) { UpdateUI(); });
    // ShowPart reads the panel's enabled options, so a change in the panel can swap the buy area
    // for the maxed-out panel or back.
    _buyPanel->Updated.Add(this, &Upgrades::UpdateUI);
    App::SinglePlayerSubscriptionInteractor()->OnChanged.Add(this, [this] {
        // A new subscriber has no more use for the offer, and the screen makes way for what the subscription gives.
        if (_control && App::SinglePlayerSubscriptionInteractor()->IsSubscriber()) {
            _control->GoBack();
        }
    });
}

void Upgrades::OnDestroy() {
    if (App::Instance()) {
        App::SinglePlayerSubscriptionInteractor()->OnChanged.RemoveAll(this);
    }
}

void Upgrades::PressedBuySoftCurrency() {
    // The window may be gone by the time the result comes, hence the test of self. Only a purchase
    // whose delivery is pending leads to the offer; any other result ends here.
    _buyPanel->BuySoftCurrency([self = Ref(this)](BuyResult result) {
        if (self && result == BuyResult::SucceededDeliveryPending) {
            self->Start(self->OfferSubscriptionAfterUpgrade());
        }
    });
}

engine::Routine Upgrades::OfferSubscriptionAfterUpgrade() {
    co_await engine::Seconds(SubscriptionOfferDelay);
    SinglePlayerSubscriptionInteractor& subscription = *App::SinglePlayerSubscriptionInteractor();
    // Asked after the wait, so that the answer is current when the popup would open. The analytics
    // type and source are set before the popup is shown, so that they are in place for whatever it
    // reports.
    if (_subscriptionPopup && subscription.CanShowSubscriptionBannerAfterUpgrade()) {
        Analytics::SetLastSubscriptionType(Analytics::SubscriptionType::SinglePlayerSubscription);
        Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::PartUpgrade);
        subscription.ShowPopupAfterUpgrade(*_subscriptionPopup);
    }
}

void Upgrades::OnEnable() {
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    // A delay left over from an earlier upgrade must not hold back the buy area when the screen
    // opens.
    _currentBuyPanelDelay = 0;
    _rifleView->ShowWeapon(weapon);
    _weaponInfo->SetSelectedWeapon(weapon);
    // Has to come before the selection below, which takes its result. The name is assigned
    // directly, without SetSelectedPartName, because UpdateUI runs at the end anyway.
    UpdateBestPart();
    if (_showMissionRecommended && _selectedPartName.empty()) {
        _selectedPartName = _bestPartName;
    }
    if (weapon) {
        for (UpgradePartName* choice : _upgradePartsName) {
            // Choices for parts that this weapon lacks are hidden, and those hidden for an earlier
            // weapon come back.
            choice->Owner().SetActive(weapon->GetPartUpgrade(choice->PartName()) != nullptr);
        }
    }
    _weaponsScroll->ResetPosition();
    UpdateUI();
}

void Upgrades::OnWillDismiss() {
    // The next opening then starts with no part selected, or with the best one if the mission's
    // needs are being shown.
    _selectedPartName.clear();
    UpdateUI();
    Window::OnWillDismiss();
}

void Upgrades::OnDisable() {
    if (!App::Quitting() && _rifleView && _rifleView->StoreWeapon()) {
        _rifleView->StoreWeapon()->ResetParts();
    }
    Window::OnDisable();
}

// Does nothing if the name is unchanged. Without a weapon the name is kept but nothing is drawn.
void Upgrades::SetSelectedPartName(const std::string& partName) {
    if (std::exchange(_selectedPartName, partName) != partName && App::User()->SelectedWeapon()) {
        _rifleView->SetPartPreview(_selectedPartName);
        // ShowBuyPanel ignores an area that is already active, so it is hidden first to make it
        // appear again for the new part.
        _buyAreasParent->SetActive(false);
        UpdateUI();
    }
}

void Upgrades::SetShowMissionRecommended(bool show) {
    if (std::exchange(_showMissionRecommended, show) != show) {
        UpdateUI();
    }
}

// Without a selected level the weapon is asked with default parameters. If there is a best part,
// the rifle view turns to it, so a caller that wants another part previewed must set that
// afterwards.
void Upgrades::UpdateBestPart() {
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    const Ref<LevelData> level = App::SelectedLevel();
    const WeaponParams wanted = level ? level->WeaponRequirements() : WeaponParams();
    const Ref<UpgradableWeaponPart> best = weapon ? weapon->GetBestPartUpgrade(&wanted) : nullptr;
    _bestPartName = best ? best->PartName() : "";
    if (best) {
        _rifleView->SetPartPreview(_bestPartName);
    }
}

void Upgrades::UpdateUI() {
    // Changes made while the window is inactive are only stored; OnEnable draws them.
    if (!Owner().IsActive()) {
        return;
    }
    const Ref<UpgradableWeaponPart> part = EquippedPart(_selectedPartName);
    // A selected name that the equipped weapon has no part for is passed on as empty, so the bars
    // preview nothing.
    _weaponInfo->SetSelectedUpgradePartName(part ? _selectedPartName : "");
    _weaponInfo->SetShowMissionRecommended(_showMissionRecommended);
    // WeaponInfo is shared with other screens, so the flag is put back in case one of them left it
    // on.
    _weaponInfo->SetShowMaxUpgrades(false);
    UpdateToggles();
    _currentLevelLabel->Owner().Parent()->SetActive(part != nullptr);
    if (part) {
        ShowPart(*part);
        return;
    }
    _rifleView->ResetView();
    _buyAreasParent->SetActive(false);
    _maxedOutPanel->SetActive(false);
}

void Upgrades::UpdateToggles() const {
    const Ref<widgets::CenterOnChild> centring = _weaponsScroll->Owner().GetInChildren<widgets::CenterOnChild>();
    for (UpgradePartName* choice : _upgradePartsName) {
        const std::string& name = choice->PartName();
        widgets::Toggle& toggle = *choice->Get<widgets::Toggle>();
        // The toggle's old value is read before it is overwritten below. A newly selected choice
        // is therefore centred once, and later redraws leave the player's scrolling alone. With no
        // selection, the best part's toggle stays off and it is centred on each redraw.
        if (!toggle.Value() && name == (_selectedPartName.empty() ? _bestPartName : _selectedPartName)) {
            centring->CenterOn(choice->Owner());
        }
        toggle.SetValueSilently(name == _selectedPartName);
        choice->ShowMarkers(EquippedPart(name), name == _bestPartName);
    }
}

void Upgrades::ShowPart(UpgradableWeaponPart& part) {
    // The player counts the plain part as level 1.
    _currentLevelLabel->SetText(Localization::Format(_currentLevelText, part.Level() + 1));
    // Names the step on offer, one above the current one: at Level() 0 the label above says 1 and
    // this title says 2.
    _buyAreaTitleLabel->SetText(Localization::Format(_buyAreaTitleText, part.Level() + 2));
    // The panel must have the part before its enabled options are read below.
    _buyPanel->SetItem(&part);
    _deliveryTimeObject->SetActive(part.DeliveryTime() != engine::TimeSpan::Zero() && !HasArrived(part));
    _orderDeliveredObject->SetActive(HasArrived(part));

    // Steps beyond the ordinary ones open only from progress tier 2. Until then a part with all
    // ordinary steps shows the maxed-out panel, as does one for which the buy panel has no option
    // enabled.
    const bool open = part.Level() < UpgradableWeaponPart::OrdinarySteps || App::User()->CurrentProgressTier() > 1;
    const bool forSale = open && _buyPanel->EnabledOptions() != BuyPanel::Options::None;
    _maxedOutPanel->SetActive(!forSale);
    if (forSale) {
        ShowBuyPanel();
        if (part.Level() >= UpgradableWeaponPart::OrdinarySteps) {
            _tutorialPopups->CheckOverloadUpgradesTutorial();
        }
    } else {
        // Stops a reveal that is still waiting, which would otherwise bring the buy area up beside
        // the maxed-out panel.
        _showingBuyPanel.Stop();
        _buyAreasParent->SetActive(false);
    }
}

void Upgrades::ShowBuyPanel() {
    // UpdateUI can run many times during one wait. This test keeps the first routine going instead
    // of starting the wait again. The delay is used up by the exchange, so it holds for one reveal
    // only.
    if (!_showingBuyPanel.IsRunning() && !_buyAreasParent->ActiveSelf()) {
        _showingBuyPanel = Start(ShowBuyPanelAfter(std::exchange(_currentBuyPanelDelay, 0)));
    }
}

engine::Routine Upgrades::ShowBuyPanelAfter(float seconds) {
    if (seconds > 0) {
        co_await engine::Seconds(seconds);
    }
    // The selection may have been cleared during the wait, and then the area stays hidden.
    _buyAreasParent->SetActive(!_selectedPartName.empty());
    _buyAreasParent->Get<widgets::Tweener>()->Restart();
}

void Upgrades::ToggleValueChanged() {
    widgets::Toggle& toggle = *widgets::Toggle::Current();
    const std::string& name = toggle.Get<UpgradePartName>()->PartName();
    if (name == _selectedPartName) {
        // Tapping the selected part again would switch it off, so it is switched back on: the
        // player can change the selection but not empty it. A different toggle that goes off is
        // ignored.
        toggle.SetValue(true);
    } else if (toggle.Value()) {
        SetSelectedPartName(name);
    }
    // The seen flag is set only once the dialog is up, so until then the running routine is what
    // prevents a second one.
    if (_selectedPartName == UpgradableWeaponPart::Silencer && !App::User()->HasSeenSilencerTutorial() &&
        !_silencerTutorial.IsRunning()) {
        _silencerTutorial = Start(ShowSilencerTutorial());
    }
}

engine::Routine Upgrades::ShowSilencerTutorial() {
    co_await engine::Seconds(SilencerTutorialDelay);
    _dialogPopup->SetInfo("DialogSilencerTutorial", true);
    _dialogPopup->Show();
    App::User()->SetHasSeenSilencerTutorial(true);
}

void Upgrades::OnItemUpgradeChanged(ItemData& item, const std::string& partName, int, int) {
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    if (&item != weapon || !Owner().IsActive()) {
        return;
    }
    UpdateBestPart();
    // Must be set before UpdateUI, which may start the reveal and take the delay. The area is
    // hidden for the same reason: the reveal starts only from a hidden area.
    _currentBuyPanelDelay = _buyPanelDelay;
    _buyAreasParent->SetActive(false);
    UpdateUI();

    const Ref<LevelData> level = App::SelectedLevel();
    if (_showMissionRecommended && level && level->HasRecommendedWeaponParams(weapon->UpgradedParams())) {
        // A reveal already waiting goes on and shows the area for the new part. If the upgraded
        // part has nothing more for sale, the delay was not used up and applies to this part's
        // reveal.
        SetSelectedPartName(_bestPartName);
    }
    // UpdateBestPart turned the preview to the best part; this returns it to the selected one.
    _rifleView->SetPartPreview(_selectedPartName);
    _rifleView->ShowUpgradeFeedback(partName);
    _upgradeSound.Play();
}

}  // namespace quorrel::Menu
