/*
 * Names the bundles that regions, sceneries and repeated missions need, and decides which to fetch
 * ahead and which to drop. A region's group is its scenery, the shared scenes of its main
 * repetition level, and its own pictures and scenes. Sceneries and mission scenes can serve
 * several places, so dropping a region takes only its own content outright and first tests the
 * rest against what is still in use. Prefetching goes the other way, one region per call, until
 * none is missing.
 */
#include <algorithm>
#include <set>

#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {
namespace {

using engine::Ref;

std::vector<Ref<RegionData>> KeptRegions() {
    std::vector<Ref<RegionData>> kept;
    std::ranges::copy_if(App::User()->Regions(), std::back_inserter(kept), &RegionData::ShouldKeepCached);
    return kept;
}

/// The scenes of repeatable and daily missions that a kept region needs.
std::set<std::string> KeptSharedScenes() {
    std::set<std::string> scenes;
    for (const Ref<RegionData>& region : KeptRegions()) {
        for (const Ref<LevelData>& level : region->SecondaryLevels()) {
            for (const LevelData::MissionInfo* mission : level->GetMissionInfos()) {
                scenes.insert(mission->SceneName());
            }
        }
    }
    return scenes;
}

}  // namespace

// An empty scene name gives no names, so the bare prefixes are never looked up. For a scene
// "Desert" the names are SceneryDesert, SceneryScenesDesert and SceneryCommonScenesDesert.
Bundles::Names Bundles::GetSceneryBundlesNames(const std::string& sceneName) {
    if (sceneName.empty()) {
        return {};
    }
    return {"Scenery" + sceneName, "SceneryScenes" + sceneName, "SceneryCommonScenes" + sceneName};
}

// Each mission gives one name that joins its scene with the scenery: mission scene "Bridge" in
// scenery "Desert" gives SharedSceneBridgeSceneryDesert. Missions with the same scene repeat the
// name.
Bundles::Names Bundles::GetSecondaryLevelBundleNames(const LevelData& level, const std::string& scenerySceneName) {
    Names names;
    for (const LevelData::MissionInfo* mission : level.GetMissionInfos()) {
        names.push_back("SharedScene" + mission->SceneName() + "Scenery" + scenerySceneName);
    }
    return names;
}

Bundles::Names Bundles::GetRegionContentBundlesNames(const RegionData& region) {
    return {"RegionPictures" + region.Name(), "RegionScenes" + region.Name()};
}

Bundles::Names Bundles::GetRegionBundlesNames(const RegionData& region) {
    Names names = GetSceneryBundlesNames(region.SceneName());
    // A region may have no main repetition level, and then adds no shared scenes. Its other
    // secondary levels are not part of this list; GetScenerySecondaryScenesBundles groups them
    // level by level.
    if (const Ref<LevelData> repetition = region.MainRepetitionLevelData()) {
        std::ranges::move(GetSecondaryLevelBundleNames(*repetition, region.SceneName()), std::back_inserter(names));
    }
    std::ranges::move(GetRegionContentBundlesNames(region), std::back_inserter(names));
    return names;
}

BundleGroup Bundles::GetRegionBundles(const RegionData& region) {
    return Remembered("Region" + region.Name(), [&] { return GetRegionBundlesNames(region); });
}

BundleGroup Bundles::GetRegionPicturesBundles(const RegionData& region) {
    const std::string name = "RegionPictures" + region.Name();
    return Remembered(name, [&] { return Names{name}; });
}

BundleGroup Bundles::GetScenerySharedScenesBundles() {
    const std::string name = "ScenerySharedScenes";
    return Remembered(name, [&] { return Names{name}; });
}

BundleGroup Bundles::GetScenerySecondaryScenesBundles(const LevelData& level, const SceneryData& scenery) {
    return Remembered("Level" + level.UniqueId(),
                      [&] { return GetSecondaryLevelBundleNames(level, scenery.SceneName()); });
}

// If the scene name is empty, or the manifest has none of the three names, the group is empty and
// the answer is true.
bool Bundles::IsSceneryCached(const std::string& sceneName) const {
    return _manifest && IsCached(GetBundlesByName(GetSceneryBundlesNames(sceneName)));
}

// The gate for dropping sceneries: regions, events and tournament weeks all come here after
// dropping their own content. A null scenery is accepted and ignored, and a manager that does not
// exist counts as not using it.
void Bundles::TryUncacheScenery(const SceneryData* scenery) {
    if (!scenery || !_manifest) {
        return;
    }
    const auto usesIt = [&](const Ref<RegionData>& region) { return scenery->Equals(region->Scenery()); };
    const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    const Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    const Ref<TournamentManager> tournament = App::TournamentManager();
    const bool inUse = std::ranges::any_of(KeptRegions(), usesIt) || (events && events->IsSceneryBeingUsed(*scenery)) ||
                       (pvp && scenery->Equals(pvp->Scenery().Pointer())) ||
                       (tournament && scenery->Equals(tournament->CurrentWeekScenery().Pointer()));
    if (!inUse) {
        UncacheBundles(GetBundlesByName(GetSceneryBundlesNames(scenery->SceneName())));
    }
}

// Meant for a region that is no longer kept: one for which ShouldKeepCached still holds would
// count as a user of its own scenery and shared scenes, and so hold on to them. Empty regions and
// those that came with the build are left alone.
void Bundles::UncacheRegion(const RegionData& region) {
    if (region.IsEmpty() || region.IncludedInBuild() || !_manifest) {
        return;
    }
    UncacheBundles(GetBundlesByName(GetRegionContentBundlesNames(region)));
    TryUncacheScenery(region.Scenery());
    // Collected once, before the loop, since each call walks all the missions of the kept regions.
    const std::set<std::string> keptScenes = KeptSharedScenes();
    const auto isKept = [&](const LevelData::MissionInfo* mission) {
        return keptScenes.contains(mission->SceneName());
    };
    for (const Ref<LevelData>& level : region.SecondaryLevels()) {
        // One kept scene is enough to keep the whole level. If scene A is kept, a level with A and
        // B stays, while one with B and C goes. The test looks at the mission scene only, not at
        // the scenery in the bundle's name.
        if (std::ranges::none_of(level->GetMissionInfos(), isKept)) {
            UncacheBundles(GetScenerySecondaryScenesBundles(*level, *region.Scenery()));
        }
    }
}

// Starts the first valid region that is not cached and returns, so regions are taken in the order
// of the profile. Until that region is cached, each further call picks it again. The flag is set
// only by a pass that finds nothing missing.
void Bundles::PrefetchRegion() {
    for (const Ref<RegionData>& region : KeptRegions()) {
        if (region->IsValid() && !IsRegionCached(*region)) {
            CacheRegion(*region);
            Trace("CacheRegion ", region->Name());
            return;
        }
    }
    _allRegionsCached = true;
    // The one line of the prefetch that is written whatever the developer switch says.
    engine::Log::Info("_allRegionsCached ");
}

void Bundles::UncacheUnusedRegions() {
    for (const Ref<RegionData>& region : App::User()->Regions()) {
        if (!region->ShouldKeepCached()) {
            UncacheRegion(*region);
        }
    }
}

}  // namespace quorrel
