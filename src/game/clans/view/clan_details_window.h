#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/clans/clan_roles.h"
#include "game/clans/data/clan_info.h"
#include "game/clans/view/clans_view_resolver.h"
#include "game/ui/widgets/search_window.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Label;
class Picture;
class Sprite;
class Table;
class Widget;
}  // namespace widgets

namespace quorrel {
class CustomSizeUILabel;
class PlayerProfilePopup;
}  // namespace quorrel

namespace quorrel::Menu {

class Control;

/// One member's row in a squad's list: place, insignia, flag, name, role and both scores. The player's own row is
/// highlighted.
class ClanMemberItem : public UIListItem {
public:
    static void Describe(engine::Type<ClanMemberItem>& type);

    void SetupUI(int position, const Game::Clans::ClanPlayerData& playerData, const Game::Clans::ClanInfoBrief& clan,
                 bool highlight);
    const Game::Clans::ClanPlayerData& Data() const { return _cachedData; }
    const Game::Clans::ClanInfoBrief& Clan() const { return _clan; }
    const engine::Ref<widgets::Button>& Button() const { return _button; }

private:
    engine::Ref<widgets::Label> _position;
    engine::Ref<widgets::Picture> _patent;
    engine::Ref<widgets::Picture> _countryFlag;
    engine::Ref<CustomSizeUILabel> _name;
    engine::Ref<widgets::Label> _role;
    engine::Ref<widgets::Label> _pvpScore;
    engine::Ref<widgets::Label> _worldOpsScore;
    engine::Ref<widgets::Widget> _onlineLight;
    engine::Ref<widgets::Button> _button;
    Game::Clans::ClanPlayerData _cachedData;
    Game::Clans::ClanInfoBrief _clan;
};

/// The squad details screen's window: one squad with its badge, texts, scores and ranked members, and the buttons to
/// join or apply, to leave and to edit. It empties whenever it is hidden. A squad that cannot be had shows the
/// failure strip, and the window stays.
class ClanDetailsWindow : public Window, public IClansViewDependent {
public:
    /// The member limit of every squad.
    static constexpr int MaxMembers = 50;

    static void Describe(engine::Type<ClanDetailsWindow>& type);

    void SetClansView(ClansView* view) override { _view = view; }
    bool IsSetup() const { return _clanInfo != nullptr; }
    const std::shared_ptr<Game::Clans::ClanInfoFull>& ShownClan() const { return _clanInfo; }
    /// Also while it shows no squad.
    bool IsPlayerClan();
    void InitControl(Control& control);
    void RefreshWithPlayerClan();
    /// `onSetup` runs once the record has come, before the window is filled.
    void Setup(const std::string& clanId, std::function<void()> onSetup);
    void SetupWindow(const std::shared_ptr<Game::Clans::ClanInfoFull>& infoFull);
    std::string GetMembersCountText() const;
    void ShowNotFound();
    void ShowMemberDetails(ClanMemberItem& row);
    int FindMemberIndex(const std::string& memberPublicId) const;

    void OnLeaveClanClicked();
    void OnRequestMembershipClicked();
    void OnEditClanClicked();

    /// The members in the order shown: score, then the owner, then the local player, then insignia.
    static std::vector<Game::Clans::ClanPlayerData> RankMembers(const Game::Clans::ClanInfoFull& clan,
                                                                const std::string& localPublicId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClanMemberRoleChanged(const std::string& clanId, const std::string& memberPublicId, ClanRoles newRole);
    void OnMembershipChanged(const std::string& memberPublicId, const std::string& clanId, const std::string& clanName);
    ClanMemberItem& GetOrCreateClanMemberItem(size_t index);

    engine::Ref<widgets::Widget> _container;
    engine::Ref<widgets::Label> _clanDescription;
    engine::Ref<widgets::Label> _clanName;
    engine::Ref<widgets::Picture> _clanFlag;
    engine::Ref<widgets::Button> _clanLeaveButton;
    engine::Ref<widgets::Button> _clanRequestMembershipButton;
    engine::Ref<widgets::Label> _clanEnterOperationName;
    engine::Ref<widgets::Button> _editSquadButton;
    engine::Ref<widgets::Button> _transferOwnershipButton;
    engine::Ref<widgets::Label> _memberCount;
    engine::Ref<widgets::Label> _membersOnline;
    engine::Ref<widgets::Label> _worldOpScore;
    engine::Ref<widgets::Label> _pvpScore;
    engine::Ref<ClanMemberItem> _clanMemberItemTemplate;
    engine::Ref<widgets::Table> _uiTable;
    engine::Ref<ClansView> _view;
    std::shared_ptr<Game::Clans::ClanInfoFull> _clanInfo;
    std::vector<engine::Ref<ClanMemberItem>> _clanMembers;
    engine::Ref<PlayerProfilePopup> _profilePopup;
};

}  // namespace quorrel::Menu
