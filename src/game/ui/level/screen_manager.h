#pragma once

#include <deque>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace quorrel::Menu {
class WindowManager;
}

namespace quorrel::GameScreen {

/// Makes its object a screen of a level. What the screen does lies in the object's other components. An override of a
/// step calls the one here.
class Screen : public engine::Component {
public:
    static void Describe(engine::Type<Screen>& type);

    engine::Callbacks onEnable;
    engine::Callbacks onDisable;

protected:
    void OnEnable() override { onEnable(); }
    void OnDisable() override { onDisable(); }
};

/// Keeps one of a level's screens active, and shows the level's popups one at a time, in the order asked for. Screens
/// are its direct children and popups those of the popups' manager, as of its creation. Both are known by the class of
/// a component; a class that none has gives nothing.
class ScreenManager : public engine::Component {
public:
    static void Describe(engine::Type<ScreenManager>& type);

    /// Only a screen with exactly that class matches. All others are deactivated.
    template <class T>
    void ShowScreen() {
        ShowMatching([](const engine::SceneObject& object) {
            const T* found = object.Get<T>();
            return found && typeid(*found) == typeid(T);
        });
    }

    /// The screen on this object, one of the children; all others are deactivated.
    void ShowScreen(const engine::SceneObject& screen);

    /// Shows it, or queues it behind the one that shows.
    template <class T>
    void ShowPopup() {
        for (auto object = _popupList.rbegin(); object != _popupList.rend(); ++object) {
            if (const engine::Ref<T> popup = *object ? (*object)->template Get<T>() : nullptr) {
                ShowOrQueue(*popup);
                return;
            }
        }
    }

    /// Each popup that was shown through `ShowPopup` must call this when it has closed, or the queue stands still.
    void OnClosePopup();

    template <class T>
    engine::Ref<T> GetScreen() const {
        return FirstOf<T>(_screenList);
    }
    /// Only a screen with exactly that class matches.
    template <class T>
    engine::Ref<T> GetExactScreen() const {
        for (const engine::Ref<engine::SceneObject>& object : _screenList) {
            if (const engine::Ref<T> found = object ? object->Get<T>() : nullptr;
                found && typeid(*found) == typeid(T)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    engine::Ref<T> GetPopup() const {
        return FirstOf<T>(_popupList);
    }
    engine::Ref<Screen> GetActiveScreen() const;
    engine::Ref<Menu::WindowManager> Popups() const { return _popupsWindowManager; }
    /// Whether any popup is open, however it was shown.
    bool ShowingPopups() const;

    /// Runs the creation and then the start step of the active screens' components again.
    void ReloadAllScreens();
    void SetAnalyticsCurrentScreen() const;

private:
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;

    template <class T>
    static engine::Ref<T> FirstOf(const Objects& objects) {
        for (const engine::Ref<engine::SceneObject>& object : objects) {
            if (engine::Ref<T> found = object ? object->Get<T>() : nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    void OnCreate() override;
    void ShowMatching(const std::function<bool(const engine::SceneObject&)>& matches);
    void ShowOrQueue(engine::Component& popup);

    engine::Ref<Menu::WindowManager> _popupsWindowManager;

    Objects _screenList;
    Objects _popupList;
    engine::Ref<Screen> _currentScreen;
    engine::Ref<engine::SceneObject> _showingPopup;
    std::deque<engine::Ref<engine::SceneObject>> _popupToShow;
};

}  // namespace quorrel::GameScreen
