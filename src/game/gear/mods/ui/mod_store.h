#pragma once

#include <map>
#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class ScrollView;
class Grid;
class Label;
class Panel;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel::Player::Mods {
class ModItem;
class ModSlot;
class StoreModPackData;
}  // namespace quorrel::Player::Mods

namespace quorrel {
class SubscriptionAnalyticsHelper;
}

namespace quorrel::Menu {
class BuyPanel;
class MultiplayerSubscriptionPopupShower;
}  // namespace quorrel::Menu

namespace quorrel::Menu::Mods {

class ModEquippedUI;
class ModInfoPopup;
class ModOwnedUI;

/// The mod store: a strip of the slots, the owned mods in a sorted grid, and a banner with the box on sale. A cell
/// opens the information popup, where mods are equipped. Cells are made as mods and slots appear, and an owned cell
/// goes only when its mod's last unit does.
class ModStore : public Window {
public:
    static void Describe(engine::Type<ModStore>& type);

    std::vector<engine::Ref<ModOwnedUI>> OwnedModUiList() const;
    std::vector<engine::Ref<ModEquippedUI>> EquippedModUiList() const;
    /// Refreshes the owned grid, if the window shows.
    void MustUpdateOwnedModsUi();
    /// Where the cell of that kind of mod lies, or none.
    engine::Ref<engine::SceneObject> GetOwnedModUiTransform(const Player::Mods::ModItem& mod) const;
    /// From now on a press on an owned cell opens nothing: the mod of the last one is kept for whoever held them.
    void HoldOwnedPresses();
    /// Ends the hold, and gives the mod of the last press it kept, or none.
    engine::Ref<Player::Mods::ModItem> ReleaseOwnedPresses();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// After a drag: the owned grid springs back to where it shows best, its top in view.
    void ResetOwnedModsPosition();
    void UpdateEquippedSlotList();
    engine::Routine UpdateOwnedGrid();
    /// Puts the mods' backdrops on the store once they have come from the bundle.
    engine::Routine ShowBackdrops();
    /// Back to the grid's top, whatever the scroll view's movement allows.
    void ResetOwnedScroll();
    void AddOwnedModUi(Player::Mods::ModItem& mod);
    void OnModDestroyed(Player::Mods::ModItem& mod);
    void OnClickedModOwnedUi(ModOwnedUI& cell);
    void OnPressedModSlotUi(ModEquippedUI& cell);
    void OnEquippedModsChanged() { UpdateEquippedSlotList(); }
    static bool SortOwnedMods(engine::SceneObject& a, engine::SceneObject& b);
    static bool SortEquippedMods(engine::SceneObject& a, engine::SceneObject& b);

    std::map<const Player::Mods::ModItem*, engine::Ref<ModOwnedUI>> _modToOwnedUiRef;
    std::vector<engine::Ref<ModOwnedUI>> _ownedInOrder;
    std::map<const Player::Mods::ModSlot*, engine::Ref<ModEquippedUI>> _equipSlotUiRef;
    std::vector<engine::Ref<ModEquippedUI>> _slotsInOrder;
    engine::Ref<ModInfoPopup> _modInfoPopup;
    bool _holdingOwnedPresses = false;
    engine::Ref<Player::Mods::ModItem> _heldPress;
    /// Offers the arena's pass from a locked subscription slot.
    engine::Ref<MultiplayerSubscriptionPopupShower> _multSubscriptionPopupShower;
    engine::Ref<widgets::Grid> _ownedUiGrid;
    engine::Ref<engine::SceneObject> _modOwnedUiTemplate;
    /// What shows of the owned grid: as many columns as its width holds.
    engine::Ref<widgets::Panel> _ownedModsViewPanel;
    engine::Ref<widgets::ScrollView> _ownedModsScrollView;
    engine::Ref<widgets::Grid> _equippedUiGrid;
    engine::Ref<engine::SceneObject> _modEquippedUiTemplate;
    /// Tells the pass's analytics that a locked slot of the store offered it.
    engine::Ref<SubscriptionAnalyticsHelper> _subscriptionAnalytics;
    engine::Ref<Player::Mods::StoreModPackData> _selectedModPack;
    engine::Ref<widgets::Label> _gatchaBoxNameLbl;
    engine::Ref<widgets::Label> _gatchaBoxDescLbl;
    engine::Ref<widgets::Picture> _ownedModsBg;
    engine::Ref<widgets::Picture> _esquippedModsBg;
    engine::Ref<widgets::Picture> _bottomBarBg;
    engine::Ref<widgets::Picture> _gatchaCrateIconSlot;
    engine::Ref<Menu::BuyPanel> _buyPanel;
    engine::Ref<engine::SceneObject> _emptyOwned;
};

}  // namespace quorrel::Menu::Mods
