#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/clans/view/clans_view_resolver.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class Widget;
}  // namespace widgets

namespace quorrel {

class ProfilePlayerInfoView;
class ProfileTabSelector;
class UITab;

struct CloudSaveProfileMetadata;

namespace Menu {
class Control;
class Screen;
}  // namespace Menu

namespace Player::Info::UI {

class PatentInfoView;

/// The profile window and its row of tabs. The squad tabs show only while squads are on: the details and the chat
/// for a player in a squad, creating one for a player in none, and finding one for everybody. While it shows, a
/// change of the player's own squad or a failed squad request opens the default tab again.
class PlayerProfile : public Menu::Window, public IClansViewDependent {
public:
    static void Describe(engine::Type<PlayerProfile>& type);

    void SetClansView(ClansView* view) override;

    void Init(engine::Ref<Menu::Control> control, engine::Ref<UITab> createSquadTab, engine::Ref<UITab> squadDetailsTab,
              engine::Ref<UITab> clanChatTab, engine::Ref<UITab> findSquad);
    const engine::Ref<ProfileTabSelector>& TabSelector() const { return _tabSelector; }

protected:
    void OnWillShow() override;
    void OnWillDismiss() override;

private:
    void UpdateTabs();
    void OnMembershipChanged(const std::string& playerPublicId, const std::string& clanId, const std::string& clanName);
    void OnClanRequestFailed();

    engine::Ref<ProfileTabSelector> _tabSelector;
    engine::Ref<ClansView> _clansView;
    engine::Ref<Menu::Control> _control;
    engine::Ref<UITab> _createSquadTab;
    engine::Ref<UITab> _squadDetailsTab;
    engine::Ref<UITab> _clanChatTab;
    engine::Ref<UITab> _findSquad;
};

/// The player's own card and insignia. Each time it shows it reads the profile again, and it follows the player's
/// name while it shows.
class ProfilePlayerInfo : public Menu::Window {
public:
    static void Describe(engine::Type<ProfilePlayerInfo>& type);

    void InitControl(engine::Ref<Menu::Control> control);
    /// The profile button: closes the profile screens while that tab row shows, else opens `screen`.
    void OnProfileButtonClicked(const ProfileTabSelector& tabSelector, engine::Ref<Menu::Screen> screen);
    /// The same, with the tab row and the screen that the window names.
    void ToggleProfile();

    const engine::Ref<ProfilePlayerInfoView>& PlayerInfoView() const { return _playerInfoView; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PatentInfoView* PatentView();
    void ShowName(const std::string& name);

    engine::Ref<ProfilePlayerInfoView> _playerInfoView;
    engine::Ref<PatentInfoView> _patentView;
    std::vector<engine::Ref<Menu::Screen>> _profileScreens;
    engine::Ref<ProfileTabSelector> _profileTabSelector;
    engine::Ref<Menu::Screen> _profileScreen;
};

}  // namespace Player::Info::UI

/// The summary of a profile restored from the cloud: its level and the version that saved it, or a message that
/// nothing could be restored.
class UIProfileProgress : public engine::Component {
public:
    static void Describe(engine::Type<UIProfileProgress>& type);

    /// After a summary was shown, with whether it came from the cloud.
    engine::Event<bool> OnProfileUIUpdated;

    bool IsRestored() const { return _isRestored; }
    void SetIsRestored(bool restored) { _isRestored = restored; }
    bool RestoredFromRemoteMetadata() const { return _restoredFromRemoteMetadata; }
    void SetRestoredFromRemoteMetadata(bool remote) { _restoredFromRemoteMetadata = remote; }

    /// None is a profile that could not be restored.
    void OnProfileRestored(const CloudSaveProfileMetadata* metadata, bool isRemoteMetadata);

private:
    void OnCreate() override;
    void OnEnable() override { Start(Refresh()); }
    engine::Routine Refresh();
    void ToggleWidgets();

    engine::Ref<widgets::Label> level;
    engine::Ref<widgets::Label> appVersion;
    engine::Ref<engine::SceneObject> restoreProfileFailedMessage;
    bool _isRestored = false;
    bool _restoredFromRemoteMetadata = false;
    std::vector<engine::Ref<widgets::Widget>> childUIs;
};

}  // namespace quorrel
