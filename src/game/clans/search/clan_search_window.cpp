/*
 * Turns the search text and two policy toggles into requests to the clans view, and its answers
 * into rows. The button and the toggles both go through OnSearchButtonPressedEvent, which chooses
 * between the general list and a search by name; a drag past the end asks for a further page. The
 * lists that come back meet in OnSearchResult, which also ends the wait that blocks another page
 * request. A click on a row fetches the full clan before its details open.
 */
#include "game/clans/search/clan_search_window.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/view/clans_view.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/toggle.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

const engine::Registered<ClanSearchWindow> registered;

}  // namespace

void ClanSearchWindow::Describe(engine::Type<ClanSearchWindow>& type) {
    type.Base<Menu::UISearchWindow>();
    type.Field("view", &ClanSearchWindow::_view).Required();
    type.Field("container", &ClanSearchWindow::_container).Required();
    type.Field("scrollView", &ClanSearchWindow::_scrollView).Required();
    type.Field("openOnlyToggle", &ClanSearchWindow::_openOnlyToggle).Required();
    type.Field("closedOnlyToggle", &ClanSearchWindow::_closedOnlyToggle).Required();
    type.Method("OnToggleModified", &ClanSearchWindow::OnToggleModified);
}

void ClanSearchWindow::OnEnable() {
    // With clans disabled nothing below runs, so no request leaves and no callback is set.
    if (!_view->CheckClansEnabled(_container->Owner(), *this)) {
        return;
    }
    // Rows from an earlier opening are kept; only an empty list is loaded again. The remembered
    // text is cleared along with the field, since OnDragFinished fetches pages only while it is
    // empty.
    if (SearchedValues().empty()) {
        ResetSearchField();
        _previousSearchString.clear();
        _view->GetClans(false, GetAutoJoinOption(),
                        [self = engine::Ref<ClanSearchWindow>(this)](const ClansView::SearchResult& infos) {
                            if (self) {
                                self->OnSearchResult(infos);
                            }
                        });
    }
    // The flag outlives a disable, so enabling the window again does not add the handler a second
    // time.
    if (!std::exchange(_listeningToDrags, true)) {
        _scrollView->DragFinished.Add(this, &ClanSearchWindow::OnDragFinished);
    }
    onSearchButtonPressed = [this](const std::string& text) { OnSearchButtonPressedEvent(text); };
    // Typing alone sends nothing; a search waits for the button or a toggle.
    onSearchFieldChanged = [](const std::string&) {};
    onSearchItemClicked = [this](const std::any& value) { OnSearchedClanClicked(value); };
    _openPolicyOnly = _openOnlyToggle->Value();
    _closedPolicyOnly = _closedOnlyToggle->Value();
    GetAutoJoinOption();
}

std::string ClanSearchWindow::GetAutoJoinOption() {
    if (_openPolicyOnly != _closedPolicyOnly) {
        _currAutoJoinPolicy = _openPolicyOnly ? "true" : "false";
    } else {
        _currAutoJoinPolicy.clear();
    }
    return _currAutoJoinPolicy;
}

void ClanSearchWindow::OnSearchButtonPressedEvent(const std::string& searchString) {
    // Must be read before GetAutoJoinOption overwrites it. If it was empty and only the open
    // toggle is now on, the option becomes "true", so the same text is searched again instead of
    // counting as a repeat.
    const std::string previous = _currAutoJoinPolicy;
    const std::string option = GetAutoJoinOption();
    const bool reload = previous != option;
    if (!reload && searchString == _previousSearchString) {
        OnRepeatedSearchString();
        return;
    }
    _previousSearchString = searchString;
    const auto onResult = [self = engine::Ref<ClanSearchWindow>(this)](const ClansView::SearchResult& infos) {
        if (self) {
            self->OnSearchResult(infos);
        }
    };
    if (searchString.empty()) {
        // Going back to an empty text under an unchanged option passes false here; a changed
        // option passes true.
        _view->GetClans(reload, option, onResult);
    } else {
        _view->SearchClansByName(searchString, option, onResult);
    }
}

void ClanSearchWindow::OnRepeatedSearchString() {
    _refreshing = false;
    SetSearchedValues(std::nullopt);
}

void ClanSearchWindow::OnToggleModified() {
    const engine::Ref<widgets::Toggle> changed = widgets::Toggle::Current();
    if (changed == _openOnlyToggle) {
        _openPolicyOnly = changed->Value();
    } else if (changed == _closedOnlyToggle) {
        _closedPolicyOnly = changed->Value();
    }
    OnSearchButtonPressedEvent(_previousSearchString);
}

void ClanSearchWindow::OnSearchResult(const std::optional<std::vector<Game::Clans::ClanInfo>>& infos) {
    // Cleared on failure as well, or a failed page could not be pulled for again.
    _refreshing = false;
    if (!infos) {
        _view->ShowGeneralRequestFailed(_container->Owner(), *this);
        SetSearchedValues(std::nullopt);
        return;
    }
    SetSearchedValues(*infos);
}

void ClanSearchWindow::OnSearchedClanClicked(const std::any& value) {
    const auto* clan = std::any_cast<Game::Clans::ClanInfo>(&value);
    if (!clan) {
        engine::Log::Warning("Passed object is not a tpe of ClanInfo");
        return;
    }
    _view->GetClanInfoFull(
        clan->ClanId(),
        [self = engine::Ref<ClanSearchWindow>(this)](const std::shared_ptr<Game::Clans::ClanInfoFull>& infoFull) {
            if (self) {
                self->ShowSquadDetailsPage(infoFull.get());
            }
        },
        false);
}

void ClanSearchWindow::ShowSquadDetailsPage(const Game::Clans::ClanInfoFull* infoFull) {
    if (infoFull) {
        _view->ShowClanDetails(infoFull->ClanId());
    }
}

void ClanSearchWindow::OnDragFinished() {
    if (_refreshing || !_previousSearchString.empty()) {
        return;
    }
    // Overscroll past the end is negative: -91 asks for a page, -90 does not.
    if (!(_scrollView->Overscroll().y < -PageDownPull)) {
        return;
    }
    // Set before the request, because an answer delivered within the call would clear it first and
    // the flag would then stay on.
    _refreshing = true;
    _view->GetClansPageDown(PageDownLimit, GetAutoJoinOption(),
                            [self = engine::Ref<ClanSearchWindow>(this)](const ClansView::SearchResult& infos) {
                                if (self) {
                                    self->OnSearchResult(infos);
                                }
                            });
}

}  // namespace quorrel
