#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/clans/clan_emblem.h"
#include "game/clans/clan_roles.h"
#include "game/clans/clans_interactor.h"
#include "game/clans/clans_interactor_dependent.h"
#include "game/clans/data/clan_info.h"

namespace quorrel {

namespace Menu {
class ClansPopupManager;
class Control;
class LoadingPopup;
class Screen;
class UIWindowMessage;
class Window;
}  // namespace Menu

/// The presenter between the clan screens and the player's clan state. It sits on one object of the menus scene and
/// lives as long as that scene.
///
/// It runs each request under its loading popup and keeps two caches, the brief rows met in searches and the full
/// records met in detail requests; a window may hold a record of the full cache and sees it change. It turns the clan
/// state's notices into popups. An answer that comes after the player closed the loading popup changes nothing on
/// screen. Main thread only.
class ClansView : public engine::Component, public IClansInteractorDependent {
public:
    using ClanInfo = Game::Clans::ClanInfo;
    using ClanInfoFull = Game::Clans::ClanInfoFull;
    using ClanPlayerData = Game::Clans::ClanPlayerData;
    using ClanPlayerDataFull = Game::Clans::ClanPlayerDataFull;
    using ClanActionMessages = Game::Clans::ClanActionMessages;
    using ClanMemberShipActions = Game::Clans::ClanMemberShipActions;
    using ClanColor = Game::Clans::ClanColor;
    using PlayerRoleChangeStatus = Game::Clans::PlayerRoleChangeStatus;

    /// None is a failed search.
    using SearchResult = std::optional<std::vector<ClanInfo>>;
    using SearchCallback = std::function<void(const SearchResult&)>;
    /// Shared with the cache, which updates it in place; none when it could not be had.
    using FullRecord = std::shared_ptr<ClanInfoFull>;
    using FullCallback = std::function<void(const FullRecord&)>;
    using BriefCallback = std::function<void(const ClanInfo*)>;
    using ActionCallback = std::function<void(ClanActionMessages, const std::optional<ClanInfo>&)>;
    using MessageCallback = std::function<void(ClanActionMessages)>;
    using SuccessCallback = std::function<void(bool)>;

    static constexpr int CLANS_PAGE_SIZE = 10;
    /// Paging down stops once this many rows beyond the favoured ones are held.
    static constexpr int MAX_FETCHED_CLANS = 40;

    static void Describe(engine::Type<ClansView>& type);

    /// connected
    engine::Event<bool> OnGetClanInfoFinished;
    /// player public id, clan id, clan name (empty when unknown)
    engine::Event<std::string, std::string, std::string> OnMembershipChanged;
    engine::Event<> OnClanRequestFailed;
    /// clan id, member public id, new role
    engine::Event<std::string, std::string, ClanRoles> OnClanMemberRoleChanged;
    /// kicked: removed by others
    engine::Event<bool> OnLocalPlayerLeftClan;
    engine::Event<> OnLeaveRequestStart;

    void SetClansInteractor(Game::Clans::ClansInteractor* interactor) override { _clansInteractor = interactor; }
    const engine::Ref<Game::Clans::ClansInteractor>& ClansInteractor() const { return _clansInteractor; }
    /// The local player's record; an empty one while the clan state is not handed over.
    ClanPlayerDataFull& ClanPlayer();
    const engine::Ref<Menu::ClansPopupManager>& PopupManager() const { return _popupManager; }
    const engine::Ref<Menu::Screen>& ClanDetailsScreen() const { return _clanDetails; }
    const engine::Ref<Menu::Screen>& ClanSearchScreen() const { return _clanSearch; }
    const engine::Ref<Menu::Screen>& ClanEditScreen() const { return _clanEdit; }
    const engine::Ref<Menu::Control>& MenuControl() const { return _menuCtrl; }

    void SyncClans();

    // Requests under the loading popup.
    void OnBeforeHttpRequest();
    void OnHttpRequestResponse(bool success, bool isGetRequest);
    /// False, with the "not enabled" message over `parent`, while clans are off.
    bool CheckClansEnabled(engine::SceneObject& parent, Menu::Window& window);
    void ShowGeneralRequestFailed(engine::SceneObject& parent, Menu::Window& window);
    /// Over the first window of the details screen.
    void ShowGeneralRequestFailed();
    void HideNotFoundMessage();
    void ShowDefaultMessage(const std::string& message, std::function<void()> onDismiss = nullptr);

    // Screens.
    void ShowClanDetails(const std::string& clanId);
    void ShowClanEdit();
    void OnFindNewClans();

    // Searches and records.
    void GetClans(bool reload, const std::string& autoJoinStr, SearchCallback onResult);
    void GetClansPageDown(int limit, const std::string& autoJoin, SearchCallback onResult);
    void SearchClansByName(const std::string& clanName, const std::string& autoJoin, SearchCallback onResult);
    /// "true" in any case keeps the clans that take anybody, another text those that do not, an empty one all.
    SearchResult GetFetchedClansArray(const std::string& autoJoinStr) const;
    void GetClanInfoFull(const std::string& clanId, FullCallback onResult, bool silent);
    void GetPlayerClanInfoFull(FullCallback onResult);
    void FetchClanWithId(const std::string& clanId, BriefCallback callback);
    ClanInfo* FindClanWithId(const std::string& clanId);
    ClanInfoFull* FindClanInfoFullWithId(const std::string& clanId);
    void ClearLocalPlayerClanCache();
    int TreResults() const { return nTreResults; }

    // Membership bookkeeping.
    void OnMemberAddedOnClan(const ClanPlayerData* member, const std::string& clanId);
    void OnMemberLeftClan(const std::string& memberPublicId, const std::string& clanId);
    void OnMemberLeftClan(const std::string& memberPublicId);
    void OnLocalPlayerKickedFromClan();
    void ClanMemberRoleChanged(const std::string& clanId, const std::string& memberPublicId, ClanRoles newRole);

    // Notices of the clan state and the application.
    void OnPlayerMembershipRequestResolved(bool approved, const std::string& clanName, const std::string& clanId);
    void OnPlayerRoleChanged(const std::string& clanName, ClanRoles newRole, PlayerRoleChangeStatus status);
    void OnPlayerNameChanged(const std::string& newName);

    // Operations that change the clans (clans_view_operations.cpp).
    void CreateClan(const std::string& clanName, const std::string& clanCountry, ClanEmblem emblem, ClanColor color,
                    const std::string& description, bool autoJoin, bool allowApplication, ActionCallback onResult);
    void UpdateClan(const std::string& clanId, const std::string& clanName, const std::string& clanCountry,
                    ClanEmblem emblem, ClanColor color, const std::string& description, bool autoJoin,
                    bool allowApplication, ActionCallback onResult);
    /// Only for a clan whose full record is cached; otherwise nothing happens.
    void ApplyLocalPlayerForMembership(const std::string& clanId, const std::string& message, MessageCallback onResult);
    void ResolveMembershipRequest(const std::string& applicantId, ClanMemberShipActions action,
                                  SuccessCallback onResult);
    void InvitePlayerToClan(const std::string& playerPublicId, MessageCallback callback);
    void ResolveInvitation(const std::string& clanName, const std::string& clanId, ClanMemberShipActions action,
                           SuccessCallback onResult);
    /// Both ask the player first; a refusal answers false and sends nothing.
    void PromoteUser(const std::string& otherPlayerName, const std::string& otherUserPublicId,
                     ClanRoles userCurrentRole, SuccessCallback callback);
    void DemoteUser(const std::string& otherPlayerName, const std::string& otherUserPublicId, ClanRoles userCurrentRole,
                    SuccessCallback callback);
    void LeaveClan(SuccessCallback onResult);
    void RevogeOtherPlayerMembership(const std::string& otherPlayerName, const std::string& otherPlayerPublicId,
                                     SuccessCallback onResult);
    void TransferClanOwnership(const std::string& newOwnerPublicId, SuccessCallback callback);
    /// Settles a founding or a change left without an answer as soon as its request can no longer be carried out
    /// late, in this run, rather than at the next start.
    void SettleWhenTooLate();

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Hands the squad packs to the store and learns the countries, once the game has started.
    void OnAppStart();
    void OnDependenciesConfigured();
    /// Gives back, or keeps, what a founding or a change cost when an earlier run stopped before hearing the service's
    /// answer.
    void SettleLeftOverFounding();
    /// Asks the service again, and settles, once a founding or a change that waits on a late answer can no longer
    /// get one.
    engine::Routine SettleOnceTooLate();
    void OnRemoteConfigChanged() { SyncClans(); }
    void CheckHttpRequestCanceled(Menu::Window& window);
    void AddToFetchedClans(const std::vector<ClanInfo>& infos);
    void OnClanSearchResult(const SearchResult& result, const SearchCallback& onResult);
    /// The answer of a request sent under the popup: `first`, then `onResult`, then the popup closes.
    SuccessCallback Finishing(std::function<void(bool)> first, SuccessCallback onResult);
    /// A refusal answers false.
    void Confirm(const std::string& question, std::function<void()> onYes, SuccessCallback onResult);
    void ChangeRole(bool promote, const std::string& otherPlayerName, const std::string& otherUserPublicId,
                    ClanRoles userCurrentRole, SuccessCallback callback);
    bool LoadingShows() const;
    /// Runs an answer's handlers, then closes the popup, unless they began another request under it.
    void AnswerThenRespond(const std::function<void()>& answer, bool success, bool isGetRequest);

    engine::Ref<Menu::LoadingPopup> _loading;
    engine::Ref<Menu::UIWindowMessage> _clanWindowsMessages;
    engine::Ref<Menu::ClansPopupManager> _popupManager;
    engine::Ref<Menu::Control> _menuCtrl;
    engine::Ref<Menu::Screen> _clanDetails;
    engine::Ref<Menu::Screen> _clanSearch;
    engine::Ref<Menu::Screen> _clanEdit;
    engine::Ref<Game::Clans::ClansInteractor> _clansInteractor;
    /// Kept in the order of first arrival, which the rows are listed in.
    std::vector<std::pair<std::string, ClanInfo>> fetchedClansDict;
    int nTreResults = 0;
    std::optional<std::vector<ClanInfo>> _fetchedClansArray;
    std::map<std::string, FullRecord> cachedClansInfos;
    bool _httpRequestInCourse = false;
    engine::RoutineHandle _settlingOnceTooLate;
    int _requestsStarted = 0;
    ClanPlayerDataFull _noPlayer;
};

}  // namespace quorrel
