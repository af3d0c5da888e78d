#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/ui/windows/window.h"

namespace quorrel::Menu {

class Screen;

/// Shows one set at a time of the windows that are its direct children: the old ones leave, and then the new ones
/// come. It can block all touches meanwhile. Popups among its children are stacked in the order in which they were
/// shown, two panel depths apart, so that a backdrop fits between them.
class WindowManager : public engine::Component {
public:
    using Windows = std::vector<engine::Ref<Window>>;
    using Popups = std::vector<engine::Ref<PopupWindow>>;

    static void Describe(engine::Type<WindowManager>& type);

    /// Before the popup is activated.
    engine::Event<PopupWindow&> OnPopupShow;
    /// After it has been deactivated, and perhaps more than once.
    engine::Event<PopupWindow&> OnPopupDismiss;

    /// A call during a change starts over from the windows that are active then.
    void ShowWindows(Windows windows);
    void ShowScreenWindows(const Screen& screen);
    void HideAllWindows() { ShowWindows({}); }
    void InstantHideAllWindows();

    Windows ActiveWindows() const;
    Popups PopupWindows() const;
    Popups ActivePopupWindows() const;
    int ActivePopupCount() const { return static_cast<int>(ActivePopupWindows().size()); }
    int StartPopupDepth() const { return _startPopupDepth; }

    /// For a popup that becomes a child after the manager was enabled.
    void SubscribePopup(PopupWindow& popup);
    /// The highest popup that is not a mere confirmation of a purchase, or none.
    engine::Ref<PopupWindow> GetTopPopup() const;
    engine::Ref<PopupWindow> TopPopup(const std::function<bool(PopupWindow&)>& filter) const;
    /// The first at or below the manager, active or not, of exactly that class if there is one.
    template <class T>
    engine::Ref<T> GetPopup() const {
        // One of exactly that class first: asked for the plain dialog, the update dialog that derives from it will not
        // do.
        const std::vector<engine::Ref<T>> popups = Owner().GetAllInChildren<T>(engine::Inactive::Include);
        for (const engine::Ref<T>& popup : popups) {
            if (typeid(*popup) == typeid(T)) {
                return popup;
            }
        }
        return popups.empty() ? nullptr : popups.front();
    }

    /// These three last at least a frame, and end with the manager.
    engine::RoutineHandle WaitTransitions();
    engine::RoutineHandle WaitWindowShow(engine::Ref<Window> window);
    /// Until the next request for another set of windows.
    engine::RoutineHandle WaitWindowChange();

private:
    void OnEnable() override;
    void OnDisable() override;

    void Unhook(Window* window, void (WindowManager::*handler)(Window&));
    void ForgetChange();
    void CheckDismissedDone();
    void CallWindowShowWithTransitioning(Window& window);
    void HandleShown(Window& window);
    void HandleDismissed(Window& window);
    void SaveUICameras() const;
    void RestoreUICameras() const;
    void HandleWillShowPopup(Window& window);
    void HandlePopupDismissed(Window& window);
    void DropInactivePopups();
    engine::Routine WaitUntil(std::function<bool()> condition);

    bool _blockInputInTransitions = false;
    Windows _extraWindows;
    int _startPopupDepth = 10;

    Windows _windowsToDismiss;
    Windows _windowsToShow;
    int _windowChangeCount = 0;
    /// Lowest first.
    Popups _popupDepthPriority;
};

/// Tells the analytics what the player is looking at: the screen's name, and that of the top popup if there is one.
/// Either may be none.
void ReportPurchaseSource(const engine::Component* screen, const WindowManager* popups);

}  // namespace quorrel::Menu
