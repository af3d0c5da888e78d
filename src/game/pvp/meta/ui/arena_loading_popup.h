#pragma once

#include <map>
#include <string>

#include "engine/base/event.h"
#include "game/pvp/match/main_thread_guard.h"
#include "game/ui/dialogs/loading_popup.h"

namespace quorrel::Menu {

/// The waiting popup of an arena search: it says how far the search has got, offers a cancel while the search may
/// still be left, and says how it ended when it closes. The back key never closes it.
class ArenaLoadingPopup : public LoadingPopup {
public:
    enum class LoadingState : int32_t { Connecting = 0, WaitingForMatch = 1, Cancelling = 2, WaitingReady = 3 };
    enum class CloseResult : int32_t { Cancelled = 0, Timeout = 1, Error = 2 };

    static void Describe(engine::Type<ArenaLoadingPopup>& type);

    engine::Event<> OnCancelPressed;

    const std::map<LoadingState, std::string>& StateToKeysDict();
    /// In the state `Connecting`, with its cancel.
    void ShowLoading();
    /// From `Cancelling` on, nothing on it closes it.
    void SetState(LoadingState state);
    /// From any thread: on the main thread it logs how the search ended and dismisses the popup.
    void Close(CloseResult result, const std::string& reason);
    /// The close button's.
    void OnClosePressed();
    LoadingState State() const { return _state; }

private:
    std::map<LoadingState, std::string> _stateToKeysDict;
    LoadingState _state = LoadingState::Connecting;
    MainThreadGuard _guard;
};

}  // namespace quorrel::Menu
