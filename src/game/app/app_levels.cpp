/*
 * Takes a chosen level to a loaded scene, and keeps track of which level is selected and which is
 * current. PlayLevel starts the LoadLevel routine, which marks the level, waits for its assets to
 * be requested, spends the energy and loads the scene, while _levelLoading keeps a second run out.
 * The selection also decides the mission's weapon, so it has to be made before the assets are
 * requested. Other methods here apply the remote configuration to the levels, skip the tutorial
 * and follow the selection made in the regions.
 */
#include <algorithm>

#include "game/app/app_config.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/services/analytics/level_events.h"
#include "game/store/pricing/pricing_test.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"
#include "game/world/city_layout.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

using engine::Ref;

/// Real seconds for the player to see the energy go, before the fade.
constexpr float SpentEnergyDelaySeconds = 2;
// An index, and included in the loop that uses it: the levels 0 to 4 are won, which makes five.
constexpr int LastSkippedTutorialLevel = 4;

/// Asks again at every frame, since a request made before the manifest is there does nothing.
engine::Routine RequestUntilReady(std::function<bool()> request) {
    // The request is made before the first wait, so one that succeeds at once costs no frame.
    while (!request()) {
        co_await engine::NextFrame();
    }
}

// Waits for the weapon first, then for the content of one kind of level. The first matching branch
// wins, and a level that matches none waits for the weapon alone. MissionWeapon reads the selected
// level, so the caller must have selected this one already.
engine::Routine CacheAndLoadMissionAssets(Ref<LevelData> level) {
    if (const Ref<WeaponData> weapon = App::MissionWeapon()) {
        co_await RequestUntilReady([weapon] { return weapon->Request(); });
    }
    if (level->BelongsToRegion()) {
        co_await RequestUntilReady([level] { return level->Region()->Request(); });
        co_await RequestUntilReady([level] { return App::Bundles()->Request(level->GetBundles()); });
    } else if (const engine::Ref<TournamentManager> tournament = App::TournamentManager();
               tournament && level->IsTournament()) {
        co_await RequestUntilReady([tournament] { return tournament->Request(); });
    } else if (const engine::Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
               events && level->IsTimeEvent()) {
        co_await RequestUntilReady([events] { return events->GetDownloader().Request(); });
    } else if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
               pvp && (level->IsPvp() || level->IsArena())) {
        co_await RequestUntilReady([pvp] { return pvp->Request(); });
    }
}

// Takes the cost from one counter only: the tournament's, the arena's or the campaign's. With a
// campaign energy of 3 and a cost of 1, an ordinary level leaves 2, while a tournament level
// leaves the 3 alone and lowers the tournament's energy. If the tournament or arena manager is
// missing, the campaign pays.
void SpendEnergy(const LevelData& level) {
    User::Profile& user = *App::User();
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    if (tournament && level.IsTournament()) {
        tournament->SetEnergy(tournament->Energy() - level.EnergyCost());
    } else if (pvp && dynamic_cast<const PvpLevelData*>(&level) != nullptr) {
        // An arena match runs on the arena's own energy, which is what an interrupted match gives back.
        pvp->SetEnergy(pvp->Energy() - level.EnergyCost());
    } else {
        user.SetEnergy(user.Energy() - level.EnergyCost());
    }
    // Whichever energy the level took, a start with the campaign's run out is counted.
    if (user.Energy() == 0) {
        Analytics::OutOfEnergy();
    }
}

}  // namespace

void App::PlayLevel(Ref<LevelData> level) {
    // A call during a scene change is dropped silently. PlayLevelInternal makes no such check, and
    // throws if there is no level.
    if (!Instance()->ChangingScene()) {
        Instance()->PlayLevelInternal(std::move(level), true);
    }
}

engine::RoutineHandle App::PlayLevelInternal(Ref<LevelData> level, bool fadeOut) {
    if (!level) {
        throw engine::Error("There is no level to play");
    }
    return Start(LoadLevel(std::move(level), fadeOut));
}

engine::Routine App::LoadLevel(Ref<LevelData> level, bool fadeOut) {
    // Tests and sets the flag in one step. The first run sees false and goes on; a run started
    // before the flag is cleared below sees true and ends without touching any state.
    if (std::exchange(_levelLoading, true)) {
        co_return;
    }
    _appState = AppState::Level;
    ResetNewUserOnlyTests();
    PricingTest().ProcessGroup();
    SetCurrentLevel(level);
    // Comes before the assets are requested, because MissionWeapon goes by the selected level. In
    // the other order the weapon of the previous selection could be requested.
    SetSelectedLevel(level);
    co_await CacheAndLoadMissionAssets(level);

    level->Start();
    if (level->BelongsToRegion()) {
        User()->Regions().SetSelectedLevel(level);
    }
    // While the tutorial blocks the menus a level is free: no energy is taken, no start sound is
    // played, and the fade below waits 0 seconds instead of 2.
    const bool costsEnergy = !User()->TutorialBlockMenuAccess();
    if (costsEnergy) {
        SpendEnergy(*level);
        _startMissionAudio.Play();
    }
    Analytics::PlayLevel(*level);
    // The roads, the railway and the streets all read the city's layout, in scenes that load frames apart.
    const CityLayout::Sharing sharedLayout = CityLayout::Share();
    // sharedLayout stays in scope across this wait, so the layout is still shared while the scenes
    // load.
    co_await LoadSceneAsync({.sceneName = level->SceneryDetached() ? level->SceneName() : level->ScenerySceneName(),
                             .unloadCurrentFirst = Quality()->UnloadAssetsFirstOnLoading(),
                             .fadeOut = fadeOut,
                             .fadeOutDelay = costsEnergy ? SpentEnergyDelaySeconds : 0});
    _isTouchControlsDetermined = true;
    // Cleared before LevelLoaded, so that a listener that starts another level is not turned away.
    _levelLoading = false;
    LevelLoaded(level->Name(), level->Number());
}

Ref<LevelData> App::SelectedLevel() {
    const Ref<App> root = Instance();
    // A level selected explicitly wins over the one the regions remember. Before there is a
    // profile to ask, the result may be null.
    if (root->_selectedLevel || !root->_userProfile) {
        return root->_selectedLevel;
    }
    return root->_userProfile->Regions().SelectedLevel();
}

bool App::ShowVideoBonusOnMenu() {
    constexpr int StoryLevelIndex = 8;
    const Ref<RegionData> first = User()->Regions()[0];
    return first &&
           (first->NormalLevels().IsLevelComplete(StoryLevelIndex) || first->SpecialLevels().IsLevelComplete(0));
}

void App::SetSelectedLevel(Ref<LevelData> level) {
    Instance()->_selectedLevel = std::move(level);
    OnSelectedLevelChanged();
}

Ref<LevelData> App::CurrentLevel() {
    return Instance()->_currentLevel;
}

void App::SetCurrentLevel(Ref<LevelData> level) {
    const Ref<LevelData> previous = std::exchange(Instance()->_currentLevel, level);
    // Setting the same level again skips this step, so the level is not marked as no longer
    // current in between. A null level only clears the previous one.
    if (previous && previous != level) {
        previous->SetIsCurrent(false);
    }
    if (level) {
        level->SetIsCurrent(true);
    }
}

Ref<WeaponData> App::MissionWeapon() {
    Ref<WeaponData> selected = User()->SelectedWeapon();
    if (!SelectedLevel()) {
        return selected;
    }
    // A daily mission is played with the rifle that it chose.
    if (SelectedLevel()->IsDaily() && DailyMission() && DailyMission()->CurrentDailyWeapon()) {
        return DailyMission()->CurrentDailyWeapon();
    }
    const LevelData::MissionInfo& mission = SelectedLevel()->CurrentMissionInfo();
    const Ref<WeaponData> forced = mission.WeaponOverride();
    // The mission's weapon replaces the player's if the mission insists on it or if the player has
    // none selected; otherwise the player's own choice stands.
    return forced && (mission.OverrideAlways() || !selected) ? forced : selected;
}

bool App::IsLevelBanned(const LevelData& level) {
    return std::ranges::any_of(GetConfig().BannedLevels, [&](const LevelBan& ban) {
        // For a level counted by repetition, a ban with the number 3 holds at 3 wins, but not at 2
        // or 4. For other levels the number is ignored and the id alone decides.
        return ban.Id == level.UniqueId() &&
               (!level.IsCountedByRepetition() || ban.RepetitionNumber == level.NumberOfWins());
    });
}

void App::SkipTutorial() {
    RegionData& first = *User()->Regions()[0];
    for (int number = 0; number <= LastSkippedTutorialLevel; ++number) {
        first.NormalLevels()[number]->Win();
    }
    User()->FirstWeapon()->SetAmount(User()->FirstWeapon()->Amount() + 1);
    first.SetSelectedLevelType(LevelData::Type::Normal);
    GotoMenus();
}

void App::FollowRegions() {
    User::RegionList& regions = User()->Regions();
    regions.Top()->RequestPictures();
    if (!regions.Top()->IsCached()) {
        regions.Top()->Cache();
    }
    // Forwards the regions' choice to the root's selection, which SelectedLevel prefers. The
    // captured reference is to the list that raises the event, not to a local object, so it
    // outlasts this method.
    regions.RegionSelectedLevelChanged.Add(this, [&regions](auto&...) { SetSelectedLevel(regions.SelectedLevel()); });
}

void App::UpdateLevelsConfig() {
    const bool riflesOnly = GetLevelsConfig().SpecialLevelsRequireVantor;
    for (const Ref<LevelData>& level : User()->Regions().AllLevels()) {
        if (const Ref<SpecialLevelData> special = level.As<SpecialLevelData>()) {
            // Written for both values, so switching the option off in the configuration lifts the
            // requirement again.
            special->SetMustUseVantor(riflesOnly);
        }
    }
}

}  // namespace quorrel
