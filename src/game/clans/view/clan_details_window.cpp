/*
 * Shows one clan with its ranked members and the actions open to the player. Setup fetches the
 * full record, stores it in _clanInfo and hands it to SetupWindow, which fills the header, decides
 * the buttons and refills a pool of member rows. Enabling the window with no record held loads the
 * player's own clan; disabling it drops the record. While enabled it listens to the view's role
 * and membership events and redraws from the held record. A click on a row opens the profile popup
 * looked up in InitControl.
 */
#include "game/clans/view/clan_details_window.h"

#include <algorithm>

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/view/clans_view.h"
#include "game/clans/view/player_profile_popup.h"
#include "game/core/app.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/ui/profile/patent_views.h"
#include "game/ui/widgets/labels.h"
#include "game/ui/windows/control.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/layout/table.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClanMemberItem, ClanDetailsWindow> registered;

using Game::Clans::ClanInfoBrief;
using Game::Clans::ClanInfoFull;
using Game::Clans::ClanPlayerData;

/// The amber of the player's own name, and the grey of the others. Names are shown as typed, never as markup.
const engine::Color OwnNameColor{1.0f, 181 / 255.0f, 23 / 255.0f, 1.0f};
const engine::Color OtherNameColor{149 / 255.0f, 149 / 255.0f, 149 / 255.0f, 1.0f};
/// Rows lie this far apart before the table lays them out.
constexpr float RowStep = -2.0f;

std::string Thousands(int value) {
    return engine::Format("{0:n0}", value);
}

}  // namespace

void ClanMemberItem::Describe(engine::Type<ClanMemberItem>& type) {
    type.Field("position", &ClanMemberItem::_position).Required();
    type.Field("patent", &ClanMemberItem::_patent).Required();
    type.Field("countryFlag", &ClanMemberItem::_countryFlag).Required();
    type.Field("name", &ClanMemberItem::_name).Required();
    type.Field("role", &ClanMemberItem::_role).Required();
    type.Field("pvpScore", &ClanMemberItem::_pvpScore).Required();
    type.Field("worldOpsScore", &ClanMemberItem::_worldOpsScore).Required();
    // Not required, so SetupUI tests it before use.
    type.Field("onlineLight", &ClanMemberItem::_onlineLight);
    type.Field("button", &ClanMemberItem::_button).Required();
}

// Rewrites every part of the row, because a pooled row may have shown another member before.
void ClanMemberItem::SetupUI(int position, const ClanPlayerData& playerData, const ClanInfoBrief& clan,
                             bool highlight) {
    _cachedData = playerData;
    _clan = clan;
    _position->SetText(std::to_string(position));
    _patent->SetTexture(PatentUtil::GetPatentTexture(static_cast<Patent>(playerData.Patent())));
    _name->SetColor(highlight ? OwnNameColor : OtherNameColor);
    _name->SetText(playerData.Name());
    const engine::Ref<FlagData> flag = playerData.CountryFlag();
    _countryFlag->SetTexture(flag ? flag->Sprite() : nullptr);
    _role->SetText(VantorUtils::GetLocalizedRole(playerData.Role()));
    _pvpScore->SetText(Thousands(playerData.PvpScore()));
    _worldOpsScore->SetText(Thousands(playerData.WorldOpsScore()));
    Owner().SetLocalScale(engine::Vector3{1.0f});
    // Position 1 lands at y -2 and position 3 at y -6, so each rank starts below the one before
    // it.
    Owner().SetLocalPosition(engine::Vector3{0.0f, RowStep * static_cast<float>(position), 0.0f});
    Owner().SetActive(true);
    if (_onlineLight) {
        _onlineLight->Owner().SetActive(false);
    }
}

void ClanDetailsWindow::SetClansView(ClansView* view) {
    _view = view;
}

// The two entries without Required() may be left unset, so code has to test them before use, as
// SetupWindow does with _membersOnline.
void ClanDetailsWindow::Describe(engine::Type<ClanDetailsWindow>& type) {
    type.Base<Window>();
    type.Field("container", &ClanDetailsWindow::_container).Required();
    type.Field("clanBadge", &ClanDetailsWindow::_clanBadge).Required();
    type.Field("clanDescription", &ClanDetailsWindow::_clanDescription).Required();
    type.Field("clanName", &ClanDetailsWindow::_clanName).Required();
    type.Field("clanFlag", &ClanDetailsWindow::_clanFlag).Required();
    type.Field("clanLeaveButton", &ClanDetailsWindow::_clanLeaveButton).Required();
    type.Field("clanRequestMembershipButton", &ClanDetailsWindow::_clanRequestMembershipButton).Required();
    type.Field("clanEnterOperationName", &ClanDetailsWindow::_clanEnterOperationName).Required();
    type.Field("editSquadButton", &ClanDetailsWindow::_editSquadButton).Required();
    type.Field("transferOwnershipButton", &ClanDetailsWindow::_transferOwnershipButton);
    type.Field("memberCount", &ClanDetailsWindow::_memberCount).Required();
    type.Field("membersOnline", &ClanDetailsWindow::_membersOnline);
    type.Field("worldOpScore", &ClanDetailsWindow::_worldOpScore).Required();
    type.Field("pvpScore", &ClanDetailsWindow::_pvpScore).Required();
    type.Field("clanMemberItemTemplate", &ClanDetailsWindow::_clanMemberItemTemplate).Required();
    type.Field("uiTable", &ClanDetailsWindow::_uiTable).Required();
    type.Method("OnLeaveClanClicked", &ClanDetailsWindow::OnLeaveClanClicked);
    type.Method("OnRequestMembershipClicked", &ClanDetailsWindow::OnRequestMembershipClicked);
    type.Method("OnEditClanClicked", &ClanDetailsWindow::OnEditClanClicked);
}

// True while no record is held, since the window then falls back to the player's own clan. With a
// record but no view the answer is false.
bool ClanDetailsWindow::IsPlayerClan() {
    return !_clanInfo || (_view && _clanInfo->ClanId() == _view->ClanPlayer().Clan().Id());
}

void ClanDetailsWindow::InitControl(Control& control) {
    // Inactive children are searched too, so a hidden popup is found. If there is none, clicks on
    // rows do nothing.
    _profilePopup = control.Owner().GetInChildren<PlayerProfilePopup>(engine::Inactive::Include);
}

void ClanDetailsWindow::OnEnable() {
    // A record set before enabling, as when onSetup is what shows the window, is kept instead of
    // being replaced by the player's clan.
    if (!_clanInfo) {
        RefreshWithPlayerClan();
    }
    if (_view) {
        _view->OnClanMemberRoleChanged.Add(this, &ClanDetailsWindow::OnClanMemberRoleChanged);
        _view->OnMembershipChanged.Add(this, &ClanDetailsWindow::OnMembershipChanged);
    }
}

void ClanDetailsWindow::OnDisable() {
    Window::OnDisable();
    // Dropped so that the next enabling starts from the player's own clan unless Setup has brought
    // another.
    _clanInfo = nullptr;
    if (_view) {
        // Pairs with the additions in OnEnable, so that events do not redraw a closed window.
        _view->OnClanMemberRoleChanged.Remove(this, &ClanDetailsWindow::OnClanMemberRoleChanged);
        _view->OnMembershipChanged.Remove(this, &ClanDetailsWindow::OnMembershipChanged);
    }
}

void ClanDetailsWindow::RefreshWithPlayerClan() {
    if (_view && _view->ClanPlayer().HasMembershipInClan()) {
        Setup(_view->ClanPlayer().Clan().Id(), nullptr);
        return;
    }
    engine::Log::Error("Couldn't setup window with a clan id, dismissing");
    ShowNotFound();
}

void ClanDetailsWindow::Setup(const std::string& clanId, std::function<void()> onSetup) {
    if (!_view) {
        return;
    }
    _view->GetClanInfoFull(
        clanId,
        [this, self = engine::Ref<ClanDetailsWindow>(this),
         onSetup = std::move(onSetup)](const std::shared_ptr<ClanInfoFull>& info) {
            // Members are touched only after this check, as the answer may arrive once the window
            // is gone.
            if (!self) {
                return;
            }
            _clanInfo = info;
            // Called after the record is stored but before the widgets are filled, and also when
            // the fetch gave null, so the callback must not count on a clan being there.
            if (onSetup) {
                onSetup();
            }
            SetupWindow(info);
        },
        false);
}

// Orders by total score, then puts the owner first among equals, then the local player, then the
// higher patent. With 500 for the owner, 500 for the local player and 700 for another member, the
// result is the other member, the owner, the local player.
std::vector<ClanPlayerData> ClanDetailsWindow::RankMembers(const ClanInfoFull& clan, const std::string& localPublicId) {
    std::vector<ClanPlayerData> members = clan.Members();
    // This order by role survives only where the second sort finds a full tie, which relies on
    // that sort being stable.
    std::ranges::stable_sort(members, [](const ClanPlayerData& a, const ClanPlayerData& b) {
        return static_cast<int>(a.Role()) > static_cast<int>(b.Role());
    });
    const std::string ownerId = clan.Owner() ? clan.Owner()->PublicId() : std::string();
    // The owner is added here, so Members() has to leave the owner out, or they would be ranked
    // twice.
    if (clan.Owner()) {
        members.push_back(*clan.Owner());
    }
    std::ranges::stable_sort(members, [&](const ClanPlayerData& a, const ClanPlayerData& b) {
        if (a.TotalScore() != b.TotalScore()) {
            return a.TotalScore() > b.TotalScore();
        }
        // Testing Owner() again keeps a member with an empty id from passing for the owner of a
        // clan that has none.
        const bool aOwner = clan.Owner() && a.PublicId() == ownerId;
        const bool bOwner = clan.Owner() && b.PublicId() == ownerId;
        if (aOwner != bOwner) {
            return aOwner;
        }
        const bool aLocal = a.PublicId() == localPublicId;
        const bool bLocal = b.PublicId() == localPublicId;
        if (aLocal != bLocal) {
            return aLocal;
        }
        return a.Patent() > b.Patent();
    });
    return members;
}

void ClanDetailsWindow::SetupWindow(const std::shared_ptr<ClanInfoFull>& infoFull) {
    if (!infoFull) {
        engine::Log::Error("Couldn't retrieve clan");
        ShowNotFound();
        return;
    }
    // Must precede GetMembersCountText, which reads _clanInfo. The event handlers pass _clanInfo
    // itself, making this a self-assignment, which shared_ptr allows.
    _clanInfo = infoFull;
    const ClanInfoFull& clan = *infoFull;
    Game::Clans::ClanPlayerDataFull& local = _view->ClanPlayer();
    // Ownership and membership are compared separately, because the edit button follows the first
    // and the leave button the second.
    const bool owns = local.OwnedClan().Id() == clan.ClanId();
    const bool isMine = local.Clan().Id() == clan.ClanId();
    const bool noClan = local.Clan().Id().empty();
    const bool applied = std::ranges::any_of(local.PendingApplications(),
                                             [&](const ClanInfoBrief& brief) { return brief.Id() == clan.ClanId(); });

    _clanBadge->SetTexture(ClanBadgeFactory::GetClanTexture(engine::EnumName(clan.Emblem())));
    _clanDescription->SetText(clan.Description());
    _clanName->SetText(clan.Name());
    const engine::Ref<FlagData> flag = clan.CountryFlag();
    _clanFlag->SetTexture(flag ? flag->Sprite() : nullptr);

    // Shown only to a player in no clan, when the clan takes applications. An application already
    // pending leaves the button in place but disabled.
    _clanRequestMembershipButton->Owner().SetActive(noClan && clan.AllowApplication());
    // The same button serves both cases; automatic joining changes only its label here.
    _clanEnterOperationName->SetText(
        widgets::Localization::Get(clan.AutoJoin() ? "ClanJoinClan" : "ClanRequestMembership"));
    _clanRequestMembershipButton->SetEnabled(!applied);
    _clanLeaveButton->Owner().SetActive(isMine);
    _editSquadButton->Owner().SetActive(owns);

    _memberCount->SetText(GetMembersCountText());
    if (_membersOnline) {
        _membersOnline->Owner().SetActive(false);
    }
    _worldOpScore->SetText(Thousands(clan.WorldOpsScore()));
    _pvpScore->SetText(Thousands(clan.PvpScore()));

    // Rows are hidden, not destroyed, and SetupUI turns on those in use. Going from 12 members to
    // 9 leaves rows 10 to 12 hidden.
    for (const engine::Ref<ClanMemberItem>& row : _clanMembers) {
        row->Owner().SetActive(false);
    }
    std::string localPublicId;
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
        localPublicId = pvp->Player().PublicId();
    }
    const std::vector<ClanPlayerData> members = RankMembers(clan, localPublicId);
    const ClanInfoBrief brief(clan.Name(), clan.ClanId());
    for (size_t i = 0; i < members.size(); ++i) {
        // Ranks shown count from 1, while the row index counts from 0.
        GetOrCreateClanMemberItem(i).SetupUI(static_cast<int>(i) + 1, members[i], brief,
                                             members[i].PublicId() == localPublicId);
    }
    // Laid out last, when it is settled which rows are active.
    _uiTable->Reposition();
}

// Grows the pool until the index exists, so index 0 on an empty pool makes one row. The returned
// reference is to the row itself, not to the vector's slot, and stays good when the vector grows.
ClanMemberItem& ClanDetailsWindow::GetOrCreateClanMemberItem(size_t index) {
    while (index >= _clanMembers.size()) {
        const engine::Ref<ClanMemberItem> row = engine::Instantiate(*_clanMemberItemTemplate);
        // Added once, at creation, since later refreshes reuse the row. The handler reads the
        // row's data at the click, so it opens the member shown at that moment.
        row->Button()->Clicked.Add(this, [this, row] {
            if (row) {
                ShowMemberDetails(*row);
            }
        });
        row->SetParent(_uiTable->Owner(), 0, 0);
        _clanMembers.push_back(row);
    }
    return *_clanMembers[index];
}

std::string ClanDetailsWindow::GetMembersCountText() const {
    // With no record the text is empty, so this can be called before one is loaded.
    if (!_clanInfo) {
        return {};
    }
    return engine::Format("{0}/{1}", _clanInfo->MembersNum(), MaxMembers);
}

void ClanDetailsWindow::ShowNotFound() {
    if (_view) {
        _view->ShowGeneralRequestFailed(_container->Owner(), *this);
    }
}

void ClanDetailsWindow::ShowMemberDetails(ClanMemberItem& row) {
    if (!_profilePopup) {
        return;
    }
    const ClanPlayerData& data = row.Data();
    _profilePopup->Show(data.Name(), data.PublicId(), row.Clan().Name(), row.Clan().Id(), data.Role(),
                        static_cast<Patent>(data.Patent()), data.CurrentWeapon(), data.CountryFlag());
    engine::Log::Info("Showing clan player details");
}

// Returns the zero-based row, one less than the position on screen: the member shown at 4 gives 3.
// A missing id is logged and gives -1, which callers must check before using it as an index.
int ClanDetailsWindow::FindMemberIndex(const std::string& memberPublicId) const {
    for (size_t i = 0; i < _clanMembers.size(); ++i) {
        if (_clanMembers[i]->Data().PublicId() == memberPublicId) {
            return static_cast<int>(i);
        }
    }
    engine::Log::Error("Couldn't find member on cached clan info members");
    return -1;
}

void ClanDetailsWindow::OnLeaveClanClicked() {
    _view->LeaveClan([this, self = engine::Ref<ClanDetailsWindow>(this)](bool left) {
        // Only a confirmed departure closes the window; otherwise it stays open.
        if (self && left) {
            Dismiss(false);
        }
    });
}

void ClanDetailsWindow::OnRequestMembershipClicked() {
    if (!_clanInfo) {
        engine::Log::Error("Clan info is null, this should not happen when Clan Details Window is opened");
        return;
    }
    _view->ApplyLocalPlayerForMembership(_clanInfo->ClanId(), "none",
                                         [this, self = engine::Ref<ClanDetailsWindow>(this)](auto) {
                                             if (self) {
                                                 // Lasts until the next SetupWindow, which sets the
                                                 // state again from the pending applications.
                                                 _clanRequestMembershipButton->SetEnabled(false);
                                             }
                                         });
}

void ClanDetailsWindow::OnEditClanClicked() {
    _view->ShowClanEdit();
}

// The arguments are not used: the whole window is redrawn from the held record, without another
// request.
void ClanDetailsWindow::OnClanMemberRoleChanged(const std::string&, const std::string&, ClanRoles) {
    if (_clanInfo) {
        SetupWindow(_clanInfo);
    }
}

void ClanDetailsWindow::OnMembershipChanged(const std::string&, const std::string& clanId, const std::string&) {
    // A change in another clan is ignored. For the shown one the buttons are worked out again from
    // the player's current membership.
    if (_clanInfo && _clanInfo->ClanId() == clanId) {
        SetupWindow(_clanInfo);
    }
}

}  // namespace quorrel::Menu
