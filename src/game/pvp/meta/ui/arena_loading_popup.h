#pragma once

#include <map>
#include <string>

#include "engine/base/event.h"
#include "game/ui/dialogs/loading_popup.h"

namespace quorrel::Menu {

/// The waiting popup of a match search. It says where the search stands; while it connects or searches the player may
/// cancel it, but not with the back key, and not afterwards.
class ArenaLoadingPopup : public LoadingPopup {
public:
    enum class LoadingState : int32_t { Connecting = 0, WaitingForMatch = 1, Cancelling = 2, WaitingReady = 3 };
    enum class CloseResult : int32_t { Cancelled = 0, Timeout = 1, Error = 2 };

    static void Describe(engine::Type<ArenaLoadingPopup>& type);

    engine::Event<> OnCancelPressed;

    const std::map<LoadingState, std::string>& StateToKeysDict();
    void ShowLoading();
    void SetState(LoadingState state);
    /// From any thread: the work is queued for the main thread.
    void Close(CloseResult result, const std::string& reason);
    /// The close button's.
    void OnClosePressed();

private:
    std::map<LoadingState, std::string> _stateToKeysDict;
};

}  // namespace quorrel::Menu
