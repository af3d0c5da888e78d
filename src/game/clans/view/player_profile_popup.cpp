/*
 * Shows a player's card in a popup and runs the role and membership requests made from it. Show
 * passes the player to the card's SetInfo, which decides what controls are visible and caches the
 * player; the promote, demote and kick calls work from that cache. A call that passes the local
 * checks hides the weapon store, sends its request through the clans view and shows the store
 * again when the answer arrives. The popup then stays open or dismisses itself. SetClansView must
 * have supplied a view before the first SetInfo.
 */
#include "game/clans/view/player_profile_popup.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/view/clans_view.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/ui/profile/patent_views.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

const engine::Registered<ClanProfilePlayerInfoView, PlayerProfilePopup> registered;

}  // namespace

void ClanProfilePlayerInfoView::Describe(engine::Type<ClanProfilePlayerInfoView>& type) {
    type.Base<ProfilePlayerInfoView>();
    type.Field("clanMemberContainer", &ClanProfilePlayerInfoView::_clanMemberContainer).Required();
    type.Field("notClanMemberContainer", &ClanProfilePlayerInfoView::_notClanMemberContainer);
    type.Field("promoteDemoteContainer", &ClanProfilePlayerInfoView::_promoteDemoteContainer).Required();
    type.Field("playerRole", &ClanProfilePlayerInfoView::_playerRole).Required();
    type.Field("promoteButton", &ClanProfilePlayerInfoView::_promoteButton).Required();
    type.Field("demoteButton", &ClanProfilePlayerInfoView::_demoteButton).Required();
}

void ClanProfilePlayerInfoView::SetInfo(const std::string& playerName, const std::string& playerPublicId,
                                        const std::string& clanName, const std::string& clanId, ClanRoles playerRole,
                                        FlagData* countryFlag) {
    ProfilePlayerInfoView::SetInfo(playerName, clanName, -1, countryFlag);
    Game::Clans::ClanPlayerDataFull& local = _clansView->ClanPlayer();
    const bool sameClan = clanId == local.Clan().Id();
    // The second test leaves a local player at Member without controls, even over a player of a
    // lower role.
    const bool outranked = playerRole < local.Role() && local.Role() > ClanRoles::Member;
    const bool self = playerPublicId == local.PublicId();
    _clanMemberContainer->Owner().SetActive(sameClan);
    if (_notClanMemberContainer) {
        _notClanMemberContainer->Owner().SetActive(false);
    }
    _promoteDemoteContainer->Owner().SetActive(outranked && sameClan && !self);
    // Role alone picks the button: Member shows promote and hides demote, Official does the
    // reverse. Whether either can be seen still depends on the container above.
    _promoteButton->Owner().SetActive(playerRole == ClanRoles::None || playerRole == ClanRoles::Member);
    _demoteButton->Owner().SetActive(playerRole == ClanRoles::Official || playerRole == ClanRoles::Owner);
    _playerRole->SetText(VantorUtils::GetLocalizedRole(playerRole));
    // Promote, demote and kick read this copy and refuse until it exists.
    _cachedPlayer = CachedPlayer{playerPublicId, playerName, playerRole, clanName, clanId, countryFlag};
}

bool ClanProfilePlayerInfoView::ValidateRoleAction() const {
    if (!_cachedPlayer) {
        return false;
    }
    Game::Clans::ClanPlayerDataFull& local = _clansView->ClanPlayer();
    // The cached clan dates from SetInfo while the local clan is read now, so a local player who
    // has changed clans since is refused.
    if (_cachedPlayer->clanId != local.Clan().Id()) {
        engine::Log::Error("Local player and cached player aren't on the same clan");
        return false;
    }
    if (local.Role() == ClanRoles::Official || local.Role() == ClanRoles::Owner) {
        return true;
    }
    engine::Log::Error("Local player role doesn't allow promoting/demoting other players");
    return false;
}

bool ClanProfilePlayerInfoView::ValidateKickAction() const {
    if (!_cachedPlayer) {
        return false;
    }
    Game::Clans::ClanPlayerDataFull& local = _clansView->ClanPlayer();
    if (_cachedPlayer->clanId != local.Clan().Id()) {
        engine::Log::Error("Local player and cached player aren't on the same clan");
        return false;
    }
    // Tests the order of the roles, where ValidateRoleAction names the two it accepts, so the
    // position of a new role in ClanRoles decides whether it passes here.
    if (local.Role() > ClanRoles::Member) {
        return true;
    }
    engine::Log::Error("Local player role doesn't allow revoging other players membership");
    return false;
}

void ClanProfilePlayerInfoView::ShowWeaponStore(bool shown) const {
    if (const engine::Ref<WeaponStore>& store = WeaponStoreInstance()) {
        store->Owner().SetActive(shown);
    }
}

void ClanProfilePlayerInfoView::CallPromoteUser(std::function<void(bool)> callback) {
    CallRoleChange(true, std::move(callback));
}

void ClanProfilePlayerInfoView::CallDemoteUser(std::function<void(bool)> callback) {
    CallRoleChange(false, std::move(callback));
}

// Shared by promote and demote. A local refusal calls the callback with false before this returns
// and leaves the weapon store alone; otherwise the callback waits for the answer to the request.
void ClanProfilePlayerInfoView::CallRoleChange(bool promote, std::function<void(bool)> callback) {
    if (!ValidateRoleAction()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    ShowWeaponStore(false);
    // The answer works from this copy, so the new role is derived from the role that was sent,
    // whatever the cache holds by then.
    const CachedPlayer player = *_cachedPlayer;
    auto answer = [this, self = engine::Ref<ClanProfilePlayerInfoView>(this), player, promote, callback](bool success) {
        // The view may be gone when the answer comes. Then no member is touched and the callback
        // isn't called.
        if (!self) {
            return;
        }
        if (success) {
            // Refreshes the card and the cache before the callback runs, so a second click starts
            // from the new role.
            SetInfo(player.name, player.publicId, player.clanName, player.clanId,
                    promote ? VantorUtils::GetPromotion(player.role) : VantorUtils::GetDemotion(player.role),
                    player.flag);
        }
        ShowWeaponStore(true);
        if (callback) {
            callback(success);
        }
    };
    if (promote) {
        _clansView->PromoteUser(player.name, player.publicId, player.role, answer);
    } else {
        _clansView->DemoteUser(player.name, player.publicId, player.role, answer);
    }
}

// Success changes nothing on the card, unlike a role change; the store comes back after either
// result, and closing is left to the callback.
void ClanProfilePlayerInfoView::CallKickUser(std::function<void(bool)> callback) {
    if (!ValidateKickAction()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    ShowWeaponStore(false);
    _clansView->RevogeOtherPlayerMembership(
        _cachedPlayer->name, _cachedPlayer->publicId,
        [this, self = engine::Ref<ClanProfilePlayerInfoView>(this), callback](bool success) {
            if (!self) {
                return;
            }
            ShowWeaponStore(true);
            if (callback) {
                callback(success);
            }
        });
}

void ClanProfilePlayerInfoView::OpenArsenalInternal() {
    ProfilePlayerInfoView::OpenArsenalInternal();
    if (onShowArsenal) {
        onShowArsenal();
    }
}

void PlayerProfilePopup::Describe(engine::Type<PlayerProfilePopup>& type) {
    type.Base<Menu::PopupWindow>();
    type.Field("patentIcon", &PlayerProfilePopup::_patentIcon).Required();
    type.Field("playerInfo", &PlayerProfilePopup::_playerInfo).Required();
    type.Method("OnPromoteClicked", &PlayerProfilePopup::OnPromoteClicked);
    type.Method("OnDemoteClicked", &PlayerProfilePopup::OnDemoteClicked);
    type.Method("OnKickPlayerClicked", &PlayerProfilePopup::OnKickPlayerClicked);
}

void PlayerProfilePopup::Show(const std::string& playerName, const std::string& playerPublicId,
                              const std::string& clanName, const std::string& clanId, ClanRoles playerRole,
                              Patent patent, const std::string& currentWeaponCode, FlagData* countryFlag) {
    Window::Show();
    _playerInfo->SetInfo(playerName, playerPublicId, clanName, clanId, playerRole, countryFlag);
    _patentIcon->SetTexture(PatentUtil::GetPatentTexture(patent));

    engine::Ref<WeaponData> weapon;
    if (const engine::Ref<User::Profile> profile = App::User()) {
        // On the local player's own card the profile's selected weapon is used and
        // currentWeaponCode is ignored.
        if (_playerInfo->View() && playerPublicId == _playerInfo->View()->ClanPlayer().PublicId()) {
            weapon = profile->SelectedWeapon();
        } else if (const engine::Ref<ItemData> item = profile->Inventory().FindUniqueId(currentWeaponCode)) {
            // An item that isn't a weapon gives null here, which is handled like a code with no
            // match: the first weapon stands in.
            weapon = dynamic_cast<WeaponData*>(item.Pointer());
        }
        if (!weapon) {
            weapon = profile->FirstWeapon();
        }
    }
    _playerInfo->SetWeapon(weapon);
    // Replaced at each Show. The reference is tested because the hook is stored in the card and
    // could run after the popup is gone.
    _playerInfo->onShowArsenal = [this, self = engine::Ref<PlayerProfilePopup>(this)] {
        if (self) {
            Dismiss(false);
        }
    };
    _playerInfo->EnableWeaponCamera(*this);
}

void PlayerProfilePopup::OnPromoteClicked() {
    _playerInfo->CallPromoteUser([this, self = engine::Ref<PlayerProfilePopup>(this)](bool success) {
        // Success keeps the popup open, as the card already has the new role. A failure closes it,
        // including a local refusal, which arrives while CallPromoteUser is still running.
        if (self && !success) {
            Dismiss(false);
        }
    });
}

void PlayerProfilePopup::OnDemoteClicked() {
    _playerInfo->CallDemoteUser([this, self = engine::Ref<PlayerProfilePopup>(this)](bool success) {
        if (self && !success) {
            Dismiss(false);
        }
    });
}

void PlayerProfilePopup::OnKickPlayerClicked() {
    // The result is ignored: the popup closes after a refused or failed removal as well.
    _playerInfo->CallKickUser([this, self = engine::Ref<PlayerProfilePopup>(this)](bool) {
        if (self) {
            Dismiss(false);
        }
    });
}

void PlayerProfilePopup::OnDestroy() {
    if (_patentIcon) {
        _patentIcon->SetTexture(nullptr);
    }
}

}  // namespace quorrel
