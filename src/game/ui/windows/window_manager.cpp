/*
 * Changes one set of windows for another and keeps popups in order of depth. A change lists the
 * windows to dismiss and those to show, disables the interface cameras if input is to be blocked,
 * and moves on as the windows' events report that they have settled. Most of the steps meet in
 * `CheckDismissedDone`, which brings in the new windows once the old have left. Popups are tracked
 * apart from this, through their own events. A new change drops the lists and hooks of the one
 * before it.
 */
#include "game/ui/windows/window_manager.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/type.h"
#include "game/core/per_run.h"
#include "game/services/analytics/descriptors.h"
#include "game/ui/windows/screen.h"
#include "widgets/interface_camera.h"
#include "widgets/panel.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

constexpr int DepthsPerPopup = 2;
constexpr std::string_view UnreportedPopup = "Menu.BuyConfirmation";

/// Shared by all managers, so touches come back when the first of two overlapping changes ends.
struct Blocking {
    std::vector<Ref<widgets::InterfaceCamera>> disabledCameras;
};

// A null entry counts as settled, so that a missing window cannot hold up a change.
bool IsSettled(const Ref<Window>& window) {
    return !window || !window->IsTransitioning();
}

const engine::Registered<WindowManager> registered;

}  // namespace

void WindowManager::Describe(engine::Type<WindowManager>& type) {
    type.Field("blockInputInTransitions", &WindowManager::_blockInputInTransitions);
    type.Field("extraWindows", &WindowManager::_extraWindows);
    type.Field("startPopupDepth", &WindowManager::_startPopupDepth);
    type.Method("ShowScreenWindows", &WindowManager::ShowScreenWindows);
    type.Method("HideAllWindows", &WindowManager::HideAllWindows);
    type.Method("InstantHideAllWindows", &WindowManager::InstantHideAllWindows);
}

void WindowManager::OnEnable() {
    for (PopupWindow* popup : PopupWindows()) {
        // Inactive popups are hooked too, since a popup announces itself before its object is
        // activated.
        SubscribePopup(*popup);
    }
}

void WindowManager::OnDisable() {
    // Cameras that outlive the scene would otherwise stay deaf.
    if (!_windowsToShow.empty() || !_windowsToDismiss.empty()) {
        RestoreUICameras();
    }
    // Comes after the test above, because it empties both lists which that test reads.
    ForgetChange();
    for (PopupWindow* popup : PopupWindows()) {
        popup->WillShow.RemoveAll(this);
    }
    _popupDepthPriority.clear();
}

WindowManager::Windows WindowManager::ActiveWindows() const {
    Windows windows;
    for (const engine::SceneObject* child : Owner().Children()) {
        windows.push_back(child->Get<Window>());
    }
    windows.insert(windows.end(), _extraWindows.begin(), _extraWindows.end());
    std::erase_if(windows, [](const Window* window) { return !window || !window->Owner().IsActive(); });
    return windows;
}

WindowManager::Popups WindowManager::PopupWindows() const {
    Popups popups;
    for (const engine::SceneObject* child : Owner().Children()) {
        if (Ref<PopupWindow> popup = child->Get<PopupWindow>()) {
            popups.push_back(std::move(popup));
        }
    }
    return popups;
}

WindowManager::Popups WindowManager::ActivePopupWindows() const {
    Popups popups = PopupWindows();
    std::erase_if(popups, [](const PopupWindow* popup) { return !popup->Owner().IsActive(); });
    return popups;
}

void WindowManager::ShowScreenWindows(const Screen& screen) {
    screen.OnWillShow();
    screen.EnableOnShow(true);
    screen.DisableOnShow(false);
    ShowWindows(screen.Windows());
}

// Windows in both sets stay. With a map and a toolbar active, and a toolbar and a shop asked for,
// only the map is dismissed; the shop waits for it to leave unless it is marked to show
// immediately.
void WindowManager::ShowWindows(Windows windows) {
    ForgetChange();
    _windowsToShow = std::move(windows);
    _windowsToDismiss = ActiveWindows();
    std::erase_if(_windowsToDismiss, [this](const Ref<Window>& window) {
        return std::ranges::find(_windowsToShow, window) != _windowsToShow.end();
    });
    SaveUICameras();
    // Goes through a copy, as dismissing raises events whose listeners may change the list.
    for (const Ref<Window>& window : Windows(_windowsToDismiss)) {
        window->Dismiss(false);
        if (window->IsTransitioning()) {
            // Somebody else may turn the window round; the change must end all the same.
            window->Dismissed.Add(this, &WindowManager::HandleDismissed);
            window->Shown.Add(this, &WindowManager::HandleDismissed);
        }
    }
    // Windows that went inactive at once were not hooked above and will not report back, so they
    // are taken off here.
    std::erase_if(_windowsToDismiss, IsSettled);
    CheckDismissedDone();
    ++_windowChangeCount;
}

void WindowManager::InstantHideAllWindows() {
    ForgetChange();
    SaveUICameras();
    for (Window* window : ActiveWindows()) {
        window->Dismiss(true);
    }
    // Nothing is waiting to show or to leave, so this gives touches back at once.
    CheckDismissedDone();
    ++_windowChangeCount;
}

// Removes the one handler and not all of this manager's: a popup's `Dismissed` also carries
// `HandlePopupDismissed`, which has to outlast the change.
void WindowManager::Unhook(Window* window, void (WindowManager::*handler)(Window&)) {
    if (window) {
        window->Shown.Remove(this, handler);
        window->Dismissed.Remove(this, handler);
    }
}

void WindowManager::ForgetChange() {
    for (Window* window : std::exchange(_windowsToShow, {})) {
        Unhook(window, &WindowManager::HandleShown);
    }
    for (Window* window : std::exchange(_windowsToDismiss, {})) {
        Unhook(window, &WindowManager::HandleDismissed);
    }
}

// Runs at the start of a change and again whenever a leaving window is done. Windows that do not
// wait are shown on the first run; the rest are held until the last old window is off the list.
void WindowManager::CheckDismissedDone() {
    for (const Ref<Window>& window : Windows(_windowsToShow)) {
        if (window && window->ShowImmediately()) {
            // Hooked, so that a set that has all come in gives touches back while the old windows still leave.
            CallWindowShowWithTransitioning(*window);
            std::erase(_windowsToShow, window);
        }
    }
    if (!_windowsToDismiss.empty()) {
        return;
    }
    for (const Ref<Window>& window : Windows(_windowsToShow)) {
        if (window) {
            CallWindowShowWithTransitioning(*window);
        }
    }
    // A window without running tweeners sends no `Shown`, so it is taken off here. If that empties
    // the list, no handler will follow and touches must be given back now.
    std::erase_if(_windowsToShow, IsSettled);
    if (_windowsToShow.empty() && _windowsToDismiss.empty()) {
        RestoreUICameras();
    }
}

void WindowManager::CallWindowShowWithTransitioning(Window& window) {
    window.Show();
    // Tested after `Show`, which starts the tweeners. `Dismissed` is hooked as well, so that a
    // window switched off halfway still counts as done.
    if (window.IsTransitioning()) {
        window.Shown.Add(this, &WindowManager::HandleShown);
        window.Dismissed.Add(this, &WindowManager::HandleShown);
    }
}

void WindowManager::HandleShown(Window& window) {
    Unhook(&window, &WindowManager::HandleShown);
    std::erase(_windowsToShow, &window);
    if (_windowsToShow.empty()) {
        RestoreUICameras();
    }
}

void WindowManager::HandleDismissed(Window& window) {
    Unhook(&window, &WindowManager::HandleDismissed);
    // `Dismissed` comes twice after a transition. Only the call that takes the window off the list
    // moves the change on.
    if (std::erase(_windowsToDismiss, &window) > 0) {
        CheckDismissedDone();
    }
}

void WindowManager::SaveUICameras() const {
    if (!_blockInputInTransitions) {
        return;
    }
    for (const Ref<widgets::InterfaceCamera>& camera : widgets::InterfaceCamera::All()) {
        // Only cameras that are enabled now are noted, so one disabled for another reason stays so
        // afterwards. A second change that overlaps the first finds those already disabled and
        // does not note them twice.
        if (camera->Enabled()) {
            camera->SetEnabled(false);
            PerRun<Blocking>().disabledCameras.push_back(camera);
        }
    }
}

void WindowManager::RestoreUICameras() const {
    if (!_blockInputInTransitions) {
        return;
    }
    // The list is emptied as it is read, so a further call does nothing until cameras are disabled
    // again.
    for (widgets::InterfaceCamera* camera : std::exchange(PerRun<Blocking>().disabledCameras, {})) {
        if (camera) {
            camera->SetEnabled(true);
        }
    }
}

void WindowManager::SubscribePopup(PopupWindow& popup) {
    // Removing before adding keeps a single hook when the manager is enabled again.
    popup.WillShow.Remove(this, &WindowManager::HandleWillShowPopup);
    popup.WillShow.Add(this, &WindowManager::HandleWillShowPopup);
    popup.Dismissed.Remove(this, &WindowManager::HandlePopupDismissed);
    popup.Dismissed.Add(this, &WindowManager::HandlePopupDismissed);
}

void WindowManager::DropInactivePopups() {
    std::erase_if(_popupDepthPriority, [](const PopupWindow* popup) { return !popup || !popup->Owner().IsActive(); });
}

void WindowManager::HandleWillShowPopup(Window& window) {
    auto& popup = static_cast<PopupWindow&>(window);
    // Must come before the popup is added: its object may not be active yet, and it would be
    // dropped itself.
    DropInactivePopups();
    // A popup shown again while it is leaving moves to the top and is not listed twice.
    std::erase(_popupDepthPriority, &popup);
    _popupDepthPriority.emplace_back(&popup);
    // Depths are dealt afresh from the start value, oldest popup first. With a start of 100, three
    // popups get 100, 102 and 104. One without a panel still uses up its step.
    int depth = _startPopupDepth;
    for (const PopupWindow* each : _popupDepthPriority) {
        if (widgets::Panel* panel = each->Get<widgets::Panel>()) {
            panel->SetDepth(depth);
        }
        depth += DepthsPerPopup;
    }
    OnPopupShow(popup);
}

void WindowManager::HandlePopupDismissed(Window& window) {
    DropInactivePopups();
    OnPopupDismiss(static_cast<PopupWindow&>(window));
}

Ref<PopupWindow> WindowManager::TopPopup(const std::function<bool(PopupWindow&)>& filter) const {
    // The list has the latest shown last, so it is searched from the back.
    for (const Ref<PopupWindow>& popup : std::views::reverse(_popupDepthPriority)) {
        if (popup && filter(*popup)) {
            return popup;
        }
    }
    return nullptr;
}

Ref<PopupWindow> WindowManager::GetTopPopup() const {
    // Passes over a popup whose object has the component named above, and gives the next one below
    // it.
    return TopPopup([](const PopupWindow& popup) { return !popup.Owner().Get(UnreportedPopup); });
}

// The condition is first tested a frame after the call, so a change begun later in the same frame
// is not missed.
engine::Routine WindowManager::WaitUntil(std::function<bool()> condition) {
    co_await engine::NextFrame();
    co_await engine::Until(std::move(condition));
}

engine::RoutineHandle WindowManager::WaitTransitions() {
    return Start(WaitUntil([this] { return _windowsToShow.empty() && _windowsToDismiss.empty(); }));
}

engine::RoutineHandle WindowManager::WaitWindowShow(Ref<Window> window) {
    return Start(WaitUntil([this, window] {
        // Being off the list is not enough, since a window that was never asked for is not on it
        // either.
        return window->Owner().IsActive() && std::ranges::find(_windowsToShow, window) == _windowsToShow.end();
    }));
}

engine::RoutineHandle WindowManager::WaitWindowChange() {
    // The count is taken at the call, so a change made before the first test is noticed.
    return Start(WaitUntil([this, count = _windowChangeCount] { return _windowChangeCount != count; }));
}

// A screen "Shop" under a popup "Sale" gives "Shop_Sale"; with neither, the source is
// "null_screen".
void ReportPurchaseSource(const engine::Component* screen, const WindowManager* popups) {
    std::string source = screen ? screen->Name() : "null_screen";
    if (const PopupWindow* top = popups ? popups->GetTopPopup() : nullptr) {
        source += "_" + top->Name();
    }
    Analytics::SetPurchaseSource(std::move(source));
}

}  // namespace quorrel::Menu
