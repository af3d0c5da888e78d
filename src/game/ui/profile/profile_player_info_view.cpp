/*
 * Moves the mark along the profile's tab row, fills the player's card with its weapon model, and
 * wires tabs, screens and windows together. A pressed tab raises Clicked, on which
 * PlayerProfileResolver shows or switches to the tab's screen; that screen's OnWillShow then
 * selects the tab, which moves the indicator and raises OnTabChange. The mark thus follows the
 * screen rather than the press. MenuControlInit has to run before any of this works, since it
 * hands the menu control to the windows and adds the listeners.
 */
#include "game/ui/profile/profile_player_info_view.h"

#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/clans/view/clan_details_window.h"
#include "game/clans/view/player_profile_popup.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/ui/profile/player_profile.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/widgets/labels.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {

using engine::Ref;

const engine::Registered<ProfileTabSelector, ProfilePlayerInfoView, ProfileWeaponInfo, PlayerProfileResolver>
    registered;

void ProfileTabSelector::Describe(engine::Type<ProfileTabSelector>& type) {
    type.Field("selectionIndicator", &ProfileTabSelector::_selectionIndicator).Required();
    type.Field("tabController", &ProfileTabSelector::_tabController).Required();
    type.Field("uiDistribute", &ProfileTabSelector::_uiDistribute).Required();
    type.Method("SetCurrentSelectedTab", &ProfileTabSelector::SetCurrentSelectedTab);
    type.Method("Reset", &ProfileTabSelector::Reset);
    type.Method("ResetAndOpen", &ProfileTabSelector::ResetAndOpen);
}

engine::Routine ProfileTabSelector::FirstSelection() {
    co_await engine::NextFrame();
    // The screen that first showed the row may have chosen its tab already (the squads' search opened from the
    // arena): that choice stands, and the default only fills in for none.
    if (!_currentTab) {
        Reset();
    }
    UpdateSelection();
}

// The first tab marked as default wins. With none marked, Reset leaves the row without a current
// tab and ResetAndOpen does nothing.
Ref<UITab> ProfileTabSelector::DefaultTab() const {
    for (const Ref<UITab>& tab : _tabController->Tabs()) {
        if (tab->isDefault) {
            return tab;
        }
    }
    return nullptr;
}

// Marks the default tab and reports it, but opens no screen. The second update places the mark
// again after the listeners have run, in case they changed the row.
void ProfileTabSelector::Reset() {
    _currentTab = DefaultTab();
    UpdateSelection();
    OnTabChange(_currentTab);
    UpdateSelection();
}

// Goes through the tab's own Clicked, so that its listeners open the screen just as a press would.
// The current tab is not set here; it changes when that screen is about to show.
void ProfileTabSelector::ResetAndOpen() {
    if (const Ref<UITab> tab = DefaultTab()) {
        tab->Clicked();
    }
}

void ProfileTabSelector::UpdateSelection() {
    if (!_currentTab) {
        return;
    }
    _tabController->SetCurrentSelectedTab(_currentTab);
    // The row is laid out before the tab's position is read, because a tab just shown or hidden
    // moves its neighbours.
    _uiDistribute->RepositionNow();
    _selectionIndicator->UpdateAnchors();
    const Ref<widgets::Widget> tabWidget = _currentTab->ThisWidget();
    // Width and place are set after UpdateAnchors, so they are what stands. Only x follows the
    // tab: with the tab at x 120 and the indicator at (40, -8, 0), the indicator goes to (120, -8,
    // 0).
    _selectionIndicator->SetWidth(tabWidget->Width());
    const engine::Vector3 at = _selectionIndicator->Owner().Position();
    _selectionIndicator->Owner().SetPosition({_currentTab->Owner().Position().x, at.y, at.z});
}

void ProfileTabSelector::SetTabState(UITab& tab, bool shown) {
    const auto& tabs = _tabController->Tabs();
    // A tab that is not in this row's controller is left alone, neither shown nor hidden.
    if (std::ranges::find(tabs, Ref<UITab>(&tab)) == tabs.end()) {
        return;
    }
    tab.Owner().SetActive(shown);
    _uiDistribute->RepositionNow();
    // Hiding the current tab does not choose another. A caller that hides it has to select or open
    // one afterwards, as PlayerProfile does with ResetAndOpen on a change of membership.
    UpdateSelection();
}

// None is accepted: the indicator then stays where it was and the listeners are told of none.
void ProfileTabSelector::SetCurrentSelectedTab(Ref<UITab> tab) {
    _currentTab = std::move(tab);
    UpdateSelection();
    OnTabChange(_currentTab);
}

void ProfileTabSelector::OnDisable() {
    // The choice is forgotten with the row, because FirstSelection fills in the default only when
    // there is no current tab.
    _currentTab = nullptr;
    OnTabChange(nullptr);
}

// The flag and the weapon camera may be missing, and the code tests both before use. The other
// object references are used untested, so they are required.
void ProfilePlayerInfoView::Describe(engine::Type<ProfilePlayerInfoView>& type) {
    type.Field("playerLevelLabel", &ProfilePlayerInfoView::_playerLevelLabel).Required();
    type.Field("playerNameLabel", &ProfilePlayerInfoView::_playerNameLabel).Required();
    type.Field("countryFlag", &ProfilePlayerInfoView::_countryFlag);
    type.Field("clanNameLabel", &ProfilePlayerInfoView::_clanNameLabel).Required();
    type.Field("weaponInfoButton", &ProfilePlayerInfoView::_weaponInfoButton).Required();
    type.Field("weaponInfoGroup", &ProfilePlayerInfoView::_weaponInfoGroup).Required();
    type.Field("weaponDownloadStatus", &ProfilePlayerInfoView::_weaponDownloadStatus).Required();
    type.Field("weaponHolderParent", &ProfilePlayerInfoView::_weaponHolderParent).Required();
    type.Field("weaponCamera", &ProfilePlayerInfoView::_weaponCamera);
    type.Field("xpinfoKey", &ProfilePlayerInfoView::_xpinfoKey).Required();
    type.Field("noSquadKey", &ProfilePlayerInfoView::_noSquadKey).Required();
    type.Method("OnShowWeaponInfo", &ProfilePlayerInfoView::OnShowWeaponInfo);
}

void ProfilePlayerInfoView::OnCreate() {
    _weaponInfoButton->Clicked.Add(this, [this] { OpenArsenalInternal(); });
}

// Without a control the card still shows its texts and weapon, but opens no arsenal or screen.
// With one, the view follows the popups to know when the weapon camera has to be off.
void ProfilePlayerInfoView::SetControl(Ref<Menu::Control> control) {
    _control = std::move(control);
    if (!_control) {
        return;
    }
    const Ref<Menu::WindowManager> popups = _control->Popups();
    popups->OnPopupShow.Add(this, [this](Menu::PopupWindow& popup) { DisableWeaponCamera(popup); });
    popups->OnPopupDismiss.Add(this, [this](Menu::PopupWindow& popup) { EnableWeaponCamera(popup); });
}

void ProfilePlayerInfoView::SetInfo(const std::string& playerName, const std::string& squadName, int level,
                                    FlagData* flag) {
    _playerNameLabel->SetText(playerName);
    _clanNameLabel->SetText(squadName.empty() ? widgets::Localization::Get(_noSquadKey) : squadName);
    // A level below 1 counts as unknown and leaves the label blank: 0 shows nothing, 12 goes
    // through the formatted text.
    _playerLevelLabel->SetText(level < 1 ? std::string() : widgets::Localization::Format(_xpinfoKey, level));
    if (_countryFlag) {
        _countryFlag->SetTexture(flag ? flag->Sprite() : nullptr);
    }
}

void ProfilePlayerInfoView::SetWeapon(WeaponData* weapon) {
    _weaponData = weapon;
    // Stopping the former routine keeps a slow weapon from turning up late: if A is still loading
    // when B is set, only B gets placed.
    _showing.Stop();
    _showing = Start(ShowWeapon());
}

engine::Routine ProfilePlayerInfoView::ShowWeapon() {
    if (_weaponStoreInstance) {
        // The old model goes at once, before the wait for the new weapon, so the card never shows
        // a model that belongs to the previous one.
        engine::Destroy(&_weaponStoreInstance->Owner());
        _weaponStoreInstance = nullptr;
    }
    if (!_weaponData) {
        _weaponInfoGroup->SetActive(false);
        co_return;
    }
    // A reference of its own keeps the routine on the same weapon across the frames it waits.
    const Ref<WeaponData> weapon = _weaponData;
    _weaponDownloadStatus->SetSelectedWeapon(weapon);
    weapon->Request();
    // Polls once a frame with no time limit. A weapon that never becomes ready keeps the routine
    // waiting until SetWeapon stops it.
    while (!weapon->IsReady()) {
        co_await engine::NextFrame();
    }
    _weaponStoreInstance = WeaponStore::Place(*weapon, *_weaponHolderParent, false);
    co_await engine::NextFrame();
}

void ProfilePlayerInfoView::OpenArsenal(WeaponData& weapon, std::vector<Ref<WeaponData>> weapons) {
    // The screen, its window and the control are all needed; if one is missing the request is
    // dropped without a message.
    if (!ArsenalScreen || !ArsenalWindow || !_control) {
        return;
    }
    // The window gets its weapon and list before the screen shows, so that it can open on them.
    ArsenalWindow->SetSelectedWeapon(&weapon);
    ArsenalWindow->SetWeaponShowList(std::move(weapons));
    _control->ShowScreen(ArsenalScreen);
}

void ProfilePlayerInfoView::OpenArsenalInternal() {
    if (_weaponData) {
        OpenArsenal(*_weaponData, {});
    }
}

void ProfilePlayerInfoView::OpenOrCloseProfileContext(const std::vector<Ref<Menu::Screen>>& profileScreens,
                                                      const ProfileTabSelector& tabSelector,
                                                      Ref<Menu::Screen> profileScreen) {
    if (!_control) {
        return;
    }
    // Whether the tab row's object is active stands for whether the profile is open.
    if (tabSelector.Owner().IsActive()) {
        _control->ClosePlayerProfile(profileScreens);
    } else {
        _control->ShowScreen(std::move(profileScreen));
    }
}

void ProfilePlayerInfoView::DisableWeaponCamera(Menu::PopupWindow& popup) {
    // Popups can overlap, so the open ones are kept as a set. With A and B open, dismissing B
    // leaves A and the camera stays off; dismissing A empties the set and the camera comes back.
    // The address serves only as a key.
    _activePopupsAfterFirstDisable.insert(&popup);
    if (_weaponCamera) {
        _weaponCamera->Owner().SetActive(false);
    }
}

void ProfilePlayerInfoView::EnableWeaponCamera(Menu::PopupWindow& popup) {
    _activePopupsAfterFirstDisable.erase(&popup);
    // The popup has to be erased first, or the last one to close would still count and keep the
    // camera off.
    if (CanEnableWeaponCameera()) {
        _weaponCamera->Owner().SetActive(true);
    }
}

bool ProfilePlayerInfoView::CanEnableWeaponCameera() const {
    return _weaponCamera && _control && _activePopupsAfterFirstDisable.empty();
}

void PlayerProfileResolver::Describe(engine::Type<PlayerProfileResolver>& type) {
    type.Field("playerProfie", &PlayerProfileResolver::_playerProfie).Required();
    type.Field("playerInfo", &PlayerProfileResolver::_playerInfo).Required();
    type.Field("clanPlayerInfo", &PlayerProfileResolver::_clanPlayerInfo);
    type.Field("clanPvpRankJoinSquadButton", &PlayerProfileResolver::_clanPvpRankJoinSquadButton);
    type.Field("clanTournamentRankJoinSquadButton", &PlayerProfileResolver::_clanTournamentRankJoinSquadButton);
    type.Field("tabPlayerInfo", &PlayerProfileResolver::_tabPlayerInfo).Required();
    type.Field("tabCreateSquad", &PlayerProfileResolver::_tabCreateSquad);
    type.Field("tabFindSquad", &PlayerProfileResolver::_tabFindSquad);
    type.Field("tabSquadDetails", &PlayerProfileResolver::_tabSquadDetails);
    type.Field("tabClanChat", &PlayerProfileResolver::_tabClanChat);
    type.Field("screenPlayerInfo", &PlayerProfileResolver::_screenPlayerInfo).Required();
    type.Field("screenCreateSquad", &PlayerProfileResolver::_screenCreateSquad);
    type.Field("screenFindSquad", &PlayerProfileResolver::_screenFindSquad);
    type.Field("screenSquadDetails", &PlayerProfileResolver::_screenSquadDetails);
    type.Field("screenClanChat", &PlayerProfileResolver::_screenClanChat);
    type.Method("MenuControlInit", &PlayerProfileResolver::MenuControlInit);
}

// None is ruled out first because the optional screens may be none as well: otherwise having no
// current screen would match an unset one and pass for a profile screen.
bool PlayerProfileResolver::IsTabScreen(const Ref<Menu::Screen>& screen) const {
    return screen && (screen == _screenPlayerInfo || screen == _screenCreateSquad || screen == _screenFindSquad ||
                      screen == _screenSquadDetails || screen == _screenClanChat);
}

void PlayerProfileResolver::SelectTab(UITab& tab) const {
    _playerProfie->TabSelector()->SetCurrentSelectedTab(&tab);
}

// Call it once: each call adds a fresh set of listeners, so a second one would make a single press
// act twice.
void PlayerProfileResolver::MenuControlInit(Ref<engine::SceneObject> controlObject) {
    engine::Log::Info("[PlayerProfileResolver]MenuControlInit:");
    const Ref<Menu::Control> control = controlObject->Get<Menu::Control>();
    _playerInfo->InitControl(control);
    if (_clanPlayerInfo) {
        _clanPlayerInfo->InitControl(control);
    }
    _playerProfie->Init(control, _tabCreateSquad, _tabSquadDetails, _tabClanChat, _tabFindSquad);

    // The returned closure holds copies of the control and the screen, since it runs long after
    // this method has returned. An unset screen makes the button do nothing.
    const auto opens = [control](const Ref<Menu::Screen>& screen) {
        return [control, screen] {
            if (screen) {
                control->ShowScreen(screen);
            }
        };
    };
    for (const Ref<widgets::Button>& join : {_clanPvpRankJoinSquadButton, _clanTournamentRankJoinSquadButton}) {
        if (join) {
            join->Clicked.Add(this, opens(_screenFindSquad));
        }
    }
    // A tab pressed on one of the profile's screens takes its place, so that the back key leaves the profile at once
    // rather than stepping back through every tab that was visited.
    const auto switches = [this, control](const Ref<Menu::Screen>& screen) {
        return [this, control, screen] {
            if (!screen) {
                return;
            }
            IsTabScreen(control->CurrentScreen()) ? control->SwitchScreen(screen) : control->ShowScreen(screen);
        };
    };
    const auto wire = [&](const Ref<UITab>& tab, const Ref<Menu::Screen>& screen, bool selectOnShow) {
        if (!tab) {
            return;
        }
        tab->Clicked.Add(this, switches(screen));
        if (screen && selectOnShow) {
            // Selecting on the screen's showing and not on the press keeps the mark right when the
            // screen is opened some other way, such as by the join buttons above.
            screen->OnWillShow.Add(this, [this, tab] {
                if (tab) {
                    SelectTab(*tab);
                }
            });
        }
    };
    wire(_tabPlayerInfo, _screenPlayerInfo, true);
    wire(_tabCreateSquad, _screenCreateSquad, true);
    wire(_tabFindSquad, _screenFindSquad, true);
    // The chat's tab too: without it the row kept marking the tab that was left.
    wire(_tabClanChat, _screenClanChat, true);

    _detailsWindow = nullptr;
    if (_screenSquadDetails) {
        for (const Ref<Menu::Window>& window : _screenSquadDetails->Windows()) {
            // A failed cast assigns none, so after the loop the member holds the first details
            // window, or none if the screen has no such window.
            if ((_detailsWindow = dynamic_cast<Menu::ClanDetailsWindow*>(window.Pointer()))) {
                break;
            }
        }
    }
    if (_detailsWindow) {
        _detailsWindow->InitControl(*control);
    }
    // Everything below concerns the details tab, which gets its own wiring because its screen can
    // also show another squad.
    if (!_tabSquadDetails) {
        return;
    }
    // Pressed again on the details of another squad, the tab goes back to the player's own.
    _tabSquadDetails->Clicked.Add(this, [this, control, switches] {
        // No screen changes in this case, so OnWillShow will not mark the tab and it is selected
        // by hand.
        if (_detailsWindow && control->CurrentScreen() == _screenSquadDetails) {
            _detailsWindow->RefreshWithPlayerClan();
            SelectTab(*_tabSquadDetails);
        } else {
            // The helper was captured by copy, because the local one is gone by the time the tab
            // is pressed.
            switches(_screenSquadDetails)();
        }
    });
    if (_screenSquadDetails) {
        _screenSquadDetails->OnWillShow.Add(this, [this] {
            // The tab stands for the player's own squad only. When the screen opens on another
            // squad, the row keeps the mark it had.
            if (_detailsWindow && _detailsWindow->IsPlayerClan() && _tabSquadDetails) {
                SelectTab(*_tabSquadDetails);
            }
        });
    }
}

}  // namespace quorrel
