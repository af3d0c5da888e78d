#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// Remembers, across a mission, the screen of the menus from which it was started. The scene is loaded afresh in
/// between, so the screen is known by its object's name and the classes of its windows.
class AppMenusNavigationInfo {
public:
    struct CachedScreeninfo {
        std::string name;
        std::vector<std::type_index> windowTypes;
    };

    bool HasScreenToShowFromGame = false;
    CachedScreeninfo NextScreenToShowInfo;

    template <class Screen>
    void SetNextScreenToShow(const Screen& screen) {
        NextScreenToShowInfo = {screen.Name(), WindowTypesOf(screen)};
    }

    /// Whether its windows are of the recorded classes, in the recorded order.
    template <class Screen>
    bool IsScreenObjectToOpen(const Screen& screen) const {
        return WindowTypesOf(screen) == NextScreenToShowInfo.windowTypes;
    }

    /// The first screen of the recorded name at or below `parent`, active or not.
    template <class Screen>
    engine::Ref<Screen> SearchScreenToShow(const engine::SceneObject& parent) const {
        for (const engine::Ref<Screen>& screen : parent.GetAllInChildren<Screen>(engine::Inactive::Include)) {
            if (screen->Name() == NextScreenToShowInfo.name) {
                return screen;
            }
        }
        return nullptr;
    }

private:
    template <class Screen>
    static std::vector<std::type_index> WindowTypesOf(const Screen& screen) {
        std::vector<std::type_index> types;
        for (const auto& window : screen.Windows()) {
            const auto& target = *window;
            types.emplace_back(typeid(target));
        }
        return types;
    }
};

}  // namespace quorrel
