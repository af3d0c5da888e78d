/*
 * Switches a level's screens and runs its popup queue. Creation collects both lists once;
 * switching then walks the screen list, sets each object's active state and reports the current
 * screen. A popup request either shows at once or waits in the queue, and a close notice brings up
 * the next one. The object held as showing decides between the two, so requests keep queueing
 * until the close notice clears it.
 */
#include "game/ui/level/screen_manager.h"

#include "engine/scene/type.h"
#include "game/ui/windows/window_manager.h"
#include "widgets/tween/tweener.h"

namespace quorrel::GameScreen {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<Screen, ScreenManager> registered;

void Screen::Describe(engine::Type<Screen>& type) {
    type.Field("onEnable", &Screen::onEnable);
    type.Field("onDisable", &Screen::onDisable);
}

void ScreenManager::Describe(engine::Type<ScreenManager>& type) {
    type.Field("popupsWindowManager", &ScreenManager::_popupsWindowManager).Required();
    type.Method("OnClosePopup", &ScreenManager::OnClosePopup);
}

void ScreenManager::OnCreate() {
    _screenList = Owner().Children();
    // Children without a Screen component are dropped, so switching screens never turns them on or
    // off.
    std::erase_if(_screenList, [](const SceneObject* child) { return !child->Get<Screen>(); });
    _popupList = _popupsWindowManager->Owner().Children();
}

void ScreenManager::ShowMatching(const std::function<bool(const SceneObject&)>& matches) {
    for (SceneObject* object : _screenList) {
        const bool wanted = matches(*object);
        object->SetActive(wanted);
        if (wanted) {
            // Changes only on a match: a call that matches nothing deactivates every screen but
            // leaves the former value here.
            _currentScreen = object->Get<Screen>();
        }
    }
    SetAnalyticsCurrentScreen();
}

void ScreenManager::ShowScreen(const SceneObject& screen) {
    // Compares by address, so only that very object matches, not another with the same components.
    ShowMatching([&screen](const SceneObject& object) { return &object == &screen; });
}

void ScreenManager::ShowOrQueue(engine::Component& popup) {
    if (_showingPopup) {
        _popupToShow.emplace_back(&popup.Owner());
        return;
    }
    _showingPopup = &popup.Owner();
    // A popup window has its own way to open; any other component is shown just by activating its
    // object.
    if (auto* window = dynamic_cast<Menu::PopupWindow*>(&popup)) {
        window->Show();
    } else {
        popup.Owner().SetActive(true);
    }
}

void ScreenManager::OnClosePopup() {
    _showingPopup = nullptr;
    if (_popupToShow.empty()) {
        return;
    }
    const Ref<SceneObject> next = _popupToShow.front();
    _popupToShow.pop_front();
    if (!next) {
        return;
    }
    _showingPopup = next;
    next->SetActive(true);
    // One that has been dismissed before has faded away, and would block touches unseen.
    if (const Menu::Window* window = next->Get<Menu::Window>()) {
        for (widgets::Tweener* tweener : window->Tweeners()) {
            tweener->PlayForward();
        }
    }
}

Ref<Screen> ScreenManager::GetActiveScreen() const {
    for (const SceneObject* object : _screenList) {
        if (object->IsActive()) {
            return object->Get<Screen>();
        }
    }
    return nullptr;
}

bool ScreenManager::ShowingPopups() const {
    return _popupsWindowManager->ActivePopupCount() > 0;
}

void ScreenManager::ReloadAllScreens() {
    for (SceneObject* object : _screenList) {
        if (object->IsActive()) {
            object->SendMessage("Create");
            object->SendMessage("Start");
        }
    }
}

void ScreenManager::SetAnalyticsCurrentScreen() const {
    Menu::ReportPurchaseSource(_currentScreen, _popupsWindowManager);
}

}  // namespace quorrel::GameScreen
