#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/weapons/arsenal/arsenal_behavior.h"
#include "widgets/localization.h"

namespace engine {
class Camera;
}

namespace widgets {
class Button;
class Label;
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel {

class CustomSizeUILabel;
class FlagData;
class UIDistribute;
class UITab;
class UITabController;
class WeaponData;
class WeaponDownloadStatus;
class WeaponStore;

namespace Menu {
class Control;
class PopupWindow;
class Screen;
}  // namespace Menu

/// The row of profile tabs, with an indicator that slides under the one selected. Hidden, it forgets its tab; one
/// frame after it first starts it selects the default one.
class ProfileTabSelector : public engine::Component {
public:
    static void Describe(engine::Type<ProfileTabSelector>& type);

    /// With the tab now selected, or none.
    engine::Event<UITab*> OnTabChange;

    const engine::Ref<UITab>& CurrentTab() const { return _currentTab; }
    void SetCurrentSelectedTab(engine::Ref<UITab> tab);
    void UpdateSelection();
    /// Only for a tab of its own: shows or hides it and moves the indicator with the tab.
    void SetTabState(UITab& tab, bool shown);
    /// Selects the default tab.
    void Reset();
    /// Presses the default tab, which opens its screen.
    void ResetAndOpen();

private:
    void OnStart() override { Start(FirstSelection()); }
    void OnDisable() override;
    engine::Routine FirstSelection();
    engine::Ref<UITab> DefaultTab() const;

    engine::Ref<widgets::Widget> _selectionIndicator;
    engine::Ref<UITabController> _tabController;
    engine::Ref<UIDistribute> _uiDistribute;
    engine::Ref<UITab> _currentTab;
};

/// A player's card: name, squad, level, flag and weapon, which turns in 3D. Its weapon button opens the arsenal at
/// that weapon. While any popup is open over it, the weapon is not drawn, since it would show through.
class ProfilePlayerInfoView : public engine::Component, public IGoToArsenalBehavior {
public:
    static void Describe(engine::Type<ProfilePlayerInfoView>& type);

    const engine::Ref<Menu::Control>& Control() const { return _control; }
    void SetControl(engine::Ref<Menu::Control> control);
    void InitControl(engine::Ref<Menu::Control> control) { SetControl(std::move(control)); }
    /// A level below 1 shows none, and an empty squad name the text for no squad.
    void SetInfo(const std::string& playerName, const std::string& squadName, int level, FlagData* flag);
    /// None hides the weapon area.
    void SetWeapon(WeaponData* weapon);
    const engine::Ref<WeaponData>& Weapon() const { return _weaponData; }
    const engine::Ref<WeaponStore>& WeaponStoreInstance() const { return _weaponStoreInstance; }

    /// Only once the arsenal and the control are known.
    void OpenArsenal(WeaponData& weapon, std::vector<engine::Ref<WeaponData>> weapons) override;
    virtual void OpenArsenalInternal();
    void OnShowWeaponInfo() { OpenArsenalInternal(); }
    /// The profile button: leaves the profile while it shows, else opens `profileScreen`.
    void OpenOrCloseProfileContext(const std::vector<engine::Ref<Menu::Screen>>& profileScreens,
                                   const ProfileTabSelector& tabSelector, engine::Ref<Menu::Screen> profileScreen);

    void DisableWeaponCamera(Menu::PopupWindow& popup);
    void EnableWeaponCamera(Menu::PopupWindow& popup);
    bool CanEnableWeaponCameera() const;

private:
    void OnCreate() override;
    engine::Routine ShowWeapon();

    engine::Ref<widgets::Label> _playerLevelLabel;
    engine::Ref<CustomSizeUILabel> _playerNameLabel;
    engine::Ref<widgets::Picture> _countryFlag;
    engine::Ref<widgets::Label> _clanNameLabel;
    engine::Ref<widgets::Button> _weaponInfoButton;
    engine::Ref<engine::SceneObject> _weaponInfoGroup;
    engine::Ref<WeaponDownloadStatus> _weaponDownloadStatus;
    engine::Ref<engine::SceneObject> _weaponHolderParent;
    engine::Ref<engine::Camera> _weaponCamera;
    widgets::TextKey _xpinfoKey;
    widgets::TextKey _noSquadKey;

    engine::Ref<WeaponData> _weaponData;
    engine::Ref<Menu::Control> _control;
    std::set<const Menu::PopupWindow*> _activePopupsAfterFirstDisable;
    engine::Ref<WeaponStore> _weaponStoreInstance;
    engine::RoutineHandle _showing;
};

/// Has no behaviour of its own: it marks the weapon area of a card.
class ProfileWeaponInfo : public engine::Component {
public:
    static void Describe(engine::Type<ProfileWeaponInfo>&) {}
};

namespace Player::Info::UI {
class PlayerProfile;
class ProfilePlayerInfo;
}  // namespace Player::Info::UI
namespace Menu {
class ClanDetailsWindow;
}
class ClanProfilePlayerInfoView;

/// Ties the profile's tabs, buttons and screens to the menus' navigation once the menus are set up. Each tab opens
/// its screen, and each screen, as it opens, selects its tab. The squad tabs and screens are wired whether or not
/// squads are on; without a squad screen its tab opens nothing.
class PlayerProfileResolver : public engine::Component {
public:
    static void Describe(engine::Type<PlayerProfileResolver>& type);

    /// Bound to the menus resolver's initialisation, with the object of the menus' control.
    void MenuControlInit(engine::Ref<engine::SceneObject> controlObject);

private:
    void SelectTab(UITab& tab) const;
    bool IsTabScreen(const engine::Ref<Menu::Screen>& screen) const;

    engine::Ref<Player::Info::UI::PlayerProfile> _playerProfie;
    engine::Ref<Player::Info::UI::ProfilePlayerInfo> _playerInfo;
    engine::Ref<ClanProfilePlayerInfoView> _clanPlayerInfo;
    engine::Ref<widgets::Button> _clanPvpRankJoinSquadButton;
    engine::Ref<widgets::Button> _clanTournamentRankJoinSquadButton;
    engine::Ref<UITab> _tabPlayerInfo;
    engine::Ref<UITab> _tabCreateSquad;
    engine::Ref<UITab> _tabFindSquad;
    engine::Ref<UITab> _tabSquadDetails;
    engine::Ref<UITab> _tabClanChat;
    engine::Ref<Menu::Screen> _screenPlayerInfo;
    engine::Ref<Menu::Screen> _screenCreateSquad;
    engine::Ref<Menu::Screen> _screenFindSquad;
    engine::Ref<Menu::Screen> _screenSquadDetails;
    engine::Ref<Menu::Screen> _screenClanChat;
    engine::Ref<Menu::ClanDetailsWindow> _detailsWindow;
};

}  // namespace quorrel
