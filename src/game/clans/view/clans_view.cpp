/*
 * Links the clan screens to the clan service: it sends searches and record requests through
 * _clansInteractor, caches the answers and turns the player's membership events into popups and
 * screen changes. A visible request goes from OnBeforeHttpRequest, which opens the loading popup,
 * through AnswerThenRespond, which hands the result to the caller, to OnHttpRequestResponse, which
 * closes the popup. Search rows live in fetchedClansDict with a flat copy in _fetchedClansArray,
 * and full records in cachedClansInfos; the membership handlers change rows and records in place.
 * OnDependenciesConfigured subscribes to the interactor and starts the sync, which also settles
 * purchases left from an earlier run.
 */
#include "game/clans/view/clans_view.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/clans/forms/clans_edit_window.h"
#include "game/clans/search/game_countries.h"
#include "game/clans/store/clan_store_packs.h"
#include "game/clans/view/clan_details_window.h"
#include "game/clans/view/clans_popup_manager.h"
#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/store/ui/safe_buy_wrapper.h"
#include "game/ui/dialogs/loading_popup.h"
#include "game/ui/dialogs/window_message.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<ClansView> registered;

/// How often a founding or a change that waits on a late answer is looked at.
constexpr float WaitCheckSeconds = 1;

/// The service takes no option for an empty one.
std::optional<std::string> AutoJoinOption(const std::string& option) {
    return option.empty() ? std::nullopt : std::optional<std::string>(option);
}

}  // namespace

void ClansView::Describe(engine::Type<ClansView>& type) {
    type.Field("loading", &ClansView::_loading).Required();
    type.Field("clanWindowsMessages", &ClansView::_clanWindowsMessages).Required();
    type.Field("popupManager", &ClansView::_popupManager).Required();
    type.Field("menuCtrl", &ClansView::_menuCtrl).Required();
    type.Field("clanDetails", &ClansView::_clanDetails).Required();
    type.Field("clanSearch", &ClansView::_clanSearch).Required();
    type.Field("clanEdit", &ClansView::_clanEdit).Required();
    type.Method("ShowClanEdit", &ClansView::ShowClanEdit);
    type.Method("OnFindNewClans", &ClansView::OnFindNewClans);
}

// Without an interactor this yields _noPlayer, so callers can read ids and names without a null
// test of their own.
ClansView::ClanPlayerDataFull& ClansView::ClanPlayer() {
    return _clansInteractor ? _clansInteractor->ClanPlayer() : _noPlayer;
}

void ClansView::OnCreate() {
    App::OnAppLateStart.Add(this, &ClansView::OnAppStart);
    App::OnDependenciesConfigured.Add(this, &ClansView::OnDependenciesConfigured);
    Ovix::Modules::RemoteConfig::Changed().Add(this, &ClansView::OnRemoteConfigChanged);
    OnClanMemberRoleChanged.Add(this, &ClansView::ClanMemberRoleChanged);
    // Raised when the player closes the popup and also when OnHttpRequestResponse does;
    // CheckHttpRequestCanceled tells the two apart by _httpRequestInCourse.
    _loading->WillDismiss.Add(this, &ClansView::CheckHttpRequestCanceled);
}

void ClansView::OnDestroy() {
    App::OnAppLateStart.RemoveAll(this);
    App::OnDependenciesConfigured.RemoveAll(this);
    // Subscribed in OnDependenciesConfigured rather than in OnCreate, as are the two interactor
    // events below.
    App::OnNameChanged.RemoveAll(this);
    Ovix::Modules::RemoteConfig::Changed().RemoveAll(this);
    OnClanMemberRoleChanged.RemoveAll(this);
    if (_loading) {
        _loading->WillDismiss.RemoveAll(this);
    }
    if (_clansInteractor) {
        _clansInteractor->OnPlayerMembershipRequestResolved.RemoveAll(this);
        _clansInteractor->OnPlayerRoleChanged.RemoveAll(this);
    }
}

void ClansView::OnAppStart() {
    if (const engine::Ref<ClanStoreItemsManager> packs = Get<ClanStoreItemsManager>()) {
        packs->Init();
    }
    GameCountries::Init();
}

void ClansView::OnDependenciesConfigured() {
    if (_clansInteractor) {
        // Removed before being added, so a second call does not leave two subscriptions and show
        // the same notice twice.
        _clansInteractor->OnPlayerMembershipRequestResolved.RemoveAll(this);
        _clansInteractor->OnPlayerRoleChanged.RemoveAll(this);
        _clansInteractor->OnPlayerMembershipRequestResolved.Add(this, &ClansView::OnPlayerMembershipRequestResolved);
        _clansInteractor->OnPlayerRoleChanged.Add(this, &ClansView::OnPlayerRoleChanged);
    }
    App::OnNameChanged.RemoveAll(this);
    App::OnNameChanged.Add(this, &ClansView::OnPlayerNameChanged);
    SyncClans();
}

void ClansView::SyncClans() {
    if (!_clansInteractor || !Game::Clans::ClansInteractor::ClansEnabled()) {
        return;
    }
    // The answer may come after the view is destroyed. self is false then, and the callback must
    // not touch the members; the request callbacks further down guard themselves the same way.
    _clansInteractor->Sync([this, self = engine::Ref<ClansView>(this)](bool connected) {
        if (!self) {
            return;
        }
        // Settling relies on the records this sync has just brought, so it is skipped without a
        // connection. OnGetClanInfoFinished is told of either outcome, after the settling.
        if (connected) {
            SettleLeftOverFounding();
        }
        OnGetClanInfoFinished(connected);
    });
}

void ClansView::SettleLeftOverFounding() {
    // A founding or a change paid for when the game last stopped may or may not have reached the service; the
    // records it has just answered say which, and a squad is only ever founded by its owner.
    const engine::Ref<ClanStoreItemsManager> packs = Get<ClanStoreItemsManager>();
    if (packs && packs->CreateClanItemPack()) {
        // The second argument says whether the founding got through: true when the player's record
        // names an owned squad.
        Menu::SafeBuyWrapper::SettleLeftOver(*packs->CreateClanItemPack(), !ClanPlayer().OwnedClan().Id().empty());
    }
    if (packs) {
        Menu::ClansEditWindow::SettleLeftOver(*packs, _clansInteractor->PlayerClanInfo());
    }
    // Purchases that LeftOverWaits still reports after this are watched by the routine started
    // here.
    SettleWhenTooLate();
}

void ClansView::SettleWhenTooLate() {
    // One watcher at a time: a connected sync comes through here, and without the test several
    // routines would poll side by side and sync again.
    if (!_settlingOnceTooLate.IsRunning()) {
        _settlingOnceTooLate = Start(SettleOnceTooLate());
    }
}

engine::Routine ClansView::SettleOnceTooLate() {
    const auto waits = [this] {
        const engine::Ref<ClanStoreItemsManager> packs = Get<ClanStoreItemsManager>();
        return packs &&
               ((packs->CreateClanItemPack() && Menu::SafeBuyWrapper::LeftOverWaits(*packs->CreateClanItemPack())) ||
                Menu::ClansEditWindow::LeftOverWaits(*packs));
    };
    // With nothing waiting, the routine ends without a sync. This is what stops the cycle, since
    // SyncClans leads back here through SettleLeftOverFounding.
    if (!waits()) {
        co_return;
    }
    // Goes on until neither the founding nor the edit waits, so one sync serves both.
    while (waits()) {
        co_await engine::RealSeconds(WaitCheckSeconds);
    }
    // The request may have been carried out at the last moment: the service's records say whether it was.
    SyncClans();
}

bool ClansView::LoadingShows() const {
    // One that has begun to leave was closed, by the player or by an answer.
    return _loading && _loading->Owner().IsActive() && !_loading->IsDismissing();
}

void ClansView::OnBeforeHttpRequest() {
    // The flag makes a close of the popup count as a cancel. The counter lets AnswerThenRespond
    // see that a callback began another request.
    _httpRequestInCourse = true;
    ++_requestsStarted;
    _loading->Show(true, false);
}

void ClansView::OnHttpRequestResponse(bool success, bool isGetRequest) {
    // If the popup no longer shows, the player gave up on the request or none was opened for it,
    // and the answer changes nothing here.
    if (!LoadingShows()) {
        return;
    }
    // Must be cleared before Dismiss, which raises WillDismiss: CheckHttpRequestCanceled would
    // otherwise take this close for a cancel and leave the screen.
    _httpRequestInCourse = false;
    _loading->Dismiss(false);
    if (success) {
        HideNotFoundMessage();
    } else if (!isGetRequest) {
        // A failed read is not reported here, as its caller has already been handed the empty
        // result.
        OnClanRequestFailed();
    }
}

void ClansView::AnswerThenRespond(const std::function<void()>& answer, bool success, bool isGetRequest) {
    // A counter is compared because a nested request sets the same in-course flag. If it stands at
    // 4 and the answer starts another request, it becomes 5 and the popup is left open for that
    // one; if it is still 4, the popup is closed below.
    const int started = _requestsStarted;
    if (answer) {
        answer();
    }
    if (_requestsStarted != started) {
        // The answer began another request under the popup, which closes it when it is answered in turn.
        if (!success && !isGetRequest && LoadingShows()) {
            // The failed change has to be reported here, since OnHttpRequestResponse is not
            // reached for it.
            OnClanRequestFailed();
        }
        return;
    }
    OnHttpRequestResponse(success, isGetRequest);
}

void ClansView::CheckHttpRequestCanceled(Menu::Window& /*window*/) {
    // Still in course means that the close came before the answer, so the player is taken back
    // from the screen that was waiting for the data.
    if (_httpRequestInCourse && _menuCtrl) {
        _menuCtrl->GoBack();
    }
}

bool ClansView::CheckClansEnabled(engine::SceneObject& parent, Menu::Window& window) {
    if (Game::Clans::ClansInteractor::ClansEnabled()) {
        return true;
    }
    const engine::Ref<RegionData> region = Game::Clans::ClansInteractor::RegionToUnlock();
    // Without a region the name in the text is left empty. The false result tells the caller that
    // the message is up and that it should not go on.
    _clanWindowsMessages->Show(widgets::Localization::Format("ClansNotEnabled", region ? region->Title() : ""), parent,
                               window);
    return false;
}

void ClansView::ShowGeneralRequestFailed(engine::SceneObject& parent, Menu::Window& window) {
    _clanWindowsMessages->Show(widgets::Localization::Get("ClanGeneralRequestFailed"), parent, window);
}

void ClansView::ShowGeneralRequestFailed() {
    // Places the message on the first window of the details screen, for callers that have no
    // window to pass. With no such window the failure is just logged.
    if (_clanDetails->Windows().empty() || !_clanDetails->Windows().front()) {
        engine::Log::Error("Clan details screen doesn't have any windows");
        return;
    }
    Menu::Window& window = *_clanDetails->Windows().front();
    ShowGeneralRequestFailed(window.Owner(), window);
}

void ClansView::HideNotFoundMessage() {
    if (_clanWindowsMessages) {
        _clanWindowsMessages->Hide();
    }
}

void ClansView::ShowDefaultMessage(const std::string& message, std::function<void()> onDismiss) {
    _popupManager->ShowDefaultMessage(message, std::move(onDismiss));
}

void ClansView::ShowClanDetails(const std::string& clanId) {
    engine::Ref<Menu::ClanDetailsWindow> details;
    for (const engine::Ref<Menu::Window>& window : _clanDetails->Windows()) {
        // The cast gives null for windows of other kinds, so the loop goes on and details ends up
        // null if none matches.
        if (window && (details = dynamic_cast<Menu::ClanDetailsWindow*>(window.Pointer()))) {
            break;
        }
    }
    if (!details) {
        engine::Log::Error("No ClanDetails window inside assigned ClanDetails Screen");
        return;
    }
    // The details screen is opened from this callback, so the player stays on the present screen
    // until Setup runs it.
    details->Setup(clanId, [this, self = engine::Ref<ClansView>(this)] {
        if (self) {
            _menuCtrl->ShowScreen(_clanDetails);
        }
    });
}

void ClansView::ShowClanEdit() {
    _menuCtrl->ShowScreen(_clanEdit);
}

void ClansView::OnFindNewClans() {
    _menuCtrl->ShowScreen(_clanSearch);
}

void ClansView::GetClans(bool reload, const std::string& autoJoinStr, SearchCallback onResult) {
    // Opened even when the rows are already held, because OnClanSearchResult ends in
    // OnHttpRequestResponse: without a visible popup that would return early and leave an old
    // failure message standing.
    OnBeforeHttpRequest();
    if (!reload && !fetchedClansDict.empty()) {
        OnClanSearchResult(GetFetchedClansArray(autoJoinStr), onResult);
        return;
    }
    nTreResults = 0;
    const engine::Ref<ClansView> self(this);
    // Last step of both searches. The old rows are dropped once new ones have arrived; after a
    // failure, the rows still held are filtered and handed out.
    auto second = [this, self, autoJoinStr, onResult](bool success, const SearchResult& clans) {
        if (!self) {
            return;
        }
        if (success && clans) {
            fetchedClansDict.clear();
            AddToFetchedClans(*clans);
        }
        OnClanSearchResult(GetFetchedClansArray(autoJoinStr), onResult);
    };
    if (!_clansInteractor) {
        second(false, std::nullopt);
        return;
    }
    _clansInteractor->SearchClans(ClanPlayer().PublicId(), AutoJoinOption(autoJoinStr), 0, CLANS_PAGE_SIZE, true,
                                  [this, self, autoJoinStr, second](bool success, const SearchResult& clans) {
                                      if (!self) {
                                          return;
                                      }
                                      if (success && clans) {
                                          // The first search passes true as its fifth argument; a
                                          // successful but empty answer leads to a second one with
                                          // false. nTreResults counts the rows of the first kind:
                                          // 8 if it brought 8, and 0 after the second search.
                                          if (clans->empty()) {
                                              if (_clansInteractor) {
                                                  _clansInteractor->SearchClans(ClanPlayer().PublicId(),
                                                                                AutoJoinOption(autoJoinStr), 0,
                                                                                CLANS_PAGE_SIZE, false, second);
                                              } else {
                                                  second(false, std::nullopt);
                                              }
                                              return;
                                          }
                                          nTreResults = static_cast<int>(clans->size());
                                      }
                                      second(success, clans);
                                  });
}

void ClansView::GetClansPageDown(int limit, const std::string& autoJoin, SearchCallback onResult) {
    // Rows from the first search in GetClans do not count towards the offset of the search used
    // here. With 28 rows held and nTreResults at 8, the next page starts at 20.
    const int from = static_cast<int>(fetchedClansDict.size()) - nTreResults;
    // At the limit the rows held are handed out during the call, with no request and no loading
    // popup.
    if (from >= MAX_FETCHED_CLANS) {
        if (onResult) {
            onResult(GetFetchedClansArray(autoJoin));
        }
        return;
    }
    // A negative limit becomes 0, and one above a full page is cut to CLANS_PAGE_SIZE.
    limit = std::clamp(limit, 0, CLANS_PAGE_SIZE);
    OnBeforeHttpRequest();
    auto answer = [this, self = engine::Ref<ClansView>(this), autoJoin, onResult](bool success,
                                                                                  const SearchResult& clans) {
        if (!self) {
            return;
        }
        if (success && clans) {
            AddToFetchedClans(*clans);
        }
        // The caller gets the whole filtered list, earlier rows included, not just the new page. A
        // failed page therefore hands out the list as it was.
        OnClanSearchResult(GetFetchedClansArray(autoJoin), onResult);
    };
    if (!_clansInteractor) {
        answer(false, std::nullopt);
        return;
    }
    _clansInteractor->SearchClans(ClanPlayer().PublicId(), AutoJoinOption(autoJoin), from, limit, false, answer);
}

void ClansView::SearchClansByName(const std::string& clanName, const std::string& autoJoin, SearchCallback onResult) {
    OnBeforeHttpRequest();
    auto answer = [this, self = engine::Ref<ClansView>(this), onResult](bool success, const SearchResult& clans) {
        if (!self) {
            return;
        }
        // The matches join the shared list, where FetchClanWithId finds them, but the caller gets
        // the bare answer. The player's own squad is not taken out of that answer.
        if (success && clans) {
            AddToFetchedClans(*clans);
        }
        OnClanSearchResult(success ? clans : std::nullopt, onResult);
    };
    if (!_clansInteractor) {
        answer(false, std::nullopt);
        return;
    }
    _clansInteractor->SearchClansByName(ClanPlayer().PublicId(), clanName, AutoJoinOption(autoJoin), 0,
                                        MAX_FETCHED_CLANS, answer);
}

void ClansView::OnClanSearchResult(const SearchResult& result, const SearchCallback& onResult) {
    // Success means that there is a list: an empty one counts as answered, a missing one as a
    // failed read.
    AnswerThenRespond(
        [&] {
            if (onResult) {
                onResult(result);
            }
        },
        result.has_value(), true);
}

void ClansView::AddToFetchedClans(const std::vector<ClanInfo>& infos) {
    for (const ClanInfo& info : infos) {
        // A squad already listed is overwritten in its place, so overlapping pages give no
        // duplicates and the rows keep their order.
        if (ClanInfo* known = FindClanWithId(info.ClanId())) {
            *known = info;
        } else {
            fetchedClansDict.emplace_back(info.ClanId(), info);
        }
    }
    const std::string& own = ClanPlayer().Clan().Id();
    // The player's own squad is taken out of the list, whichever search brought it. A player
    // without a squad has an empty id, and nothing is removed.
    if (!own.empty()) {
        std::erase_if(fetchedClansDict, [&](const auto& entry) { return entry.first == own; });
    }
    std::vector<ClanInfo> rows;
    rows.reserve(fetchedClansDict.size());
    for (const auto& [id, info] : fetchedClansDict) {
        rows.push_back(info);
    }
    // Replaced as a whole, and set even when there are no rows, which tells "nothing found" from
    // "not fetched yet".
    _fetchedClansArray = std::move(rows);
}

ClansView::SearchResult ClansView::GetFetchedClansArray(const std::string& autoJoinStr) const {
    if (autoJoinStr.empty() || !_fetchedClansArray) {
        return _fetchedClansArray;
    }
    std::string lower = autoJoinStr;
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The text "true" in any letter case keeps the squads with auto-join, and any other non-empty
    // text those without: "True" gives the first, "false" the second.
    const bool wanted = lower == "true";
    std::vector<ClanInfo> rows;
    for (const ClanInfo& info : *_fetchedClansArray) {
        if (info.AutoJoin() == wanted) {
            rows.push_back(info);
        }
    }
    return rows;
}

void ClansView::GetClanInfoFull(const std::string& clanId, FullCallback onResult, bool silent) {
    // A cached record is handed over before this function returns and without a popup, so callers
    // must be ready for onResult to run during the call.
    if (const auto cached = cachedClansInfos.find(clanId); cached != cachedClansInfos.end() && cached->second) {
        if (onResult) {
            onResult(cached->second);
        }
        return;
    }
    if (!silent) {
        OnBeforeHttpRequest();
    }
    auto answer = [this, self = engine::Ref<ClansView>(this), clanId, onResult, silent](
                      bool success, const std::optional<ClanInfoFull>& info) {
        if (!self) {
            return;
        }
        // The player closed the popup, so the late answer is dropped altogether: it is not cached,
        // and onResult is not called.
        if (!silent && !LoadingShows()) {
            return;
        }
        FullRecord stored;
        if (success && info) {
            // The cache and the caller share one record, so a role, name or member changed later
            // through FindClanInfoFullWithId is seen by whoever still holds it. On failure stored
            // stays null, and the caller gets that.
            stored = std::make_shared<ClanInfoFull>(*info);
            cachedClansInfos[clanId] = stored;
        }
        AnswerThenRespond(
            [&] {
                if (onResult) {
                    onResult(stored);
                }
            },
            success, true);
    };
    if (!_clansInteractor) {
        answer(false, std::nullopt);
        return;
    }
    _clansInteractor->GetClanInfo(clanId, answer);
}

void ClansView::GetPlayerClanInfoFull(FullCallback onResult) {
    const std::string clanId = ClanPlayer().Clan().Id();
    // A player without a squad gets null at once, and no request is made.
    if (clanId.empty()) {
        if (onResult) {
            onResult(nullptr);
        }
        return;
    }
    GetClanInfoFull(clanId, std::move(onResult), false);
}

// The pointer is meant for use within the callback: a listed row can move or go when the list
// changes, and a full record may be released afterwards. Null means that the record could not be
// had. The request is silent, so it opens no loading popup.
void ClansView::FetchClanWithId(const std::string& clanId, BriefCallback callback) {
    if (const ClanInfo* known = FindClanWithId(clanId)) {
        if (callback) {
            callback(known);
        }
        return;
    }
    GetClanInfoFull(
        clanId,
        [callback](const FullRecord& full) {
            if (callback) {
                callback(full.get());
            }
        },
        true);
}

ClansView::ClanInfo* ClansView::FindClanWithId(const std::string& clanId) {
    const auto found = std::ranges::find_if(fetchedClansDict, [&](const auto& entry) { return entry.first == clanId; });
    return found == fetchedClansDict.end() ? nullptr : &found->second;
}

ClansView::ClanInfoFull* ClansView::FindClanInfoFullWithId(const std::string& clanId) {
    const auto found = cachedClansInfos.find(clanId);
    return found == cachedClansInfos.end() ? nullptr : found->second.get();
}

void ClansView::ClearLocalPlayerClanCache() {
    // Goes by the squad id in the player's record, so it has to run while that record still names
    // the squad. The next GetClanInfoFull for that id then asks the service again.
    cachedClansInfos.erase(ClanPlayer().Clan().Id());
}

void ClansView::OnMemberAddedOnClan(const ClanPlayerData* member, const std::string& clanId) {
    // The search row and the full record are updated together, whichever of them is held. A row of
    // 12 members goes to 13; when the same joining is told again, the full record already lists
    // the member and the count stays. A null member just raises the row's count.
    ClanInfo* brief = FindClanWithId(clanId);
    ClanInfoFull* full = FindClanInfoFullWithId(clanId);
    // Joining is told more than once (the answer, then its notice): a member already listed is counted already.
    if (member && full && full->IsMember(member->PublicId())) {
        return;
    }
    if (brief) {
        brief->AddMember();
    }
    if (!member || !full) {
        return;
    }
    // The player's own record may not have its new role yet when it is told that the squad took him.
    ClanPlayerData joined = *member;
    if (joined.Role() == ClanRoles::None) {
        // Set on the copy, so the player's own record keeps the role it has.
        joined.SetRole(ClanRoles::Member);
    }
    full->AddMember(joined);
    if (brief) {
        // Taken after the member was added, so the row and the full record show the same scores.
        brief->SetPvpScore(full->PvpScore());
        brief->SetWorldOpsScore(full->WorldOpsScore());
    }
}

void ClansView::OnMemberLeftClan(const std::string& memberPublicId, const std::string& clanId) {
    ClanInfo* brief = FindClanWithId(clanId);
    ClanInfoFull* full = FindClanInfoFullWithId(clanId);
    // Leaving too may be told twice (the answer, and the squad's chat); one no longer listed is uncounted already.
    const bool listed = memberPublicId.empty() || !full || full->IsMember(memberPublicId);
    // Without an id or a full record there is nothing to check against, and the leaving is
    // counted.
    if (brief && listed) {
        brief->RemoveMember();
    }
    // Without an id the count is all that changes: nobody can be taken off the full record or
    // named to the listeners.
    if (memberPublicId.empty()) {
        return;
    }
    if (full) {
        full->RemoveMember(memberPublicId);
        if (brief) {
            brief->SetPvpScore(full->PvpScore());
            brief->SetWorldOpsScore(full->WorldOpsScore());
        }
    }
    if (listed) {
        OnMembershipChanged(memberPublicId, clanId, "");
    }
}

void ClansView::OnMemberLeftClan(const std::string& memberPublicId) {
    // Reads the squad from the player's record, so it has to be called before that record changes.
    OnMemberLeftClan(memberPublicId, ClanPlayer().Clan().Id());
}

void ClansView::OnLocalPlayerKickedFromClan() {
    if (ClanPlayer().Clan().Id().empty()) {
        return;
    }
    // Copies, taken before the interactor is told, so the steps below do not depend on what it
    // leaves in the player's record.
    const std::string publicId = ClanPlayer().PublicId();
    const std::string clanId = ClanPlayer().Clan().Id();
    const std::string clanName = ClanPlayer().Clan().Name();
    _clansInteractor->OnLocalPlayerLeftClan();
    OnMemberLeftClan(publicId, clanId);
    _popupManager->ShowMembershipRevoged(clanName, [this, self = engine::Ref<ClansView>(this)] {
        if (self) {
            OnFindNewClans();
        }
    });
    OnLocalPlayerLeftClan(true);
}

void ClansView::ClanMemberRoleChanged(const std::string& clanId, const std::string& memberPublicId, ClanRoles newRole) {
    // A squad whose full record is not cached needs no change here.
    if (ClanInfoFull* full = FindClanInfoFullWithId(clanId)) {
        if (ClanPlayerData* member = full->FindMember(memberPublicId)) {
            member->SetRole(newRole);
        }
    }
}

void ClansView::OnPlayerNameChanged(const std::string& newName) {
    const std::string& clanId = ClanPlayer().Clan().Id();
    ClanInfoFull* full = clanId.empty() ? nullptr : FindClanInfoFullWithId(clanId);
    if (!full) {
        return;
    }
    // An owner's entry is reached through MutableOwner and another member's through FindMember; a
    // squad id in OwnedClan decides which. If FindMember finds nobody, no name changes.
    ClanPlayerData* named =
        ClanPlayer().OwnedClan().Id().empty() ? full->FindMember(ClanPlayer().PublicId()) : full->MutableOwner();
    if (named) {
        named->SetName(newName);
    }
}

void ClansView::OnPlayerMembershipRequestResolved(bool approved, const std::string& clanName,
                                                  const std::string& clanId) {
    // The notice waits for the squad's record, because its emblem and auto-join setting decide how
    // the notice looks. With the record already held, the callback runs at once.
    FetchClanWithId(
        clanId, [this, self = engine::Ref<ClansView>(this), approved, clanName, clanId](const ClanInfo* clan) {
            if (!self) {
                return;
            }
            if (approved) {
                // A clan that could not be fetched shows no badge, and asks to go and see it.
                const ClanEmblem emblem = clan ? clan->Emblem() : ClanEmblem::None;
                // Emblem and auto-join are copied out here, since the notice may be shown long
                // after the clan pointer has stopped being valid.
                const bool autoJoin = clan && clan->AutoJoin();
                _popupManager->ShowMembershipRequestApproved(clanName, emblem, autoJoin, [this, self, clanId] {
                    if (self) {
                        // Runs when the player presses on, not when the approval arrives, so
                        // ClanPlayer() is read at that moment. The joining is entered before the
                        // details open, so a cached record already lists the player.
                        OnMemberAddedOnClan(&ClanPlayer(), clanId);
                        ShowClanDetails(clanId);
                    }
                });
            } else {
                _popupManager->ShowMembershipRequestDenied(clanName, [this, self] {
                    if (self) {
                        OnFindNewClans();
                    }
                });
            }
            // Listeners are told without waiting for the notice, which may still be queued behind
            // another popup.
            OnMembershipChanged(ClanPlayer().PublicId(), clanId, clanName);
        });
}

void ClansView::OnPlayerRoleChanged(const std::string& clanName, ClanRoles newRole, PlayerRoleChangeStatus status) {
    switch (status) {
        case PlayerRoleChangeStatus::Promoted:
            _popupManager->ShowRoleChanged(newRole, true);
            break;
        case PlayerRoleChangeStatus::Demoted:
            _popupManager->ShowRoleChanged(newRole, false);
            break;
        case PlayerRoleChangeStatus::Kicked:
            // The name is part of the notice's text, so a removal without one shows no notice.
            if (!clanName.empty()) {
                _popupManager->ShowMembershipRevoged(clanName, [this, self = engine::Ref<ClansView>(this)] {
                    if (self) {
                        OnFindNewClans();
                    }
                });
            }
            break;
        default:
            break;
    }
}

}  // namespace quorrel
