/*
 * Reports which part of the game is running, takes the player to the menus and watches for two
 * multi-finger gestures. A request for the menus goes from the static GotoMenus through
 * GotoMenusInternal to the LoadMenus routine, which sets the state, loads the scene and configures
 * it in the load's callback. CheckOpenCheats runs beside this, frame by frame, and switches the
 * cheat menu or the whole interface.
 */
#include "engine/input/input.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/persistence/profile/profile.h"
#include "game/qa/cheats.h"
#include "game/world/quality/quality.h"
#include "widgets/root.h"

namespace quorrel {
namespace {

constexpr size_t FingersForCheats = 4;
constexpr size_t FingersToHideInterface = 5;

}  // namespace

AppState App::State() {
    return Instance()->_appState;
}

AppState App::GetAppStateForScene(std::string_view sceneName) const {
    if (sceneName == _menusSceneName || sceneName == "MenusUI_Clans") {
        return AppState::Menus;
    }
    // A name that matches neither the menus nor the main scene counts as a level, an empty or
    // unknown one included.
    return sceneName == _mainSceneName ? AppState::Main : AppState::Level;
}

GameMode App::CurrentGameMode() {
    return PerRun<ClassWide>().gameMode;
}

void App::SetCurrentGameMode(GameMode mode) {
    PerRun<ClassWide>().gameMode = mode;
}

void App::GotoMenus(MenusScreen screen, engine::Argument parameter) {
    // A request made during a scene change is dropped, not queued.
    if (Instance()->ChangingScene()) {
        return;
    }
    if (screen == MenusScreen::Arsenal && MenusNavigationInfo().HasScreenToShowFromGame) {
        // The flag is cleared as it is used, so a later visit to the arsenal keeps the level
        // selected by then.
        MenusNavigationInfo().HasScreenToShowFromGame = false;
        User::RegionList& regions = User()->Regions();
        regions.SetSelectedLevel(regions.Selected()->GetRegionDefaultLevel());
    }
    Instance()->GotoMenusInternal(true, screen, std::move(parameter));
}

engine::RoutineHandle App::GotoMenusInternal(bool fadeOut, MenusScreen screen, engine::Argument parameter) {
    return Start(LoadMenus(fadeOut, screen, std::move(parameter)));
}

// The parameter is taken by value because the routine outlives the call that starts it; the
// callback holds its own copy.
engine::Routine App::LoadMenus(bool fadeOut, MenusScreen screen, engine::Argument parameter) {
    // Set before the load, so State() already answers Menus while the scene is still coming in.
    _appState = AppState::Menus;
    Quality()->UseMenusFrameRate();
    co_await LoadSceneAsync({.sceneName = _menusSceneName,
                             .loaded = [this, screen, parameter] { ConfigureMenusDependencies(screen, parameter); },
                             .unloadCurrentFirst = Quality()->UnloadAssetsFirstOnLoading(),
                             .fadeOut = fadeOut});
    MenusLoaded();
}

void App::HideAllUI() {
    // The list lasts between calls, so panels destroyed since the last one are dropped before the
    // loop below dereferences them.
    std::erase(_panels, nullptr);
    for (const widgets::Root* root : engine::Scenes::FindAll<widgets::Root>()) {
        for (const auto& panel : root->Owner().GetAllInChildren<widgets::Panel>(engine::Inactive::Include)) {
            if (std::ranges::count(_panels, panel) == 0) {
                _panels.push_back(panel);
            }
        }
    }
    _uiHidden = !_uiHidden;
    for (const engine::Ref<widgets::Panel>& panel : _panels) {
        panel->SetEnabled(!_uiHidden);
    }
}

engine::Routine App::CheckOpenCheats() {
    size_t maxTouchCount = 0;
    while (true) {
        co_await engine::NextFrame();
        if (const size_t touches = engine::Input::Touches().size(); touches > 0) {
            maxTouchCount = std::max(maxTouchCount, touches);
            continue;
        }
        // The gesture is judged once all fingers are lifted, by the most seen at once: counts of
        // 1, 3, 5, 2, 0 give 5 and switch the interface, though a frame with 4 may have passed on
        // the way. The exchange resets the peak for the next gesture, and idle frames yield 0,
        // which matches neither.
        const size_t fingers = std::exchange(maxTouchCount, 0);
        if (fingers == FingersForCheats) {
            Cheats::IsOpened() ? Cheats::CloseMenu() : Cheats::OpenMenu();
        } else if (fingers == FingersToHideInterface) {
            HideAllUI();
        }
    }
}

}  // namespace quorrel
