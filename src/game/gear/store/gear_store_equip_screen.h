/*
 * Holds the interface of the screen where a player browses one slot's gear. GearStoreMain calls
 * InitUi with the slot after bringing the screen up, and UpdateUi once the gear bundle is there.
 * Each GearItemUi reports a tap through its own event, and the screen announces a new selection
 * through SelectedGearItemUiChanged, which GearStoreViewer answers by previewing the piece on the
 * character. The selected piece and the thanks popup are also read from outside, to decide which
 * slot glows after a purchase.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/base/color.h"
#include "game/gear/gear/gear_data.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
// Names alone are enough here because these types appear only inside engine::Ref, pointers or
// references. Color, TextKey and the Window base are used by value or inherited, so their headers
// are included whole.
class Button;
class Label;
class Picture;
class ProgressBar;
class ScrollView;
class Sprite;
class Tweener;
class Arranger;
}  // namespace widgets

namespace quorrel {
class SnapScrollView;
class StoreOrder;
}  // namespace quorrel

namespace quorrel::Menu {
class BuyPanel;
class BuyThanks;
class Hub;
class TutorialPopups;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Gear {

using Player::Gear::GearData;
using Player::Gear::GearSlot;

/// The store's popups.
struct GearStorePopupList {
    static void Describe(engine::Type<GearStorePopupList>& type);

    // Can be empty: GearStoreMain tests it before subscribing to Dismissed. The gear box on the
    // main screen is given this same popup, so one handler there covers both kinds of purchase.
    const engine::Ref<BuyThanks>& BuyThanksPopup() const { return _buyThanksPopup; }

    engine::Ref<BuyThanks> _buyThanksPopup;
};

/// Keeps the gear of one slot and tier out of the list.
struct GearUiIgnore {
    static void Describe(engine::Type<GearUiIgnore>& type);

    // Both parts must match. An entry for HeadTop and tier 2 matches a tier 2 HeadTop piece, but
    // neither a tier 1 HeadTop piece nor a tier 2 piece of another slot.
    bool CheckIgnore(const GearData& gear) const { return gear.Slot() == _ignoreSlot && gear.Tier() == _ignoreTier; }

    // The defaults are a real match, not a blank: an entry left untouched matches HeadTop gear of
    // tier 0.
    GearSlot _ignoreSlot = GearSlot::HeadTop;
    int _ignoreTier = 0;
};

/// One gear of the list: its icon, rating and upgrade preview, and whether it is owned, worn or out of reach.
class GearItemUi : public engine::Component {
public:
    static void Describe(engine::Type<GearItemUi>& type);

    engine::Event<GearItemUi&> PressedGearItemUi;

    // Inside this class the name GearData means this method and hides the type, which is why the
    // type is written out in full here, in InitUi and in the field below.
    Player::Gear::GearData* GearData() const { return _gearData.Pointer(); }
    bool IsOwned() const;
    bool IsEquipped() const;
    bool IsSelected() const { return _isSelected; }
    // Only stores the flag. No widget is touched, so changing the item's colours is a separate
    // step.
    void SetIsSelected(bool selected) { _isSelected = selected; }
    void SetMaxGearRating(int rating);

    void InitUi(Player::Gear::GearData* gear, widgets::ScrollView* scrollView);
    void UpdateUi();
    void OnPressedGearItemUi() { PressedGearItemUi(*this); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBuyApplyChanged();

    engine::Ref<widgets::Sprite> _itemBg;
    engine::Ref<widgets::Picture> _gearIcon;
    engine::Ref<engine::SceneObject> _equippedLabel;
    engine::Ref<engine::SceneObject> _lockTexture;
    engine::Color _notSelectedColor = engine::Colors::White;
    engine::Color _selectedColor = engine::Colors::White;
    engine::Ref<widgets::ProgressBar> _progress;
    engine::Ref<widgets::Label> _labelCurrentValue;
    engine::Ref<widgets::Label> _labelMaxValue;
    engine::Ref<widgets::Label> _labelUpgradeValue;
    engine::Ref<engine::SceneObject> _gearRatingParent;
    engine::Ref<engine::SceneObject> _ownerLabel;
    engine::Ref<widgets::ProgressBar> _progressUpgrade;
    widgets::TextKey _gearRatingValueKey;
    widgets::TextKey _gearMaxRatingKey;
    engine::Ref<Player::Gear::GearData> _gearData;
    bool _isSelected = false;
};

/// The picked gear's name, rating and whether it stops bullets.
class GearInfoUi : public engine::Component {
public:
    static void Describe(engine::Type<GearInfoUi>& type);

    void UpdateGearInfo(GearData* gear);

private:
    engine::Ref<widgets::Label> _gearNameLabel;
    engine::Ref<widgets::Label> _gearRatingLabel;
    engine::Ref<engine::SceneObject> _gearBulletproofContainer;
    engine::Ref<widgets::Label> _gearBulletproofLabel;
    engine::Ref<widgets::Picture> _gearBulletproofIcon;
    engine::Color _subscriptionColor = engine::Colors::White;
    widgets::TextKey _gearRatingKey;
};

/// The gear of one slot: pick a piece by tapping or scrolling, see it on the character, and buy, wear or upgrade it.
/// It collects a finished upgrade of the piece shown, and leads the later steps of the gear tutorial.
class GearStoreEquipScreen : public Window {
public:
    static void Describe(engine::Type<GearStoreEquipScreen>& type);

    // GearStoreViewer listens while it is enabled and passes the item's gear straight to the
    // character preview.
    engine::Event<GearItemUi&> SelectedGearItemUiChanged;

    void InitUi(GearSlot slot);
    // GearStoreMain calls this as soon as the bundle is ready, which can be before any slot was
    // picked through InitUi, so it has to cope with an empty list and no selection.
    void UpdateUi();
    // Callers must expect null: GearStoreMain checks for it before making the slot glow.
    GearData* SelectedGearData() const;
    const GearStorePopupList& PopupList() const { return _popupList; }
    void OnPressedEquipGearButton();
    /// The items shown, in list order.
    std::vector<engine::Ref<GearItemUi>> ShownItems() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateEnable() override;
    void OnWillDismiss() override;

    GearItemUi& CreateItem(GearData& gear);
    void SelectAndSnap(GearItemUi& item);
    void Select(GearItemUi& item);
    void SlideActionArea(const GearData& gear);
    void RefreshActionArea(GearData& gear);
    void RefreshItems();
    void ApplyTutorial();
    // The item is taken by value because a coroutine copies such parameters into its frame. A
    // reference parameter could dangle once the caller returns while the routine is still waiting.
    engine::Routine DelayedSnap(engine::Ref<GearItemUi> item);
    void OnBuyPanelUpdated();
    void OnSnapStarted(engine::SceneObject& item);
    void OnOwnedGearChanged(GearData* gear);
    void OnEquippedGearChanged(GearSlot slot, GearData* gear);
    void OnOrderUpdated(StoreOrder& order, bool delivered);
    void ClearHubThanks();

    engine::Ref<Hub> _hub;
    engine::Ref<engine::SceneObject> _gearItemTemplate;
    engine::Ref<engine::SceneObject> _subscriptionGearItemTemplate;
    engine::Ref<widgets::Arranger> _gearItemGrid;
    engine::Ref<widgets::ScrollView> _gearItemScrollView;
    engine::Ref<SnapScrollView> _snapScrollView;
    engine::Ref<GearInfoUi> _gearInfo;
    widgets::TextKey _equipGearKey;
    widgets::TextKey _unequipGearKey;
    engine::Ref<widgets::Tweener> _buttonTween;
    engine::Ref<widgets::Label> _equipButtonLabel;
    engine::Ref<engine::SceneObject> _maxedOut;
    engine::Ref<engine::SceneObject> _patentRequiredRoot;
    engine::Ref<widgets::Picture> _patentRequiredTexture;
    engine::Ref<engine::SceneObject> _subscriptionButton;
    engine::Ref<engine::SceneObject> _gearSubscriptionDescription;
    engine::Ref<BuyPanel> _buyPanel;
    GearStorePopupList _popupList;
    engine::Ref<engine::SceneObject> _equipButton;
    std::vector<GearUiIgnore> _ignoreList;
    engine::Ref<engine::SceneObject> _buyitnowTitleParent;
    engine::Ref<engine::SceneObject> _upgradeTitleParent;
    engine::Ref<widgets::Label> _labelUpgradeInfo;
    widgets::TextKey _upgradeLevelKey;
    std::vector<engine::Ref<engine::SceneObject>> _tutorialPickerHighlight;
    std::vector<engine::Ref<engine::SceneObject>> _tutorialBuyingHighlight;
    /// The buying hint's words, which name the action for the gear shown.
    engine::Ref<widgets::Label> _buyingHintLabel;
    widgets::TextKey _buyingHintKey{"HintGearBuy"};
    widgets::TextKey _upgradingHintKey{"HintGearUpgrade"};
    engine::Ref<TutorialPopups> _tutorialPopups;

    // A vector keeps the order in which items were added, which a map keyed by gear would not.
    // Finding the item of a given piece therefore takes a scan.
    std::vector<std::pair<engine::Ref<Player::Gear::GearData>, engine::Ref<GearItemUi>>> _gearItemRef;
    engine::Ref<GearItemUi> _selectedGearItemUi;
    engine::Ref<GearItemUi> _pendingSnap;
};

}  // namespace quorrel::Menu::Gear
