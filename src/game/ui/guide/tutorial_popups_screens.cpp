// The guide's steps on the title, the hub, the arsenal and the upgrade screen.

#include <algorithm>
#include <cmath>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/menu_flow/markers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/upgrades.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

// Stored in the engine's settings rather than in the player's profile: 0 or absent means not shown
// yet.
constexpr const char* OverloadTutorialKey = "OverloadTutorial";
constexpr float OverloadTutorialDelay = 0.5f;  // seconds
constexpr float WeaponOfferDelay = 1;          // seconds

engine::Routine PlayNextTutorialMission() {
    // The title takes touches while it is still fading in, when no level can start.
    co_await engine::While([] { return App::Instance()->ChangingScene(); });
    App::PlayLevel(Guide::FirstRegion().NormalLevels().Top());
}

}  // namespace

// Switches the guide to the screen just opened. The step of the previous screen is stopped first,
// so its loop cannot go on switching hints. _buyingWeapon is a separate routine and is not stopped
// here, because buying the first weapon may lead through other screens.
void TutorialPopups::OnScreenChanged(Screen& screen) {
    _screenStep.Stop();
    Switch(_backButtonHint, false);
    if (&screen == _homeScreen) {
        GuideHome();
    } else if (&screen == _hubScreen) {
        GuideHub();
    } else if (&screen == _arsenalScreen) {
        GuideArsenal();
    } else if (&screen == _missionsScreen) {
        _screenStep = Start(GuideMap());
    } else if (&screen == _upgradesScreen) {
        GuideUpgrades();
    }
}

void TutorialPopups::GuideHome() {
    const bool guided = App::User()->TutorialBlockMenuAccess();
    Switch(_firstPlayHint, guided);
    if (guided) {
        // After a win the job waiting is no longer the first.
        const bool started = Guide::FirstRegion().NormalLevels()[0]->IsCompleted();
        _firstPlayHint->Owner()
            .GetInChildren<widgets::Label>(engine::Inactive::Include)
            ->SetKey(started ? "HintNextPlay" : "HintFirstPlay");
    }
}

// Shows the most pressing hint alone. All are switched off first and the conditions are tried in
// order, so an earlier one hides those after it; for example, a player without a weapon is sent to
// the arsenal before any mission is suggested.
void TutorialPopups::GuideHub() {
    for (const Hint& hint : {_goMissionsHint, _goUpgradesHint, _moreCurrenciesHint, _goArsenalHint, _gearHubHint}) {
        Switch(hint, false);
    }
    const engine::Ref<User::Profile> user = App::User();
    // While menus are blocked the hub is left at once and the next story level starts instead.
    if (user->TutorialBlockMenuAccess()) {
        _control->GoBack();
        Start(PlayNextTutorialMission());
    } else if (!user->SelectedWeapon()) {
        _control->ShowScreen(_arsenalScreen);
    } else if (Guide::StoryProgress() <= Guide::FirstMapMission || !Guide::HasWonFirstContract()) {
        // Upgrades are suggested after a recent failure on the selected level, not merely because
        // they are recommended.
        Switch(_goMissionsHint, true);
    } else if (Guide::UpgradeRecommended() && user->Regions().SelectedLevel()->NumberOfRecentFails() > 0) {
        Switch(_goUpgradesHint, true);
        Switch(_moreCurrenciesHint, true);
    } else if (!Guide::HasWonFirstSpecOps() && Guide::CanPlayFirstSpecOps()) {
        Switch(_goMissionsHint, true);
    } else if (Guide::CanNotifyArsenal()) {
        Switch(_goArsenalHint, true);
    } else {
        const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
        Switch(_gearHubHint, gear && gear->CurrentTutorialStep() == Player::Gear::GearTutorialSteps::menuHint);
    }
}

void TutorialPopups::GuideArsenal() {
    if (!App::User()->SelectedWeapon()) {
        // Opening the arsenal again would otherwise leave two loops switching the same hints and
        // back button.
        _buyingWeapon.Stop();
        _buyingWeapon = Start(BuyWeapon());
        return;
    }
    Switch(_selectWeaponHint, false);
    Switch(_buyWeaponHint, false);
    if (Guide::CanNotifyArsenal()) {
        App::User()->SetArsenalNotify(true);
    }
}

// Guides the first purchase until a weapon is selected in the profile, and gives the back button
// back at the end.
engine::Routine TutorialPopups::BuyWeapon() {
    _backButton->SetActive(false);
    co_await _control->WindowManager()->WaitTransitions();
    const engine::Ref<User::Profile> user = App::User();
    const engine::Ref<WeaponData> first = user->FirstWeapon();
    // Tops the balance up to the price of the first weapon and takes nothing away: with a price of
    // 500, 300 becomes 500 and 800 stays 800. A weapon without a soft currency price counts as 0.
    user->SetSoftCurrency(std::max(user->SoftCurrency(), first->SoftCurrencyCost().value_or(0)));
    while (!user->SelectedWeapon()) {
        // The player cannot back out of the arsenal itself, but can return to it from another
        // screen opened on the way.
        _backButton->SetActive(_control->CurrentScreen() != _arsenalScreen);
        Switch(_selectWeaponHint, !_arsenal->SelectedWeapon());
        // Selecting any other weapon shows neither hint, since the balance was topped up for this
        // one.
        Switch(_buyWeaponHint, _arsenal->SelectedWeapon() == first);
        co_await engine::NextFrame();
    }
    Switch(_buyWeaponHint, false);
    _backButton->SetActive(true);
}

void TutorialPopups::ShowWeaponOffer(WeaponData& weapon) {
    Start(OfferWeapon(&weapon));
}

engine::Routine TutorialPopups::OfferWeapon(engine::Ref<WeaponData> weapon) {
    co_await engine::Seconds(WeaponOfferDelay);
    // Rounded, not cut off, so that a product such as 28.9999 gives 29 and not 28; a discount of
    // 0.25 gives 25.
    const int percent = static_cast<int>(std::lround(weapon->Discount() * 100));
    _buttonDialogPopup->SetInfo("DialogWeaponOffer", true, weapon->Title(), percent, weapon->WeaponCategoryText());
    _buttonDialogPopup->Show();
    co_await WhileShowing(_buttonDialogPopup);
    // The offer is set first so that it is in place when the arsenal opens.
    _arsenal->SetOffer(*weapon);
    _control->ShowScreen(_arsenalScreen);
}

void TutorialPopups::GuideUpgrades() {
    Switch(_selectUpgradeHint, false);
    Switch(_buyUpgradeHint, false);
    if (!App::User()->HasMadeAnyUpgrade()) {
        _screenStep = Start(BuyUpgrades());
    }
}

engine::Routine TutorialPopups::BuyUpgrades() {
    // Cleared on entry; the loop below does not set it but waits for it to become true from
    // outside.
    _hasUpgraded = false;
    if (!_upgrades->ShowMissionRecommended()) {
        // Without a recommended mission the guide starts from no selected part, so the hint to
        // select one comes first.
        _upgrades->SetSelectedPartName("");
    }
    // One of the two hints is on in each frame, and deselecting a part goes back to the first.
    while (!_hasUpgraded) {
        Switch(_selectUpgradeHint, _upgrades->SelectedPartName().empty());
        Switch(_buyUpgradeHint, !_upgrades->SelectedPartName().empty());
        co_await engine::NextFrame();
    }
    Switch(_selectUpgradeHint, false);
    Switch(_buyUpgradeHint, false);
    Switch(_backButtonHint, true);
}

void TutorialPopups::CheckOverloadUpgradesTutorial() {
    if (engine::Settings().GetInt(OverloadTutorialKey, 0) == 0) {
        // Marked before the routine starts, so a second call during the delay does not show the
        // dialog twice.
        engine::Settings().SetInt(OverloadTutorialKey, 1);
        Start(OverloadWeaponTutorial());
    }
}

engine::Routine TutorialPopups::OverloadWeaponTutorial() {
    co_await engine::Seconds(OverloadTutorialDelay);
    _dialogPopup->SetInfo("OverloadTutorialTitle", "OverloadTutorialContent");
    _dialogPopup->Show();
}

}  // namespace quorrel::Menu
