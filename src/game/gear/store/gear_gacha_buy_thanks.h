#pragma once

#include <vector>

#include "game/gear/gear/gear_data.h"
#include "game/store/ui/buy_popups.h"

namespace widgets {
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {
namespace Menu {
class Control;
class Screen;
}  // namespace Menu

/// The thanks for a piece of gear, bought or out of a box: its icon and its rating. A box that had nothing left to give
/// says so instead.
class GearGachaBuyThanks : public Menu::BuyThanks {
public:
    static void Describe(engine::Type<GearGachaBuyThanks>& type);

    void InitializeUi(Player::Gear::GearData& gear);
    void OnPressedConfirm() { Dismiss(); }
    void OnPressedGoToStore();

    std::optional<std::string> Prepare(IBuyable& item) override;

private:
    /// Shown everywhere but in the gear store itself.
    void ShowWayToStore();

    engine::Ref<widgets::Picture> _gearIconTexture;
    engine::Ref<widgets::Label> _gearRatingLabel;
    engine::Ref<Menu::Control> _menusControl;
    engine::Ref<Menu::Screen> _gearStoreScreen;
    engine::Ref<engine::SceneObject> _goToStoreButton;
    /// The gear store's screens, from which the way to the store leads nowhere.
    std::vector<engine::Ref<Menu::Screen>> _storeScreens;
    engine::Ref<Player::Gear::GearData> _gearData;
};

}  // namespace quorrel
