/*
 * Shows the arena screen's state in two window classes. The base takes ready values through
 * setters and writes them to its widgets; optional widgets are null checked and required ones are
 * used directly. No field holds the selected tab: it is the tab whose button is disabled, and the
 * two rank view queries read it back from there. The derived window pulls the selected weapon and
 * the gear rating from the application, refreshes them on enable and on a weapon change, and opens
 * three other screens.
 */
#include "game/pvp/meta/ui/multiplayer_window.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/gear/gear/gear_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/ui/multiplayer_buy_energy.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace quorrel::Menu::Multiplayer {
namespace {

const engine::Registered<MultiplayerWindow, MultiplayerArenaWindow> registered;

constexpr float EnergyCountSeconds = 0.5f;
constexpr int MinReturnHours = 1;
constexpr int MaxReturnHours = 360;

}  // namespace

void MultiplayerWindow::Describe(engine::Type<MultiplayerWindow>& type) {
    type.Base<Window>();
    type.Field("onWillShow", &MultiplayerWindow::_onWillShow);
    type.Field("onWillDismiss", &MultiplayerWindow::_onWillDismiss);
    type.Field("btnTabs", &MultiplayerWindow::_btnTabs);
    type.Field("tabRanking", &MultiplayerWindow::_tabRanking).Required();
    type.Field("tabClanRanking", &MultiplayerWindow::_tabClanRanking).Required();
    type.Field("rankView", &MultiplayerWindow::_rankView).Required();
    type.Field("clanRankView", &MultiplayerWindow::_clanRankView);
    type.Field("tabViews", &MultiplayerWindow::_tabViews);
    type.Field("startMissionButton", &MultiplayerWindow::_startMissionButton).Required();
    type.Field("pvpReturnLabel", &MultiplayerWindow::_pvpReturnLabel);
    type.Field("pvpOpsReturnKey", &MultiplayerWindow::_pvpOpsReturnKey);
    type.Field("labelPvpTimeInfo", &MultiplayerWindow::_labelPvpTimeInfo);
    type.Field("labelPvpEnergyCost", &MultiplayerWindow::_labelPvpEnergyCost);
    type.Field("labelPvpRanking", &MultiplayerWindow::_labelPvpRanking);
    type.Field("spriteLineSelector", &MultiplayerWindow::_spriteLineSelector);
    type.Field("uiDistribute", &MultiplayerWindow::_uiDistribute);
    type.Field("buyEnergy", &MultiplayerWindow::_buyEnergy);
    type.Method("SetRankingTabEnabled", &MultiplayerWindow::SetRankingTabEnabled);
}

engine::Ref<Game::Multiplayer::MultiplayerManager> MultiplayerWindow::Manager() {
    return App::PvpManager();
}

void MultiplayerWindow::OnLateEnable() {
    Window::OnLateEnable();
    // The base class finishes its own enabling before the callbacks run, so they meet a window
    // that is already set up. OnWillDismiss keeps the same order.
    _onWillShow();
}

void MultiplayerWindow::OnWillDismiss() {
    Window::OnWillDismiss();
    _onWillDismiss();
}

void MultiplayerWindow::SetTimeLeft(const std::string& formatedTime) {
    if (_labelPvpTimeInfo) {
        _labelPvpTimeInfo->SetText(formatedTime);
    }
}

void MultiplayerWindow::SetSelectedTab(engine::Ref<UITab> selectedTab) {
    // The selected tab is found by address, with the cast giving both pointers the same type. A
    // null selection matches no button, so each one in the list is enabled and the line stays
    // where it was.
    for (const engine::Ref<widgets::Button>& button : _btnTabs) {
        if (button) {
            button->SetEnabled(button.Pointer() != static_cast<widgets::Button*>(selectedTab.Pointer()));
        }
    }
    if (!_spriteLineSelector || !selectedTab) {
        return;
    }
    engine::SceneObject& line = _spriteLineSelector->Owner();
    const engine::Vector3 at = line.LocalPosition();
    // Only x is taken from the tab, so the line keeps its height and depth. Both positions are
    // local, so the parents of the line and the tab have to share the same horizontal origin and
    // scale for the two to line up.
    line.SetLocalPosition({selectedTab->Owner().LocalPosition().x, at.y, at.z});
    if (const engine::Ref<widgets::Widget> tab = selectedTab->ThisWidget()) {
        _spriteLineSelector->SetWidth(tab->Width());
    }
}

// A disabled button also marks the selected tab, so after this call the selection can't be read
// from the buttons until SetSelectedTab runs again.
void MultiplayerWindow::DisableTabs() {
    for (const engine::Ref<widgets::Button>& button : _btnTabs) {
        if (button) {
            button->SetEnabled(false);
        }
    }
}

void MultiplayerWindow::SetRankingTabEnabled() {
    SetSelectedTab(_tabRanking);
}

void MultiplayerWindow::HideAllTabViews() {
    for (const engine::Ref<engine::SceneObject>& view : _tabViews) {
        if (view) {
            view->SetActive(false);
        }
    }
}

void MultiplayerWindow::ShowRankingView() {
    // Hiding comes first because the ranking view may itself be in the list; the other order would
    // then switch it off again.
    HideAllTabViews();
    _rankView->SetActive(true);
    SetSelectedTab(_tabRanking);
}

void MultiplayerWindow::ShowClanRankingView() {
    HideAllTabViews();
    if (_clanRankView) {
        _clanRankView->SetActive(true);
    }
    SetSelectedTab(_tabClanRanking);
}

void MultiplayerWindow::SetEnergyCost(int cost) {
    if (_labelPvpEnergyCost) {
        _labelPvpEnergyCost->SetValue(cost, EnergyCountSeconds);
    }
}

void MultiplayerWindow::SetIsStartMissionButtonEnabled(bool enabled) {
    _startMissionButton->SetEnabled(enabled);
}

void MultiplayerWindow::SetPosition(int position) {
    if (_labelPvpRanking) {
        // The dash begins at -1. Position 0 is still formatted as a number.
        _labelPvpRanking->SetText(position < 0 ? "-" : engine::ToText(position, "N0"));
    }
}

bool MultiplayerWindow::IsPlayerRankView() const {
    // This follows the selection only if the ranking tab is also in _btnTabs, because
    // SetSelectedTab changes no button outside that list. The clan query below depends on the same
    // thing.
    return !_tabRanking->Enabled();
}

bool MultiplayerWindow::IsClanRankView() const {
    return !_tabClanRanking->Enabled();
}

void MultiplayerWindow::SetClanTabEnabled(bool enabled) {
    // The tab is switched before the layout pass, so Reposition works with the tab's new state.
    _tabClanRanking->Owner().SetActive(enabled);
    if (_uiDistribute) {
        _uiDistribute->Reposition();
    }
}

void MultiplayerWindow::SetMultiplayerReturnLabel(engine::DateTime estimantedReturn) {
    if (!_pvpReturnLabel) {
        return;
    }
    // The estimate is measured against the local clock, so the caller has to pass local time as
    // well.
    const double hours = (estimantedReturn - engine::Time::LocalNow()).TotalHours();
    // The fraction is dropped before the limits apply: 5.9 hours become 5, while 0.4 hours or a
    // moment already past become 1, and 1000 hours become 360. Clamping before the cast keeps a
    // very distant date within the range of int.
    const int whole = static_cast<int>(std::clamp(std::trunc(hours), double{MinReturnHours}, double{MaxReturnHours}));
    _pvpReturnLabel->Owner().SetActive(true);
    _pvpReturnLabel->SetText(widgets::Localization::Format(
        _pvpOpsReturnKey, VantorUtils::FormatTimeSpan(engine::TimeSpan::FromHours(whole))));
}

void MultiplayerArenaWindow::Describe(engine::Type<MultiplayerArenaWindow>& type) {
    type.Base<MultiplayerWindow>();
    type.Field("gearRatingLabel", &MultiplayerArenaWindow::_gearRatingLabel);
    type.Field("weaponPowerLabel", &MultiplayerArenaWindow::_weaponPowerLabel);
    type.Field("hasWeaponGroup", &MultiplayerArenaWindow::_hasWeaponGroup);
    type.Field("noWeaponGroup", &MultiplayerArenaWindow::_noWeaponGroup);
    type.Field("control", &MultiplayerArenaWindow::_control);
    type.Field("upgradesScreen", &MultiplayerArenaWindow::_upgradesScreen);
    type.Field("gearScreen", &MultiplayerArenaWindow::_gearScreen);
    type.Field("arsenalScreen", &MultiplayerArenaWindow::_arsenalScreen);
    type.Field("arsenal", &MultiplayerArenaWindow::_arsenal);
    type.Field("weaponImg", &MultiplayerArenaWindow::_weaponImg);
    type.Method("ToArsenal", &MultiplayerArenaWindow::ToArsenal);
    type.Method("ToGears", &MultiplayerArenaWindow::ToGears);
    type.Method("ToUpgrades", &MultiplayerArenaWindow::ToUpgrades);
}

void MultiplayerArenaWindow::OnStart() {
    if (const engine::Ref<User::Profile> profile = App::User()) {
        // Both weapons passed by the event are ignored, since UpdateUI reads the selection from
        // the profile itself. If there is no profile at this point, nothing is subscribed and the
        // refresh on enable is the one that remains.
        profile->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData*) { UpdateUI(); });
    }
}

void MultiplayerArenaWindow::OnLateEnable() {
    MultiplayerWindow::OnLateEnable();
    // Picks up what changed between showings, such as the gear rating, which has no subscription
    // in this class.
    UpdateUI();
}

void MultiplayerArenaWindow::UpdateUI() {
    const engine::Ref<User::Profile> profile = App::User();
    const engine::Ref<WeaponData> weapon = profile ? profile->SelectedWeapon() : nullptr;
    // False both for no weapon and for a weapon of another category, so the two groups below are
    // set to opposite states.
    const bool rifle = weapon && weapon->WeaponCategory() == WeaponCategory::VantorRifle;
    if (_hasWeaponGroup) {
        _hasWeaponGroup->SetActive(rifle);
    }
    if (_noWeaponGroup) {
        _noWeaponGroup->SetActive(!rifle);
    }
    if (_gearRatingLabel) {
        const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
        // The label needs both a gear manager and permission to show. The text is written whenever
        // there is a manager, even while the label is hidden.
        _gearRatingLabel->Owner().SetActive(gear && Player::Gear::GearManager::ShouldShow());
        if (gear) {
            _gearRatingLabel->SetText(std::to_string(gear->GearRating()));
        }
    }
    // The rest reads the weapon. Without one, the power label and the picture keep their earlier
    // content, and the groups set above tell the player that there is no rifle.
    if (!weapon) {
        return;
    }
    if (_weaponPowerLabel) {
        // Current damage comes first and fully upgraded damage second, both without decimals: 120
        // and 300 give "120/[ff8000]300[-]". The bracketed pair wraps only the second number.
        _weaponPowerLabel->SetText(engine::Format("{0}/[ff8000]{1}[-]",
                                                  engine::ToText(weapon->UpgradedParams().Damage(), "F0"),
                                                  engine::ToText(weapon->AbsoluteMaxedParams().Damage(), "F0")));
    }
    if (_weaponImg) {
        _weaponImg->Setup(weapon);
    }
}

void MultiplayerArenaWindow::ToArsenal() {
    const engine::Ref<User::Profile> profile = App::User();
    if (!_arsenal || !_control || !profile) {
        return;
    }
    // The arsenal is prepared before its screen opens, which replaces any filters left from an
    // earlier visit. If the player owns no fitting rifle, the category is still set but no weapon
    // is chosen here.
    _arsenal->SetShowSpecial(false);
    _arsenal->SetWeaponShowList({});
    _arsenal->SetSelectedCategory(WeaponCategory::VantorRifle);
    if (const engine::Ref<WeaponData> best = profile->BestVantorOwned()) {
        _arsenal->SetSelectedWeapon(best);
    }
    _control->ShowScreen(_arsenalScreen);
}

// Unlike ToArsenal, this prepares nothing on the target screen, and without a control the call
// does nothing. ToUpgrades works the same way.
void MultiplayerArenaWindow::ToGears() {
    if (_control) {
        _control->ShowScreen(_gearScreen);
    }
}

void MultiplayerArenaWindow::ToUpgrades() {
    if (_control) {
        _control->ShowScreen(_upgradesScreen);
    }
}

}  // namespace quorrel::Menu::Multiplayer
