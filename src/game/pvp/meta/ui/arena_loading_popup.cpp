/*
 * Shows the progress of an arena search and turns its ending into an analytics event. The popup
 * does not run the search: a press on close only raises OnCancelPressed, and the popup stays until
 * Close is called.
 */
#include "game/pvp/meta/ui/arena_loading_popup.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/pvp_events.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ArenaLoadingPopup> registered;

std::string PlayerId() {
    const auto hub = App::PvpManager();
    return hub ? hub->Player().Id() : std::string();
}

}  // namespace

void ArenaLoadingPopup::Describe(engine::Type<ArenaLoadingPopup>& type) {
    type.Base<LoadingPopup>();
    type.Method("OnClosePressed", &ArenaLoadingPopup::OnClosePressed);
}

// Filled on the first call. SetState looks states up with at(), which throws for a missing key, so
// a new LoadingState needs an entry here.
const std::map<ArenaLoadingPopup::LoadingState, std::string>& ArenaLoadingPopup::StateToKeysDict() {
    if (_stateToKeysDict.empty()) {
        _stateToKeysDict = {{LoadingState::Connecting, "ArenaMMConnecting"},
                            {LoadingState::WaitingForMatch, "ArenaMMSearching"},
                            {LoadingState::Cancelling, "ArenaMMCancelling"},
                            {LoadingState::WaitingReady, "ArenaMMWaitingReady"}};
    }
    return _stateToKeysDict;
}

void ArenaLoadingPopup::ShowLoading() {
    SetCanDismiss(false);
    _state = LoadingState::Connecting;
    Show(true, false);
    SetLoadingText(widgets::Localization::Get(StateToKeysDict().at(LoadingState::Connecting)));
}

// The two late states switch the close input off, and the earlier ones do not switch it on again
// here.
void ArenaLoadingPopup::SetState(LoadingState state) {
    if (state == LoadingState::Cancelling || state == LoadingState::WaitingReady) {
        SetCloseInput(false, false);
    }
    _state = state;
    SetLoadingText(widgets::Localization::Get(StateToKeysDict().at(state)));
}

// Timeout and Error are both logged as errors with the reason; Cancelled ignores it. The event is
// sent even if the popup is already inactive.
void ArenaLoadingPopup::Close(CloseResult result, const std::string& reason) {
    _guard.Dispatch([self = this, result, reason] {
        if (result == CloseResult::Cancelled) {
            Analytics::PvpAnalytics::PvpMatchmakingCanceled(PlayerId());
        } else {
            Analytics::PvpAnalytics::PvpMatchMakingError(PlayerId(), reason);
        }
        if (self->Owner().IsActive()) {
            self->Dismiss();
        }
    });
}

void ArenaLoadingPopup::OnClosePressed() {
    if (OnCancelPressed.HasListeners()) {
        OnCancelPressed();
    }
}

}  // namespace quorrel::Menu
