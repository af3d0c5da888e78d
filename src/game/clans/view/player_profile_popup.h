#pragma once

#include <functional>
#include <string>

#include "game/clans/clan_roles.h"
#include "game/clans/view/clans_view_resolver.h"
#include "game/persistence/profile/patent.h"
#include "game/ui/profile/profile_player_info_view.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Label;
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel {

class FlagData;

/// A squad member's card: the profile card without a level, with the member's role and, for a player who may manage
/// that member, the controls to promote, demote and remove. The local checks refuse without sending anything; the
/// service has the last word.
class ClanProfilePlayerInfoView : public ProfilePlayerInfoView, public IClansViewDependent {
public:
    struct CachedPlayer {
        std::string publicId;
        std::string name;
        ClanRoles role = ClanRoles::None;
        std::string clanName;
        std::string clanId;
        engine::Ref<FlagData> flag;
    };

    static void Describe(engine::Type<ClanProfilePlayerInfoView>& type);

    /// Runs once the arsenal has opened.
    std::function<void()> onShowArsenal;

    void SetClansView(ClansView* view) override { _clansView = view; }
    const engine::Ref<ClansView>& View() const { return _clansView; }
    void SetInfo(const std::string& playerName, const std::string& playerPublicId, const std::string& clanName,
                 const std::string& clanId, ClanRoles playerRole, FlagData* countryFlag);
    void CallPromoteUser(std::function<void(bool)> callback);
    void CallDemoteUser(std::function<void(bool)> callback);
    void CallKickUser(std::function<void(bool)> callback);
    bool ValidateRoleAction() const;
    bool ValidateKickAction() const;
    void OpenArsenalInternal() override;
    const std::optional<CachedPlayer>& Cached() const { return _cachedPlayer; }

private:
    void CallRoleChange(bool promote, std::function<void(bool)> callback);
    void ShowWeaponStore(bool shown) const;

    engine::Ref<ClansView> _clansView;
    engine::Ref<widgets::Widget> _clanMemberContainer;
    engine::Ref<widgets::Widget> _notClanMemberContainer;
    engine::Ref<widgets::Widget> _promoteDemoteContainer;
    engine::Ref<widgets::Label> _playerRole;
    engine::Ref<widgets::Button> _promoteButton;
    engine::Ref<widgets::Button> _demoteButton;
    std::optional<CachedPlayer> _cachedPlayer;
};

/// The popup that shows a squad member's card over the details screen.
class PlayerProfilePopup : public Menu::PopupWindow {
public:
    static void Describe(engine::Type<PlayerProfilePopup>& type);

    void Show(const std::string& playerName, const std::string& playerPublicId, const std::string& clanName,
              const std::string& clanId, ClanRoles playerRole, Patent patent, const std::string& currentWeaponCode,
              FlagData* countryFlag);
    void OnPromoteClicked();
    void OnDemoteClicked();
    void OnKickPlayerClicked();
    const engine::Ref<ClanProfilePlayerInfoView>& PlayerInfo() const { return _playerInfo; }

private:
    void OnDestroy() override;

    engine::Ref<widgets::Picture> _patentIcon;
    engine::Ref<ClanProfilePlayerInfoView> _playerInfo;
};

}  // namespace quorrel
