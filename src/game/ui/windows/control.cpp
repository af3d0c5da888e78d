/*
 * Navigates between the screens of a menu and keeps the way back. Show changes _currentScreen and
 * _screenStack, then ShowCurrent opens the windows and raises ScreenChanged, which also feeds
 * analytics; going back pops the stack and ends in the same ShowCurrent. A null _currentScreen
 * stands for the initial screen, and a null on the stack for a screen that going back skips. The
 * escape key goes through BackAction, which ignores it, goes back or asks the player whether to
 * exit.
 */
#include "game/ui/windows/control.h"

#include <algorithm>

#include "engine/base/enums.h"
#include "engine/base/json.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/publisher/zantho_protocol.h"
#include "game/publisher/zantho_services.h"
#include "game/store/store.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/upgrades.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

// Compares by identity. A null screen would match a null placeholder on the stack, so callers
// check for null or remove the placeholders first.
bool Holds(const Control::Screens& screens, const Screen* screen) {
    return std::ranges::find(screens, screen, &Ref<Screen>::Pointer) != screens.end();
}

void OnLogout(ZanthoDovkConstants::AccountEvent accountEvent) {
    engine::Log::Info("推出登录监听 返回 结果 accountEvent ==={}", engine::EnumName(accountEvent));
    if (accountEvent == ZanthoDovkConstants::AccountEvent::Success) {
        engine::Log::Info("成功推出");
        App::Quit(false);
    }
}

void OnExitAnswer(const std::string& answer) {
    try {
        // Any other code leaves the game running.
        if (engine::Json::Parse(answer)["code"].AsInteger() != ZanthoProtocol::SuccessCode) {
            return;
        }
    } catch (const engine::Error& error) {
        engine::Log::Warning("The exit dialog's answer cannot be read: {}", error.what());
        return;
    }
    // This stands outside the try, so an error raised while quitting is not logged as an
    // unreadable answer.
    App::Quit(true);
}

const engine::Registered<Control> registered;

}  // namespace

void Control::Describe(engine::Type<Control>& type) {
    type.Field("initialScreen", &Control::_initialScreen).Required();
    type.Field("hubScreen", &Control::_hubScreen).Required();
    type.Field("mapScreen", &Control::_mapScreen);
    type.Field("gearScreen", &Control::_gearScreen);
    type.Field("upgradesScreen", &Control::_upgradesScreen);
    type.Field("upgrades", &Control::_upgrades);
    type.Field("arsenal", &Control::_arsenal);
    type.Field("arsenalScreen", &Control::_arsenalScreen);
    type.Field("arsenalCategoriesScreen", &Control::_arsenalCategoriesScreen);
    type.Field("packsStoreScreen", &Control::_packsStoreScreen);
    type.Field("backButton", &Control::_backButton).Required();
    type.Field("quitConfirm", &Control::_quitConfirm);
    type.Field("windowManager", &Control::_windowManager).Required();
    type.Field("popupsWindowManager", &Control::_popupsWindowManager).Required();
    type.Field("ignoreOnGoBackArray", &Control::_ignoreOnGoBackArray);
    type.Method("ShowScreen", &Control::ShowScreen);
    type.Method("ShowScreenByName", &Control::ShowScreenByName);
    type.Method("GoBack", &Control::GoBack);
}

Ref<Control> Control::Find() {
    return engine::Scenes::Find<Control>();
}

void Control::OnCreate() {
    // The time scale and the lock of the top bar are not members of this object, so values set
    // earlier could otherwise carry over into this menu.
    engine::Time::SetScale(1.0f);
    TopBarUI::SetLocked(false);
    engine::Log::Info("推出登录监听");
    ZanthoDovkAccount::SetLogoutDelegate(&OnLogout);
}

void Control::OnStart() {
    // Taking the common base class lets one lambda serve the screen event and both popup events;
    // the argument is not needed, as the report reads the present state.
    const auto report = [this](const engine::Component&) { SetAnalyticsCurrentScreen(); };
    ScreenChanged.Add(this, report);
    _popupsWindowManager->OnPopupShow.Add(this, report);
    _popupsWindowManager->OnPopupDismiss.Add(this, report);
    // The listeners are added before this, so that the first screen is reported as well.
    ShowCurrent();
    Start(RunStart());
}

void Control::OnUpdate() {
    if (engine::Input::WentUp(engine::Key::Escape)) {
        BackAction();
    }
}

void Control::ShowCurrent() {
    const Ref<Screen> screen = _currentScreen ? _currentScreen : _initialScreen;
    _windowManager->ShowScreenWindows(*screen);
    ScreenChanged(*screen);
}

void Control::ShowScreen(Ref<Screen> screen) {
    Show(std::move(screen), true);
}

void Control::SwitchScreen(Ref<Screen> screen) {
    Show(std::move(screen), false);
}

// Ignores a null screen and the one that is already current. With returnToCurrent false the
// current screen is not stacked, so going back from the new one skips it.
void Control::Show(Ref<Screen> screen, bool returnToCurrent) {
    if (!screen || screen == _currentScreen) {
        return;
    }
    if (const auto stacked = std::ranges::find(_screenStack, screen); stacked != _screenStack.end()) {
        // Opening a stacked screen counts as going back to it. With A, B, C stacked and D current,
        // showing B leaves only A on the stack, and neither C nor D is kept.
        _screenStack.erase(stacked, _screenStack.end());
    } else if (returnToCurrent && _currentScreen && !Holds(_screenStack, _currentScreen)) {
        // A screen in _ignoreOnGoBackArray leaves a null in its place. From the initial screen
        // nothing is pushed, because _currentScreen is null there; an empty stack leads back to it
        // anyway.
        _screenStack.push_back(Holds(_ignoreOnGoBackArray, _currentScreen) ? nullptr : _currentScreen);
    }
    // The hub is a root: nothing before it can be reached by going back.
    if (screen == _hubScreen) {
        _screenStack.clear();
    }
    _currentScreen = screen;
    ShowCurrent();
}

void Control::ShowScreenByName(const std::string& name) {
    ShowScreen(FindScreen(name));
}

// Gives null if there is no such child or it has no Screen; ShowScreen then does nothing, so an
// unknown name is ignored silently.
Ref<Screen> Control::FindScreen(const std::string& name) const {
    const Ref<engine::SceneObject> found = Owner().FindChild("Screens/" + name);
    return found ? found->Get<Screen>() : nullptr;
}

// Pops until a real screen turns up, dropping placeholders on the way: Map, null gives Map and
// leaves the stack empty. A null result means that the stack ran out, which callers may store as
// the initial screen.
Ref<Screen> Control::GetPreviousScreen() {
    Ref<Screen> screen;
    while (!screen && !_screenStack.empty()) {
        screen = _screenStack.back();
        _screenStack.pop_back();
    }
    return screen;
}

bool Control::MayGoBack() const {
    // A copy, since a guard may replace itself.
    const Guard guard = CanGoBack();
    return !guard || guard();
}

void Control::GoBack() {
    // The sound answers the press even when the guard then refuses.
    App::MenuMusic()->PlayBackButtonClip();
    if (MayGoBack()) {
        _currentScreen = GetPreviousScreen();
        ShowCurrent();
    }
}

void Control::BackAction() {
    if (_popupsWindowManager->ActivePopupCount() > 0) {
        return;
    }
    // On the initial screen there is nowhere to go back to, so the player is asked about leaving,
    // unless a drop-down is open.
    if (!_currentScreen && !_isDropDownActive) {
        AskToExit();
    } else if (_backButton->IsActive() && !App::Store()->Processing()) {
        GoBack();
    }
}

void Control::AskToExit() {
    ZanthoDovkUtils::exit(*this, &OnExitAnswer);
}

// Leaves the given screens without asking the guard. With Hub and A stacked, B current and both A
// and B given, it ends on Hub. ShowCurrent runs even if nothing was left, so ScreenChanged is
// raised in any case.
void Control::ClosePlayerProfile(const Screens& screens) {
    while (_currentScreen && Holds(screens, _currentScreen)) {
        _currentScreen = GetPreviousScreen();
    }
    ShowCurrent();
}

void Control::GoBackToLastScreenFromEquip(bool fromTutorial) {
    const auto base = std::ranges::find_if(_screenStack, [](const Screen* screen) {
        // The stack may hold null placeholders, which have no name to compare.
        return screen && (screen->Name() == "Map" || screen->Name() == "Hub");
    });
    if (fromTutorial || base == _screenStack.end()) {
        return;
    }
    const auto steps = std::distance(_screenStack.begin(), base) + 2;
    // The guard is asked once for the whole way back, not for each step.
    if (!MayGoBack()) {
        return;
    }
    // The hub is the bottom of the stack, so stopping where the stack ends never passes it.
    for (int step = 0; step < steps; ++step) {
        if (const Ref<Screen> previous = GetPreviousScreen()) {
            _currentScreen = previous;
        }
    }
    // Shown once at the end, so the screens passed on the way neither open nor raise
    // ScreenChanged.
    ShowCurrent();
}

// Runs from the top of the stack down, with the current screen last. Placeholders are removed, and
// so is a null current screen, so the initial screen is missing while it is shown only by default.
Control::Screens Control::AllOpenScreens() const {
    Screens screens(_screenStack.rbegin(), _screenStack.rend());
    screens.push_back(_currentScreen);
    std::erase(screens, nullptr);
    return screens;
}

bool Control::IsScreenOnStack(const Screen* screen) const {
    return Holds(AllOpenScreens(), screen);
}

bool Control::IsWindowOnStack(const Window* window) const {
    // The check for null comes first, so that no window never counts as an open one.
    return window && std::ranges::any_of(AllOpenScreens(), [window](const Screen* screen) {
               return std::ranges::count(screen->Windows(), window, &Ref<Window>::Pointer) > 0;
           });
}

// Runs from ScreenChanged and the popup events; Show and GoBack set _currentScreen before raising
// the former, so the new screen is the one reported.
void Control::SetAnalyticsCurrentScreen() const {
    ReportPurchaseSource(_currentScreen ? _currentScreen : _initialScreen, _popupsWindowManager);
}

}  // namespace quorrel::Menu
