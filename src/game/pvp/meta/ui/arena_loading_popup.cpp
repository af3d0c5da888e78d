#include "game/pvp/meta/ui/arena_loading_popup.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/analytics.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ArenaLoadingPopup> registered;

std::string PlayerId() {
    const engine::Ref<Game::Multiplayer::MultiplayerManager> manager = App::PvpManager();
    return manager ? manager->Player().Id() : std::string();
}

}  // namespace

void ArenaLoadingPopup::Describe(engine::Type<ArenaLoadingPopup>& type) {
    type.Base<LoadingPopup>();
    type.Method("OnClosePressed", &ArenaLoadingPopup::OnClosePressed);
}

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
    LoadingPopup::Show(true, false);
    SetLoadingText(widgets::Localization::Get(StateToKeysDict().at(LoadingState::Connecting)));
}

void ArenaLoadingPopup::SetState(LoadingState state) {
    if (state == LoadingState::Cancelling || state == LoadingState::WaitingReady) {
        SetCloseInput(false, false);
    }
    SetLoadingText(widgets::Localization::Get(StateToKeysDict().at(state)));
}

void ArenaLoadingPopup::OnClosePressed() {
    OnCancelPressed();
}

void ArenaLoadingPopup::Close(CloseResult result, const std::string& reason) {
    const engine::Ref<ArenaLoadingPopup> self = this;
    Ovix::Core::MainQueueDispatcher::Dispatch([self, result, reason] {
        engine::Json parameters;
        parameters.Set("player_id", PlayerId());
        if (result == CloseResult::Cancelled) {
            Analytics::Send(Analytics::EventType::PvpMatchMakingCanceled, std::move(parameters));
        } else {
            parameters.Set("reason", reason);
            Analytics::Send(Analytics::EventType::PvpMatchMakingError, std::move(parameters));
        }
        if (self) {
            self->Dismiss();
        }
    });
}

}  // namespace quorrel::Menu
