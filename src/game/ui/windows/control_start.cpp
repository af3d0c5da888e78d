// Where the menus open.

#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/publisher/zantho_services.h"
#include "game/store/ui/packs_store.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/upgrades.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Menu {

// With the tutorial blocking access to the menus, no start screen opens and none is reopened, but
// the login, if there is one, still gets its UI root.
engine::Routine Control::RunStart() {
    co_await engine::NextFrame();
    if (!App::User()->TutorialBlockMenuAccess()) {
        // Awaited to its end, because some start screens take further frames to open. A screen
        // reopened after a level must come after them, or the hub shown late would empty the stack
        // under it.
        co_await OpenStartupScreen();
        ReopenScreenAfterLevel();
    }
    if (const engine::Ref<ZanthoLogin> login = ZanthoLogin::Instance()) {
        login->UIRoot(&Owner());
    }
}

// Each case but the default one goes through the hub first. That empties the stack, so the back
// action has the hub to return to.
engine::Routine Control::OpenStartupScreen() {
    switch (_startupScreen) {
        case MenusScreen::Default:
            break;
        case MenusScreen::Hub:
            ShowScreen(_hubScreen);
            break;
        case MenusScreen::MissionUpgrades:
            co_await OpenHubSlowly();
            _upgrades->SetShowMissionRecommended(true);
            ShowScreen(_upgradesScreen);
            break;
        case MenusScreen::Arsenal:
            ShowScreen(_hubScreen);
            ShowScreen(_arsenalCategoriesScreen);
            // Chosen before the arsenal screen is shown, so that its windows come in with the
            // weapon already set.
            ChooseArsenalWeapon();
            ShowScreen(_arsenalScreen);
            break;
        case MenusScreen::PacksStore:
            ShowScreen(_hubScreen);
            ShowScreen(_packsStoreScreen);
            // A category, or its number as older callers give it.
            if (_startupScreenParameter.Holds<PacksStore::Category>()) {
                OpenShop(_startupScreenParameter.As<PacksStore::Category>());
            } else if (_startupScreenParameter.Kind() == engine::ParameterKind::Int) {
                // The number is cast as it stands, so it has to match a value of the enum. A
                // parameter of any other kind leaves the store as it opened.
                OpenShop(static_cast<PacksStore::Category>(_startupScreenParameter.As<int>()));
            }
            break;
        case MenusScreen::Gear:
            co_await OpenHubSlowly();
            ShowScreen(_gearScreen);
            break;
    }
}

// The first weapon found wins: the one set on this control, the override left on the one-time
// offer, the in-game offer's weapon, then the current weapon of the four offers in the list below.
// Those of the list go to `SetOffer`, the others to `Preselect`. If nothing is found the arsenal
// is left alone.
void Control::ChooseArsenalWeapon() {
    const engine::Ref<Offers> offers = App::Offers();
    if (!_overrideArsenalOffer && offers && offers->OneTimeOffer().OverrideArsenalOffer()) {
        // Moved over and cleared, so it serves one opening. When this control already has a
        // weapon, the offer's override is not touched.
        _overrideArsenalOffer = offers->OneTimeOffer().OverrideArsenalOffer();
        offers->OneTimeOffer().SetOverrideArsenalOffer(nullptr);
    }
    if (_overrideArsenalOffer) {
        _arsenal->Preselect(*std::exchange(_overrideArsenalOffer, nullptr));
        return;
    }
    if (!offers) {
        return;
    }
    if (const engine::Ref<WeaponData> suggested = offers->WeaponInGameOffer().CurrentOffer()) {
        _arsenal->Preselect(*suggested);
        return;
    }
    for (const engine::Ref<WeaponData>& offered :
         {offers->OneTimeOffer().CurrentOffer(), offers->WorldOpsOneTimeOffer().CurrentOffer(),
          offers->PvpOneTimeOffer().CurrentOffer(), offers->PvpWeaponOffer().CurrentOffer()}) {
        if (offered) {
            _arsenal->SetOffer(*offered);
            return;
        }
    }
}

engine::Routine Control::OpenHubSlowly() {
    co_await engine::NextFrame();
    ShowScreen(_hubScreen);
    co_await engine::NextFrame();
}

void Control::ReopenScreenAfterLevel() {
    AppMenusNavigationInfo& navigation = App::MenusNavigationInfo();
    // The request is cleared as it is read, so a later load of the menus does not repeat it.
    if (!std::exchange(navigation.HasScreenToShowFromGame, false)) {
        return;
    }
    const engine::Ref<Screen> screen = navigation.SearchScreenToShow<Screen>(Owner());
    if (!screen) {
        auto& regions = App::User()->Regions();
        // With no such screen in the scene, the selected region's default level is selected and
        // the screen stays as it is.
        regions.SetSelectedLevel(regions.Selected()->GetRegionDefaultLevel());
    } else if (navigation.IsScreenObjectToOpen(*screen)) {
        // Showing the hub drops what the start screen put on the stack; the hub and the map are
        // then laid under the reopened screen.
        ShowScreen(_hubScreen);
        ShowScreen(_mapScreen);
        ShowScreen(screen);
    }
}

}  // namespace quorrel::Menu
