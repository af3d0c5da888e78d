/*
 * Runs the screen where the gear of one slot is browsed, bought, upgraded and worn. InitUi makes
 * or reuses a cell for each piece, keeps the cells in _gearItemRef across slots and chooses the
 * first selection. Presses, snaps and opening a slot lead to Select, which refreshes the details,
 * the cells and the action area. Events from the gear manager, the store and the buy panel repaint
 * the same selection through UpdateUi. The tutorial step lives in the gear manager: handlers move
 * it, and ApplyTutorial turns it into highlights or a popup.
 */
#include "game/gear/store/gear_store_equip_screen.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/store/store_order.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/menu_flow/hub.h"
#include "game/ui/profile/patent_views.h"
#include "game/ui/widgets/scrolling.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/container.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu::Gear {
namespace {

const engine::Registered<GearItemUi, GearInfoUi, GearStoreEquipScreen> registered;

using Player::Gear::GearManager;
using Player::Gear::GearTutorialSteps;

/// The layout of a list needs a few frames before it can be snapped to.
constexpr int SnapDelayFrames = 3;

Patent PlayerPatent() {
    const engine::Ref<User::Profile> profile = App::User();
    return profile ? profile->Patent() : Patent::CopperRaven;
}

GearTutorialSteps TutorialStep() {
    const engine::Ref<GearManager> manager = App::GearManager();
    return manager ? manager->CurrentTutorialStep() : GearTutorialSteps::finished;
}

void SetStep(GearTutorialSteps step) {
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->SetCurrentTutorialStep(step);
    }
}

// Does nothing unless the tutorial stands exactly at from, so several handlers may call it for the
// same event and the step still moves once. The next step is the enumerator one higher, which
// makes the order of GearTutorialSteps part of the behaviour.
void Advance(GearTutorialSteps from) {
    if (TutorialStep() == from) {
        SetStep(static_cast<GearTutorialSteps>(static_cast<int>(from) + 1));
    }
}

/// A bar between the base rating and the highest; a piece that cannot be upgraded shows full.
float RatingFraction(const GearData& gear, int rating) {
    // With a base of 20 and a maximum of 60, a rating of 30 gives 10 / 40 = 0.25. Casting before
    // the division keeps the fraction. The result is not clamped, so a rating below the base comes
    // out negative.
    const int span = gear.MaxRating() - gear.BaseRating();
    return span > 0 ? static_cast<float>(rating - gear.BaseRating()) / static_cast<float>(span) : 1.0f;
}

}  // namespace

void GearStorePopupList::Describe(engine::Type<GearStorePopupList>& type) {
    type.Field("buyThanksPopup", &GearStorePopupList::_buyThanksPopup).Required();
}

void GearUiIgnore::Describe(engine::Type<GearUiIgnore>& type) {
    type.Field("ignoreSlot", &GearUiIgnore::_ignoreSlot);
    type.Field("ignoreTier", &GearUiIgnore::_ignoreTier);
}

void GearItemUi::Describe(engine::Type<GearItemUi>& type) {
    type.Field("itemBg", &GearItemUi::_itemBg).Required();
    type.Field("gearIcon", &GearItemUi::_gearIcon).Required();
    type.Field("equippedLabel", &GearItemUi::_equippedLabel).Required();
    type.Field("lockTexture", &GearItemUi::_lockTexture).Required();
    type.Field("notSelectedColor", &GearItemUi::_notSelectedColor);
    type.Field("selectedColor", &GearItemUi::_selectedColor);
    type.Field("progress", &GearItemUi::_progress).Required();
    type.Field("labelCurrentValue", &GearItemUi::_labelCurrentValue).Required();
    type.Field("labelMaxValue", &GearItemUi::_labelMaxValue).Required();
    type.Field("labelUpgradeValue", &GearItemUi::_labelUpgradeValue).Required();
    type.Field("gearRatingParent", &GearItemUi::_gearRatingParent).Required();
    type.Field("ownerLabel", &GearItemUi::_ownerLabel).Required();
    type.Field("progressUpgrade", &GearItemUi::_progressUpgrade).Required();
    type.Field("gearRatingValueKey", &GearItemUi::_gearRatingValueKey).Required();
    type.Field("gearMaxRatingKey", &GearItemUi::_gearMaxRatingKey).Required();
    type.Method("OnPressedGearItemUi", &GearItemUi::OnPressedGearItemUi);
}

bool GearItemUi::IsOwned() const {
    return _gearData && _gearData->IsOwned();
}

bool GearItemUi::IsEquipped() const {
    const engine::Ref<GearManager> manager = App::GearManager();
    return manager && _gearData && manager->IsEquipped(_gearData.Pointer());
}

void GearItemUi::SetMaxGearRating(int rating) {
    _labelMaxValue->SetText(widgets::Localization::Format(_gearMaxRatingKey, rating));
}

// Removing the handler before adding it keeps a repeated call for the same piece at one
// subscription. A null piece leaves the cell looking as it did, since UpdateUi returns early.
void GearItemUi::InitUi(Player::Gear::GearData* gear, widgets::ScrollView* /*scrollView*/) {
    _gearData = gear;
    if (gear != nullptr) {
        gear->Upgrade().BuyApplyChanged.Remove(this, &GearItemUi::OnBuyApplyChanged);
        gear->Upgrade().BuyApplyChanged.Add(this, &GearItemUi::OnBuyApplyChanged);
    }
    UpdateUi();
}

void GearItemUi::OnBuyApplyChanged() {
    engine::Log::Info("OnBuyApplyChanged");
    UpdateUi();
}

void GearItemUi::OnEnable() {
    if (_isSelected) {
        _isSelected = false;
        UpdateUi();
    }
}

void GearItemUi::OnDisable() {
    if (_gearData) {
        _gearData->Upgrade().BuyApplyChanged.Remove(this, &GearItemUi::OnBuyApplyChanged);
    }
}

void GearItemUi::UpdateUi() {
    if (!_gearData) {
        return;
    }
    const Player::Gear::GearData& gear = *_gearData;
    _gearIcon->SetTexture(gear.StoreIcon());
    _itemBg->SetColor(_isSelected ? _selectedColor : _notSelectedColor);
    _equippedLabel->SetActive(IsEquipped());
    _ownerLabel->SetActive(IsOwned());
    _labelCurrentValue->SetText(widgets::Localization::Format(_gearRatingValueKey, gear.Rating()));
    _progress->SetValue(RatingFraction(gear, gear.Rating()));
    const bool canBuy = gear.Upgrade().CanBuyApply(1);
    // The lock is for a piece that the player neither has nor wears and whose patent is above the
    // player's own; owning it removes the lock whatever the patent.
    _lockTexture->SetActive(!IsOwned() && !IsEquipped() && PlayerPatent() < gear.PatentRequired());
    _gearRatingParent->SetActive(IsEquipped() && IsOwned() && canBuy);
    _labelUpgradeValue->Owner().SetActive(canBuy);
    // Despite the name, the value is used as the rating that the next level brings. With a rating
    // of 30 now and 35 next, the label reads +5; for a base of 20 and a maximum of 60 the upgrade
    // bar stands at 0.375, beside 0.25 for the current one.
    const int next = gear.Upgrade().GetUpgradeLevelForLevel(gear.Upgrade().CurrentLevel() + 1);
    _labelUpgradeValue->SetText(engine::Format("+{0}", next - gear.Rating()));
    _progressUpgrade->SetValue(RatingFraction(gear, next));
}

void GearInfoUi::Describe(engine::Type<GearInfoUi>& type) {
    type.Field("gearNameLabel", &GearInfoUi::_gearNameLabel).Required();
    type.Field("gearRatingLabel", &GearInfoUi::_gearRatingLabel).Required();
    type.Field("gearBulletproofContainer", &GearInfoUi::_gearBulletproofContainer).Required();
    type.Field("gearBulletproofLabel", &GearInfoUi::_gearBulletproofLabel).Required();
    type.Field("gearBulletproofIcon", &GearInfoUi::_gearBulletproofIcon);
    type.Field("subscriptionColor", &GearInfoUi::_subscriptionColor);
    type.Field("gearRatingKey", &GearInfoUi::_gearRatingKey).Required();
}

void GearInfoUi::UpdateGearInfo(GearData* gear) {
    if (gear == nullptr) {
        return;
    }
    _gearNameLabel->SetText(engine::ToUpper(gear->Title()));
    // A rating of 0 is shown as two dashes inside the same localized text.
    const std::string rating = gear->Rating() == 0 ? std::string("--") : std::to_string(gear->Rating());
    _gearRatingLabel->SetText(engine::ToUpper(widgets::Localization::Format(_gearRatingKey, rating)));
    const engine::Color color = gear->IsSubscriptionOnly() ? _subscriptionColor : engine::Colors::White;
    _gearNameLabel->SetColor(color);
    _gearRatingLabel->SetColor(color);
    _gearBulletproofLabel->SetColor(color);
    if (_gearBulletproofIcon) {
        _gearBulletproofIcon->SetColor(color);
    }
    _gearBulletproofContainer->SetActive(gear->IsBulletProof());
}

void GearStoreEquipScreen::Describe(engine::Type<GearStoreEquipScreen>& type) {
    type.Base<Window>();
    type.Field("hub", &GearStoreEquipScreen::_hub);
    type.Field("gearItemTemplate", &GearStoreEquipScreen::_gearItemTemplate).Required();
    type.Field("subscriptionGearItemTemplate", &GearStoreEquipScreen::_subscriptionGearItemTemplate);
    type.Field("gearItemGrid", &GearStoreEquipScreen::_gearItemGrid).Required();
    type.Field("gearItemScrollView", &GearStoreEquipScreen::_gearItemScrollView).Required();
    type.Field("snapScrollView", &GearStoreEquipScreen::_snapScrollView).Required();
    type.Field("gearInfo", &GearStoreEquipScreen::_gearInfo).Required();
    type.Field("equipGearKey", &GearStoreEquipScreen::_equipGearKey).Required();
    type.Field("unequipGearKey", &GearStoreEquipScreen::_unequipGearKey).Required();
    type.Field("buttonTween", &GearStoreEquipScreen::_buttonTween).Required();
    type.Field("equipButtonLabel", &GearStoreEquipScreen::_equipButtonLabel).Required();
    type.Field("maxedOut", &GearStoreEquipScreen::_maxedOut).Required();
    type.Field("patentRequiredRoot", &GearStoreEquipScreen::_patentRequiredRoot).Required();
    type.Field("patentRequiredTexture", &GearStoreEquipScreen::_patentRequiredTexture).Required();
    type.Field("subscriptionButton", &GearStoreEquipScreen::_subscriptionButton);
    type.Field("gearSubscriptionDescription", &GearStoreEquipScreen::_gearSubscriptionDescription);
    type.Field("buyPanel", &GearStoreEquipScreen::_buyPanel).Required();
    type.Field("popupList", &GearStoreEquipScreen::_popupList);
    type.Field("equipButton", &GearStoreEquipScreen::_equipButton).Required();
    type.Field("ignoreList", &GearStoreEquipScreen::_ignoreList);
    type.Field("buyitnowTitleParent", &GearStoreEquipScreen::_buyitnowTitleParent).Required();
    type.Field("upgradeTitleParent", &GearStoreEquipScreen::_upgradeTitleParent).Required();
    type.Field("labelUpgradeInfo", &GearStoreEquipScreen::_labelUpgradeInfo).Required();
    type.Field("upgradeLevelKey", &GearStoreEquipScreen::_upgradeLevelKey).Required();
    type.Field("tutorialPickerHighlight", &GearStoreEquipScreen::_tutorialPickerHighlight);
    type.Field("tutorialBuyingHighlight", &GearStoreEquipScreen::_tutorialBuyingHighlight);
    type.Field("buyingHintLabel", &GearStoreEquipScreen::_buyingHintLabel);
    type.Field("buyingHintKey", &GearStoreEquipScreen::_buyingHintKey);
    type.Field("upgradingHintKey", &GearStoreEquipScreen::_upgradingHintKey);
    type.Field("tutorialPopups", &GearStoreEquipScreen::_tutorialPopups).Required();
    type.Method("OnPressedEquipGearButton", &GearStoreEquipScreen::OnPressedEquipGearButton);
}

void GearStoreEquipScreen::OnCreate() {
    // The buy panel and the scroll view are the screen's own fields, while the manager and the
    // store are reached through App and can outlive the screen. OnDestroy therefore takes the
    // handlers off the latter two.
    _buyPanel->Updated.Add(this, &GearStoreEquipScreen::OnBuyPanelUpdated);
    _snapScrollView->SnapStarted.Add(this, &GearStoreEquipScreen::OnSnapStarted);
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->OwnedGearChanged.Add(this, &GearStoreEquipScreen::OnOwnedGearChanged);
        manager->EquippedGearChanged.Add(this, &GearStoreEquipScreen::OnEquippedGearChanged);
    }
    App::Store()->OrderUpdated.Add(this, &GearStoreEquipScreen::OnOrderUpdated);
    if (_popupList.BuyThanksPopup()) {
        _buyPanel->SetBuyThanks(_popupList.BuyThanksPopup());
    }
    Window::OnCreate();
}

void GearStoreEquipScreen::OnDestroy() {
    // At shutdown the app may be gone before this screen, and then neither the manager nor the
    // store can be asked for.
    if (!App::IsValid()) {
        return;
    }
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->OwnedGearChanged.Remove(this, &GearStoreEquipScreen::OnOwnedGearChanged);
        manager->EquippedGearChanged.Remove(this, &GearStoreEquipScreen::OnEquippedGearChanged);
    }
    App::Store()->OrderUpdated.Remove(this, &GearStoreEquipScreen::OnOrderUpdated);
}

GearData* GearStoreEquipScreen::SelectedGearData() const {
    return _selectedGearItemUi ? _selectedGearItemUi->GearData() : nullptr;
}

std::vector<engine::Ref<GearItemUi>> GearStoreEquipScreen::ShownItems() const {
    std::vector<engine::Ref<GearItemUi>> shown;
    for (const auto& [gear, item] : _gearItemRef) {
        if (item->Owner().ActiveSelf()) {
            shown.push_back(item);
        }
    }
    // The sort is stable, so pieces of equal tier keep the order in which their cells were made.
    // InitUi takes the front one as its fallback.
    std::ranges::stable_sort(shown, {}, [](const auto& item) { return item->GearData()->Tier(); });
    return shown;
}

// Cells made for other slots are kept and merely hidden, so returning to a slot reuses them.
// Without a gear manager the screen is left as it was.
void GearStoreEquipScreen::InitUi(GearSlot slot) {
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    std::vector<engine::Ref<GearData>> candidates;
    std::ranges::copy_if(manager->AllGearList(), std::back_inserter(candidates),
                         [&](const auto& gear) { return gear->Slot() == slot && !gear->HideInStore(); });
    // Sorted before the loop so that new cells are made, and so join the grid, from the lowest
    // tier up.
    std::ranges::stable_sort(candidates, {}, [](const auto& gear) { return gear->Tier(); });
    for (const engine::Ref<GearData>& gear : candidates) {
        if (std::ranges::any_of(_ignoreList, [&](const GearUiIgnore& rule) { return rule.CheckIgnore(*gear); })) {
            continue;
        }
        const auto found = std::ranges::find(_gearItemRef, gear, [](const auto& entry) { return entry.first; });
        if (found != _gearItemRef.end()) {
            found->second->UpdateUi();
        } else {
            CreateItem(*gear);
        }
    }
    for (const auto& [gear, item] : _gearItemRef) {
        // The ethnicity filter lets a piece through if its ethnicity is None, if it is for the
        // face, or if one of its object groups matches the current one. The slot must match as
        // well for the cell to show.
        const bool ethnic = gear->Ethnicity() == Player::Gear::GearEthnicity::None || gear->Slot() == GearSlot::Face ||
                            std::ranges::any_of(gear->EthnicityObjectGroups(), [&](const auto& group) {
                                return group._ethnicity == manager->CurrentEthnicity();
                            });
        item->Owner().SetActive(gear->Slot() == slot && ethnic);
    }
    _gearItemGrid->Reposition();

    engine::Ref<GearItemUi> target;
    const Player::Gear::Outfit equipped = manager->EquippedGear();
    // The worn piece is preferred, provided it has a cell; gear hidden in the store or ignored may
    // have none. Otherwise the first shown cell is taken, and with no cell shown the method ends
    // before it selects anything.
    if (const engine::Ref<GearData>* worn = equipped.Find(slot)) {
        const auto found = std::ranges::find(_gearItemRef, *worn, [](const auto& entry) { return entry.first; });
        if (found != _gearItemRef.end()) {
            target = found->second;
        }
    }
    if (!target) {
        const std::vector<engine::Ref<GearItemUi>> shown = ShownItems();
        if (shown.empty()) {
            return;
        }
        target = shown.front();
    }
    Select(*target);
    // A window that is still waiting for the last one to leave snaps once it shows.
    if (Owner().IsActive()) {
        Start(DelayedSnap(target));
    } else {
        _pendingSnap = target;
    }
    RefreshActionArea(*target->GearData());
    // A newly opened slot asks for a choice first, so a tutorial at gearTypeSelect or gearBuyHint
    // is put at gearTypeInternalHint, the step that lights the picker.
    if (TutorialStep() == GearTutorialSteps::gearTypeSelect || TutorialStep() == GearTutorialSteps::gearBuyHint) {
        SetStep(GearTutorialSteps::gearTypeInternalHint);
    }
}

GearItemUi& GearStoreEquipScreen::CreateItem(GearData& gear) {
    const bool subscription = gear.IsSubscriptionOnly() && _subscriptionGearItemTemplate;
    const engine::Ref<engine::SceneObject> instance = engine::Instantiate(
        subscription ? *_subscriptionGearItemTemplate : *_gearItemTemplate, {.parent = &_gearItemGrid->Owner()});
    instance->SetLocalPosition(engine::Vector3(0.0f));
    instance->SetLocalRotation(engine::NoRotation);
    instance->SetLocalScale(engine::Vector3(1.0f));
    instance->SetActive(true);
    // Named for its gear, so that a test or a tree can find it.
    instance->SetName(gear.Name());
    GearItemUi& item = *instance->Get<GearItemUi>();
    item.InitUi(&gear, _gearItemScrollView.Pointer());
    _gearItemRef.emplace_back(&gear, &item);
    item.SetMaxGearRating(gear.MaxRating());
    item.PressedGearItemUi.Add(this, &GearStoreEquipScreen::SelectAndSnap);
    return item;
}

// The reference is taken by value because the coroutine runs on after its caller's argument is
// gone; the cell is tested only after the wait, as it may have gone by then.
engine::Routine GearStoreEquipScreen::DelayedSnap(engine::Ref<GearItemUi> item) {
    for (int frame = 0; frame < SnapDelayFrames; ++frame) {
        co_await engine::NextFrame();
    }
    // The step moves before the snap, so that a selection brought about by the snap already shows
    // the new step's highlights.
    Advance(GearTutorialSteps::gearTypeInternalHint);
    if (item) {
        _snapScrollView->Snap(item->Owner());
    }
}

void GearStoreEquipScreen::SelectAndSnap(GearItemUi& item) {
    Advance(GearTutorialSteps::gearTypeInternalHint);
    _snapScrollView->Snap(item.Owner());
    Select(item);
}

// Swiping selects too: the object the view snaps to is matched to its cell by address, and one
// that belongs to no cell is ignored.
void GearStoreEquipScreen::OnSnapStarted(engine::SceneObject& object) {
    const auto found =
        std::ranges::find_if(_gearItemRef, [&](const auto& entry) { return &entry.second->Owner() == &object; });
    if (found != _gearItemRef.end()) {
        Select(*found->second);
    }
}

// The mark is worked out by comparison for each cell, so the old selection loses it in the same
// pass that marks the new one.
void GearStoreEquipScreen::RefreshItems() {
    for (const auto& [gear, item] : _gearItemRef) {
        item->SetIsSelected(item == _selectedGearItemUi);
        item->UpdateUi();
    }
}

// The selection is stored first because RefreshItems and ApplyTutorial read it. The cell must
// carry a piece of gear. Listeners of SelectedGearItemUiChanged run before the details and the
// action area have been refreshed.
void GearStoreEquipScreen::Select(GearItemUi& item) {
    _selectedGearItemUi = &item;
    SelectedGearItemUiChanged(item);
    _gearInfo->UpdateGearInfo(item.GearData());
    RefreshItems();
    SlideActionArea(*item.GearData());
    ApplyTutorial();
}

// The area slides away for a worn face and, while UseGachaAbTest holds, for gear the player does
// not own. In those two cases its contents are not refreshed here, which is why InitUi and
// UpdateUi also call RefreshActionArea themselves.
void GearStoreEquipScreen::SlideActionArea(const GearData& gear) {
    const engine::Ref<GearManager> manager = App::GearManager();
    const bool equippedFace = gear.Slot() == GearSlot::Face && manager && manager->IsEquipped(&gear);
    const bool hiddenByBoxes = manager && manager->UseGachaAbTest() && !gear.IsOwned();
    if (equippedFace || hiddenByBoxes) {
        _buttonTween->PlayReverse();
    } else {
        // Filled before it slides in, so that it does not arrive with the last piece's buttons.
        // The cast lets the buy panel take the piece; both callers start from a non-const one.
        RefreshActionArea(const_cast<GearData&>(gear));
        _buttonTween->PlayForward();
    }
}

void GearStoreEquipScreen::UpdateUi() {
    if (!_selectedGearItemUi) {
        return;
    }
    GearData& gear = *_selectedGearItemUi->GearData();
    _gearInfo->UpdateGearInfo(&gear);
    RefreshItems();
    SlideActionArea(gear);
    RefreshActionArea(gear);
    ApplyTutorial();
}

// Gear in hand but not worn offers the equip button. Gear not in hand offers the buy panel under
// the buy title, and worn gear offers it under the upgrade title, or the maxed-out sign instead.
// The panel also needs the upgrade's patent and CanBuyApply, and gear locked behind the
// subscription shows neither panel nor patent sign.
void GearStoreEquipScreen::RefreshActionArea(GearData& gear) {
    const engine::Ref<GearManager> manager = App::GearManager();
    const bool equipped = manager && manager->IsEquipped(&gear);
    const Patent patent = PlayerPatent();
    const bool patentMissing = patent < gear.PatentRequired() || patent < gear.Upgrade().PatentRequired();
    const bool canBuy = gear.Upgrade().CanBuyApply(1);
    // Gear with a base rating of 0 does not count as maxed out, even if its upgrade says so.
    const bool maxed = gear.Upgrade().IsMaxUpgraded() && gear.BaseRating() > 0;
    // Nobody subscribes while the arena subscription does not run.
    const bool subscriptionLocked = gear.IsSubscriptionOnly() && !gear.IsOwned();

    // Set first, because the patent sign and the buy panel below read this button's state to stay
    // out of its way.
    _equipButton->SetActive(gear.Amount() > 0 && !equipped);
    _patentRequiredRoot->SetActive(patentMissing && !_equipButton->ActiveSelf() && !subscriptionLocked);
    // The step follows the selection both ways: a piece that can be bought moves the picking hint
    // on to the next step, and one that cannot takes the buying hint back to picking.
    if (canBuy) {
        Advance(GearTutorialSteps::gearTypeInternalHint);
    } else if (TutorialStep() == GearTutorialSteps::gearBuyHint) {
        SetStep(GearTutorialSteps::gearTypeInternalHint);
    }
    _maxedOut->SetActive(equipped && maxed);
    const bool showBuy = patent >= gear.Upgrade().PatentRequired() && canBuy && !_equipButton->ActiveSelf() &&
                         !_maxedOut->ActiveSelf() && !subscriptionLocked;
    _buyPanel->Owner().SetActive(showBuy);
    _buyitnowTitleParent->SetActive(!equipped && showBuy && !subscriptionLocked);
    _upgradeTitleParent->SetActive(equipped && showBuy && !subscriptionLocked);
    if (_subscriptionButton) {
        _subscriptionButton->SetActive(subscriptionLocked);
        if (_gearSubscriptionDescription) {
            _gearSubscriptionDescription->SetActive(subscriptionLocked);
        }
    }
    if (patentMissing) {
        // The piece's own patent comes first; once the player has that, the missing one can only
        // be the upgrade's.
        const Patent shown = patent < gear.PatentRequired() ? gear.PatentRequired() : gear.Upgrade().PatentRequired();
        _patentRequiredTexture->SetTexture(PatentUtil::GetPatentTexture(shown));
    }
    _equipButtonLabel->SetText(engine::ToUpper(widgets::Localization::Get(equipped ? _unequipGearKey : _equipGearKey)));
    if (!equipped) {
        // Gear that is not worn is itself what the panel sells, and short of its patent the panel
        // gets no options at all. The panel is set whether or not it is shown.
        const BuyPanel::Options options = patent >= gear.PatentRequired()
                                              ? (BuyPanel::Options::Hard | BuyPanel::Options::Pvp)
                                              : BuyPanel::Options::None;
        _buyPanel->Set(&gear, 1, options, widgets::Pivot::Center);
    } else {
        _labelUpgradeInfo->SetText(
            engine::ToUpper(widgets::Localization::Format(_upgradeLevelKey, gear.Upgrade().CurrentLevel() + 1)));
        _buyPanel->Set(&gear.Upgrade(), 1, BuyPanel::Options::All, widgets::Pivot::Center);
    }
}

void GearStoreEquipScreen::OnPressedEquipGearButton() {
    GearData* gear = SelectedGearData();
    const engine::Ref<GearManager> manager = App::GearManager();
    if (gear == nullptr || !manager) {
        return;
    }
    if (manager->IsEquipped(gear)) {
        manager->UnequipGear(gear);
    } else {
        manager->EquipGear(gear);
    }
    _selectedGearItemUi->UpdateUi();
    RefreshActionArea(*gear);
}

// Called once a purchase has been dealt with here, so that the hub does not thank for it as well.
void GearStoreEquipScreen::ClearHubThanks() {
    if (_hub) {
        _hub->SetShouldShowThanks(false);
    }
}

void GearStoreEquipScreen::OnBuyPanelUpdated() {
    GearData* gear = SelectedGearData();
    if (gear == nullptr) {
        return;
    }
    // The selected piece's upgrade is looked up, not the piece itself, and a pending order that is
    // not ready is left for a later update of the panel.
    const engine::Ref<StoreOrder> order = App::Store()->GetPendingOrderForItem(&gear->Upgrade());
    if (order && order->IsReady()) {
        App::Store()->DeliverOrder(&gear->Upgrade());
        ClearHubThanks();
        UpdateUi();
    }
}

void GearStoreEquipScreen::OnOrderUpdated(StoreOrder& order, bool delivered) {
    GearData* gear = SelectedGearData();
    // Orders are matched by the address of their item: only the upgrade of the selected piece
    // counts, and only once delivered. Others leave this screen as it is.
    if (!delivered || gear == nullptr || order.Item().Pointer() != &gear->Upgrade()) {
        return;
    }
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->TriggerGearRatingChanged();
    }
    UpdateUi();
    ClearHubThanks();
}

void GearStoreEquipScreen::OnOwnedGearChanged(GearData* /*gear*/) {
    // Moved before the repaint, so that ApplyTutorial finds the new step and opens the popup that
    // follows a purchase.
    if (TutorialStep() == GearTutorialSteps::gearBuyHint) {
        SetStep(GearTutorialSteps::afterGearBuypopUp);
    }
    UpdateUi();
    ApplyTutorial();
}

void GearStoreEquipScreen::OnEquippedGearChanged(GearSlot /*slot*/, GearData* /*gear*/) {
    // A change can alter two cells, the one taken off and the one put on, so all are repainted.
    // UpdateUi would do that only with a selection.
    for (const auto& [gear, item] : _gearItemRef) {
        item->UpdateUi();
    }
    UpdateUi();
}

void GearStoreEquipScreen::OnLateEnable() {
    Window::OnLateEnable();
    Advance(GearTutorialSteps::gearTypeSelect);
    ApplyTutorial();
    _snapScrollView->Owner().SetActive(true);
    // Snaps to the target that InitUi left when the window was not yet active. The exchange
    // empties _pendingSnap, so a later enable does not jump back to it. The view is switched on
    // first, as OnWillDismiss switches it off.
    if (const engine::Ref<GearItemUi> item = std::exchange(_pendingSnap, nullptr)) {
        Start(DelayedSnap(item));
    }
}

void GearStoreEquipScreen::OnWillDismiss() {
    _snapScrollView->Owner().SetActive(false);
    Window::OnWillDismiss();
}

// Switches the highlights off and then lights those of the current step, so it can be called after
// any change and leaves nothing of an earlier step lit.
void GearStoreEquipScreen::ApplyTutorial() {
    if (_tutorialPickerHighlight.empty() || _tutorialBuyingHighlight.empty()) {
        engine::Log::Error("missing tutorial info");
    }
    for (const auto& highlight : _tutorialPickerHighlight) {
        highlight->SetActive(false);
    }
    for (const auto& highlight : _tutorialBuyingHighlight) {
        highlight->SetActive(false);
    }
    switch (TutorialStep()) {
        case GearTutorialSteps::gearTypeInternalHint:
            for (const auto& highlight : _tutorialPickerHighlight) {
                highlight->SetActive(true);
            }
            break;
        case GearTutorialSteps::gearBuyHint:
            // Over gear that the player owns, the action is its upgrade.
            if (_buyingHintLabel) {
                const GearData* shown = SelectedGearData();
                _buyingHintLabel->SetKey(shown && shown->Amount() > 0 ? _upgradingHintKey.key : _buyingHintKey.key);
            }
            for (const auto& highlight : _tutorialBuyingHighlight) {
                highlight->SetActive(true);
            }
            break;
        case GearTutorialSteps::afterGearBuypopUp:
            _tutorialPopups->ShowGearsOnBuyTutorial();
            break;
        default:
            break;
    }
}

}  // namespace quorrel::Menu::Gear
