/*
 * Runs the profile window's squad tabs, the player's own card, and the summary of a restored
 * profile. PlayerProfile derives the tabs from the clan configuration and the player's clan, and
 * listens to the clans view between OnWillShow and OnWillDismiss. ProfilePlayerInfo reads the
 * profile when enabled and passes it on to the card view and the insignia view. UIProfileProgress
 * takes the restore's result and redraws its widgets over two frames whenever it is enabled.
 */
#include "game/ui/profile/player_profile.h"

#include "engine/scene/type.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/view/clans_view.h"
#include "game/core/app.h"
#include "game/persistence/cloud/cloud_save_metadata.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/ui/profile/patent_views.h"
#include "game/ui/profile/profile_player_info_view.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {

using engine::Ref;

namespace Player::Info::UI {

const engine::Registered<PlayerProfile, ProfilePlayerInfo> registered;

// Change the view only while the window is hidden: OnWillShow subscribes to the view held at that
// moment, and OnWillDismiss unsubscribes from the one held then.
void PlayerProfile::SetClansView(ClansView* view) {
    _clansView = view;
}

void PlayerProfile::Describe(engine::Type<PlayerProfile>& type) {
    type.Base<Window>();
    type.Field("tabSelector", &PlayerProfile::_tabSelector).Required();
}

// Any of the tabs may be none; UpdateTabs skips those.
void PlayerProfile::Init(Ref<Menu::Control> control, Ref<UITab> createSquadTab, Ref<UITab> squadDetailsTab,
                         Ref<UITab> clanChatTab, Ref<UITab> findSquad) {
    _control = std::move(control);
    _createSquadTab = std::move(createSquadTab);
    _squadDetailsTab = std::move(squadDetailsTab);
    _clanChatTab = std::move(clanChatTab);
    _findSquad = std::move(findSquad);
}

void PlayerProfile::OnWillShow() {
    Window::OnWillShow();
    if (_clansView) {
        _clansView->OnMembershipChanged.Add(this, &PlayerProfile::OnMembershipChanged);
        _clansView->OnClanRequestFailed.Add(this, &PlayerProfile::OnClanRequestFailed);
    }
    UpdateTabs();
}

void PlayerProfile::OnWillDismiss() {
    if (_clansView) {
        _clansView->OnMembershipChanged.Remove(this, &PlayerProfile::OnMembershipChanged);
        _clansView->OnClanRequestFailed.Remove(this, &PlayerProfile::OnClanRequestFailed);
    }
    Window::OnWillDismiss();
}

void PlayerProfile::UpdateTabs() {
    const bool clansOn = Game::Clans::ClansInteractor::ClansEnabledOnConfig();
    // An empty clan id means no squad, and so does a missing clans view. With clans on and no
    // squad, creating and finding show while details and chat are hidden; with clans off all four
    // are hidden.
    const bool hasClan = _clansView && !_clansView->ClanPlayer().Clan().Id().empty();
    const std::pair<const Ref<UITab>&, bool> states[] = {
        {_squadDetailsTab, clansOn && hasClan},
        {_clanChatTab, clansOn && hasClan},
        {_createSquadTab, clansOn && !hasClan},
        {_findSquad, clansOn},
    };
    for (const auto& [tab, shown] : states) {
        if (tab) {
            _tabSelector->SetTabState(*tab, shown);
        }
    }
    // SetTabState returns early for a tab outside the row, so this call makes sure the mark is
    // placed at least once.
    _tabSelector->UpdateSelection();
}

void PlayerProfile::OnMembershipChanged(const std::string& playerPublicId, const std::string&, const std::string&) {
    // The event also reports other players, whose changes must not throw the player back to the
    // default tab.
    if (!_clansView || playerPublicId != _clansView->ClanPlayer().PublicId()) {
        return;
    }
    // The tabs are set first, so that the default tab opens on a row that already fits the new
    // membership.
    UpdateTabs();
    _tabSelector->ResetAndOpen();
}

void PlayerProfile::OnClanRequestFailed() {
    _tabSelector->ResetAndOpen();
    if (_clansView) {
        _clansView->ShowDefaultMessage(widgets::Localization::Get("ClanGeneralRequestFailed"));
    }
}

void ProfilePlayerInfo::Describe(engine::Type<ProfilePlayerInfo>& type) {
    type.Base<Window>();
    type.Field("playerInfoView", &ProfilePlayerInfo::_playerInfoView).Required();
    type.Field("patentView", &ProfilePlayerInfo::_patentView);
    type.Field("profileScreens", &ProfilePlayerInfo::_profileScreens);
    type.Field("profileTabSelector", &ProfilePlayerInfo::_profileTabSelector);
    type.Field("profileScreen", &ProfilePlayerInfo::_profileScreen);
    type.Method("ToggleProfile", &ProfilePlayerInfo::ToggleProfile);
}

void ProfilePlayerInfo::InitControl(Ref<Menu::Control> control) {
    _playerInfoView->InitControl(std::move(control));
}

void ProfilePlayerInfo::OnProfileButtonClicked(const ProfileTabSelector& tabSelector, Ref<Menu::Screen> screen) {
    _playerInfoView->OpenOrCloseProfileContext(_profileScreens, tabSelector, std::move(screen));
}

void ProfilePlayerInfo::ToggleProfile() {
    if (_profileTabSelector) {
        OnProfileButtonClicked(*_profileTabSelector, _profileScreen);
    }
}

// Uses the view named in the scene, or else looks for one below this object, inactive ones
// included, and keeps it. The result may be none, and then the next call searches again.
PatentInfoView* ProfilePlayerInfo::PatentView() {
    if (!_patentView) {
        _patentView = Owner().GetInChildren<PatentInfoView>(engine::Inactive::Include);
    }
    return _patentView;
}

void ProfilePlayerInfo::OnEnable() {
    Window::OnEnable();
    const Ref<User::Profile> user = App::User();
    if (PatentInfoView* patents = PatentView()) {
        patents->SetPlayerCurrentPatent(user->Patent(), static_cast<float>(user->Rank()),
                                        user->RankToNextLevel().nextRank);
    }
    ShowName(user->PlayerName());
    _playerInfoView->SetWeapon(user->SelectedWeapon());
    // Paired with the removal in OnDisable: without it each showing would add one more listener,
    // and a hidden window would go on updating its card.
    App::OnNameChanged.Add(this, [this](const std::string& name) { ShowName(name); });
}

void ProfilePlayerInfo::OnDisable() {
    App::OnNameChanged.RemoveAll(this);
    Window::OnDisable();
}

// Builds the whole card anew for a change of name, since SetInfo takes everything at once. Without
// a multiplayer manager the flag is none, and without a clans interactor the squad is empty, which
// the card shows as its no-squad text.
void ProfilePlayerInfo::ShowName(const std::string& name) {
    engine::Ref<FlagData> flag;
    if (const Ref<Game::Multiplayer::MultiplayerManager> manager = App::PvpManager()) {
        flag = manager->Player().Flag();
    }
    std::string squad;
    if (const Ref<Game::Clans::ClansInteractor> clans = App::ClansInteractor()) {
        squad = clans->ClanPlayer().Clan().Name();
    }
    _playerInfoView->SetInfo(name, squad, App::User()->XPLevel(), flag);
}

}  // namespace Player::Info::UI

const engine::Registered<UIProfileProgress> registeredProgress;

void UIProfileProgress::Describe(engine::Type<UIProfileProgress>& type) {
    type.Field("level", &UIProfileProgress::level).Required();
    type.Field("appVersion", &UIProfileProgress::appVersion).Required();
    type.Field("restoreProfileFailedMessage", &UIProfileProgress::restoreProfileFailedMessage).Required();
}

void UIProfileProgress::OnCreate() {
    // Collected once, with inactive ones included. Widgets added below this object later are not
    // toggled.
    childUIs = Owner().GetAllInChildren<widgets::Widget>(engine::Inactive::Include);
}

// Flips each widget's own state instead of setting one for all, so two calls restore a mixed set:
// on, off becomes off, on and then on, off again.
void UIProfileProgress::ToggleWidgets() {
    for (const Ref<widgets::Widget>& widget : childUIs) {
        if (widget) {
            widget->SetEnabled(!widget->Enabled());
        }
    }
}

engine::Routine UIProfileProgress::Refresh() {
    // Switching each widget off and on again makes the toolkit draw it anew once the summary has changed.
    ToggleWidgets();
    // The frame between the two flips matters: done in one frame they would cancel out before
    // anything was drawn.
    co_await engine::NextFrame();
    restoreProfileFailedMessage->SetActive(!_isRestored);
    ToggleWidgets();
}

void UIProfileProgress::OnProfileRestored(const CloudSaveProfileMetadata* metadata, bool isRemoteMetadata) {
    // A failed restore hides the summary and shows the message. It raises no event and leaves the
    // remote flag at its earlier value.
    if (!metadata) {
        Owner().SetActive(false);
        restoreProfileFailedMessage->SetActive(true);
        _isRestored = false;
        return;
    }
    level->SetText(std::to_string(metadata->level));
    appVersion->SetText(metadata->appVersion);
    // Activating the object can start Refresh, which reads _isRestored only a frame later, when
    // the line below has set it.
    Owner().SetActive(true);
    restoreProfileFailedMessage->SetActive(false);
    _isRestored = true;
    _restoredFromRemoteMetadata = isRemoteMetadata;
    // Raised last, so that listeners find the labels and both flags already up to date.
    OnProfileUIUpdated(isRemoteMetadata);
}

}  // namespace quorrel
