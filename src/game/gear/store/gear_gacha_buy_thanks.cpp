/*
 * Fills the thanks popup for gear that was bought directly or came out of a box. Prepare takes the
 * item, finds the piece of gear behind it, fills icon and rating through InitializeUi and returns
 * the text to show. An item that is neither gear nor a box yields no value and leaves the widgets
 * untouched.
 */
#include "game/gear/store/gear_gacha_buy_thanks.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

const engine::Registered<GearGachaBuyThanks> registered;

}  // namespace

void GearGachaBuyThanks::Describe(engine::Type<GearGachaBuyThanks>& type) {
    type.Base<Menu::BuyThanks>();
    type.Field("gearIconTexture", &GearGachaBuyThanks::_gearIconTexture).Required();
    type.Field("gearRatingLabel", &GearGachaBuyThanks::_gearRatingLabel).Required();
    type.Field("menusControl", &GearGachaBuyThanks::_menusControl).Required();
    type.Field("gearStoreScreen", &GearGachaBuyThanks::_gearStoreScreen).Required();
    type.Field("goToStoreButton", &GearGachaBuyThanks::_goToStoreButton);
    type.Field("storeScreens", &GearGachaBuyThanks::_storeScreens);
    type.Method("OnPressedConfirm", &GearGachaBuyThanks::OnPressedConfirm);
    type.Method("OnPressedGoToStore", &GearGachaBuyThanks::OnPressedGoToStore);
}

void GearGachaBuyThanks::ShowWayToStore() {
    if (!_goToStoreButton) {
        return;
    }
    const engine::Ref<Menu::Screen> current = _menusControl->CurrentScreen();
    // The button shows on a screen that is not in the list; with an empty list it shows
    // everywhere.
    _goToStoreButton->SetActive(std::ranges::find(_storeScreens, current) == _storeScreens.end());
}

void GearGachaBuyThanks::InitializeUi(Player::Gear::GearData& gear) {
    ShowWayToStore();
    _gearData = &gear;
    // The widgets are switched on again because an empty box shown earlier by the same popup may
    // have hidden them.
    _gearIconTexture->Owner().SetActive(true);
    _gearRatingLabel->Owner().SetActive(true);
    _gearIconTexture->SetTexture(gear.StoreIcon());
    _gearRatingLabel->SetText(widgets::Localization::Format("GearStoreGearRating", gear.Rating()));
}

void GearGachaBuyThanks::OnPressedGoToStore() {
    _menusControl->ShowScreen(_gearStoreScreen);
    Dismiss();
}

std::optional<std::string> GearGachaBuyThanks::Prepare(IBuyable& item) {
    if (auto* gear = dynamic_cast<Player::Gear::GearData*>(&item)) {
        InitializeUi(*gear);
        return gear->Title();
    }
    if (auto* box = dynamic_cast<StoreGearPackData*>(&item)) {
        if (const engine::Ref<Player::Gear::GearData> awarded = box->AwardedGear()) {
            InitializeUi(*awarded);
            return awarded->Title();
        }
        // An empty box clears what an earlier piece left behind; its icon and rating would
        // otherwise still be seen beside the message.
        ShowWayToStore();
        _gearData = nullptr;
        _gearIconTexture->Owner().SetActive(false);
        _gearRatingLabel->Owner().SetActive(false);
        return widgets::Localization::Get("GearBoxEmpty");
    }
    return std::nullopt;
}

}  // namespace quorrel
