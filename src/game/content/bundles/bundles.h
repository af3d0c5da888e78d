#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/scene/component.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/content/bundles/bundle_state.h"

namespace quorrel {

class LevelData;
class RegionData;
class SceneryData;
class TimeLimitedEventData;
class TournamentWeekData;
class WeaponData;

/// The bundle service: it reads the manifest, and moves bundles from the server to the cache to memory. It sits on an
/// object of its own, which lasts for the run. Without a manifest it has no bundles, and every question about a group
/// answers false. Its source is split by concern, into "bundles_*.cpp".
class Bundles final : public engine::Component {
public:
    using Manifest = BundleManifest;
    using Bundle = BundleManifest::Bundle;
    using BundleState = quorrel::BundleState;
    using BundlesDownloadState = quorrel::BundlesDownloadState;
    using Names = std::vector<std::string>;

    static constexpr const char* ManifestName = "Manifest";
    static constexpr size_t MaxConnections = 3;
    /// Included bundles do not count.
    static constexpr size_t MaxLoadedBundles = 30;

    /// With the bundle's name.
    engine::Event<const std::string&> BundleCached;
    engine::Event<const std::string&> BundleReady;

    // The manifest and single bundles: bundles.cpp. An entry must be one of this manifest's.
    /// None for an empty text. Throws `Error` for one that is no manifest.
    static std::unique_ptr<Manifest> CreateManifest(std::string_view text);
    static std::string IncludedBundlesPath();
    static std::string IncludedBundlesUrl() { return "file://" + IncludedBundlesPath(); }
    static std::string PlatformUrl();
    static std::string BundlesUrl();
    static std::string BuildPlatformUrl();
    static bool IsConnectionAvailable();

    bool ManifestReady() const { return _manifest != nullptr; }
    bool HasBundles() const { return ManifestReady(); }
    const Bundle* GetBundle(std::string_view name) const;
    const Bundle* FindBundleAsset(std::string_view assetName) const;
    bool HasBundle(const Bundle* bundle) const { return _bundlesStates.contains(bundle); }
    BundleState& operator[](const Bundle& bundle) { return _bundlesStates.at(&bundle); }
    const BundleState& operator[](const Bundle& bundle) const { return _bundlesStates.at(&bundle); }

    /// True if it is loaded; otherwise starts whatever that takes.
    bool Request(const Bundle& bundle);
    /// True if it is on the device; otherwise queues its download.
    bool Cache(const Bundle& bundle);
    /// Unloads the least recently used, included ones too, down to `MaxLoadedBundles`.
    void CleanupBundles();
    std::vector<const BundleState*> DownloadQueue() const { return {_downloadQueue.begin(), _downloadQueue.end()}; }
    /// The least recently used first.
    std::vector<const BundleState*> LoadedBundles() const { return {_loadedList.begin(), _loadedList.end()}; }

    /// None until the bundle is loaded, which this requests.
    template <class T>
    engine::Ref<T> LoadAsset(std::string_view assetName, const Bundle* bundle) {
        return bundle && Request(*bundle) ? (*this)[*bundle].assetBundle->LoadAsset<T>(assetName) : nullptr;
    }
    template <class T>
    engine::Ref<T> LoadAsset(std::string_view assetName) {
        return LoadAsset<T>(assetName, FindBundleAsset(assetName));
    }

    // Groups: bundles_groups.cpp.
    /// A name that the manifest lacks is passed over.
    BundleGroup GetBundlesByName(const Names& names) const;
    bool Cache(const BundleGroup& group);
    bool Request(const BundleGroup& group);
    bool IsCached(const BundleGroup& group) const;
    bool IsReady(const BundleGroup& group) const;
    BundlesDownloadState GetDownloadState(const BundleGroup& group) const;

    // Cities and their levels: bundles_regions.cpp.
    static Names GetSceneryBundlesNames(const std::string& sceneName);
    /// One for each of the level's missions.
    static Names GetSecondaryLevelBundleNames(const LevelData& level, const std::string& scenerySceneName);
    /// Its pictures and its missions.
    static Names GetRegionContentBundlesNames(const RegionData& region);
    /// Its scenery, the missions of its main repeatable level, and its content.
    static Names GetRegionBundlesNames(const RegionData& region);
    BundleGroup GetRegionBundles(const RegionData& region);
    BundleGroup GetRegionPicturesBundles(const RegionData& region);
    BundleGroup GetScenerySharedScenesBundles();
    BundleGroup GetScenerySecondaryScenesBundles(const LevelData& level, const SceneryData& scenery);
    /// A time-limited event's city and its own bundle, kept by the event's name: the scenery of the first call holds.
    BundleGroup GetTimeLimitedBundles(const SceneryData& scenery, const std::string& eventDataName);
    /// The arena's scenes: its scenery's bundles and "PvpScenes". The scenery of the first call holds.
    BundleGroup GetPvpBundles(const SceneryData& scenery);
    /// What the gear is dressed from, "GearsBundle": bundles_gear.cpp. Looked up anew at each call.
    BundleGroup GetEquipmentBundle() const;
    bool CacheRegion(const RegionData& region) { return Cache(GetRegionBundles(region)); }
    bool RequestRegion(const RegionData& region) { return Request(GetRegionBundles(region)); }
    bool RequestRegionPictures(const RegionData& region) { return Request(GetRegionPicturesBundles(region)); }
    bool IsRegionCached(const RegionData& region) { return IsCached(GetRegionBundles(region)); }
    bool IsRegionReady(const RegionData& region) { return IsReady(GetRegionBundles(region)); }
    BundlesDownloadState GetRegionDownloadState(const RegionData& region) {
        return GetDownloadState(GetRegionBundles(region));
    }
    bool IsSceneryCached(const std::string& sceneName) const;
    bool IsScenerySharedScenesReady() { return IsReady(GetScenerySharedScenesBundles()); }
    BundlesDownloadState GetScenerySharedScenesDownloadState() {
        return GetDownloadState(GetScenerySharedScenesBundles());
    }
    /// Spares what a kept region shares with it. A region that ships with the game is left alone.
    void UncacheRegion(const RegionData& region);
    /// Unless a kept region, the current time-limited event, the arena or this week's tournament is played in it.
    void TryUncacheScenery(const SceneryData* scenery);
    /// Its own bundles, and its city unless that is in use.
    void UncacheEvent(const TimeLimitedEventData& event);
    /// Has the idle prefetch look at the regions again.
    void CheckRegionCache() { _allRegionsCached = false; }

    // The tournament's week: bundles_tournament.cpp.
    /// Its city and the tournament's missions there.
    BundleGroup GetTournamentBundles(const SceneryData& scenery);
    /// "TournamentHarbourScenes": the tournament's missions in that city.
    static Names GetTournamentContentBundlesNames(const SceneryData& scenery);
    /// Its missions, and its city unless that is in use.
    void UncacheTournament(const TournamentWeekData& week);
    bool IsTournamentReady(const SceneryData& scenery) { return IsReady(GetTournamentBundles(scenery)); }
    bool IsTournamentCached(const SceneryData& scenery) { return IsCached(GetTournamentBundles(scenery)); }
    BundlesDownloadState GetTournamentDownloadState(const SceneryData& scenery) {
        return GetDownloadState(GetTournamentBundles(scenery));
    }
    bool CacheTournament(const SceneryData& scenery) { return Cache(GetTournamentBundles(scenery)); }
    bool RequestTournament(const SceneryData& scenery) { return Request(GetTournamentBundles(scenery)); }

    // Weapons: bundles_weapons.cpp.
    /// Its templates, its model in the quality that the network suits, and its parts.
    Names GetWeaponBundlesNames(const WeaponData& weapon) const;
    BundleGroup GetWeaponBundles(const WeaponData& weapon);
    bool CacheWeapon(const WeaponData& weapon) { return Cache(GetWeaponBundles(weapon)); }
    bool RequestWeapon(const WeaponData& weapon) { return Request(GetWeaponBundles(weapon)); }
    bool IsWeaponReady(const WeaponData& weapon) { return IsReady(GetWeaponBundles(weapon)); }
    /// A weapon that the inventory does not list is never cached, and its download has failed.
    bool IsWeaponCached(const WeaponData& weapon);
    BundlesDownloadState GetWeaponDownloadState(const WeaponData& weapon);
    /// Its model and parts stay.
    void UncacheWeapon(const WeaponData& weapon);
    /// Whether the remote configuration has weapons that are not in use deleted from the cache.
    static bool ClearWeaponsCache();
    /// Those that stay cached even so. An entry may be none.
    static std::vector<engine::Ref<WeaponData>> GetImportantWeapons();

    // Popups that come as a template in a bundle of their own, named after them: bundles_popups.cpp.
    /// None while there is no manifest, or it lacks the popup.
    const Bundle* GetPopupBundle(std::string_view popupName) const;
    /// False for a popup that the manifest lacks.
    bool CachePopup(std::string_view popupName);
    /// The popup's template; none until its bundle is loaded, which this requests.
    engine::Ref<engine::SceneObject> RequestOneTimeOfferPopup(std::string_view popupName);

    // The cache folder: bundles_cache.cpp. A folder that cannot be deleted is logged and left.
    static std::filesystem::path CachePath();
    /// The name of that version's folder in the cache.
    static std::string BundleCode(const Bundle& bundle);
    static void DeleteOldBundles(const Manifest& manifest);
    static void DeleteBundlesByCode(const std::vector<std::string>& codes);
    bool HasDownloadedBundle(std::string_view name) const;
    /// Unloads them and deletes them from the cache.
    void UncacheBundles(const BundleGroup& group);
    /// Sweeps the cache of what the player no longer needs.
    void DeleteUnusedBundles();

private:
    static constexpr float LongIdleSeconds = 5.0f;
    static constexpr float ShortIdleSeconds = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;
    engine::Routine LoadManifest();
    engine::Routine SetupManifest(std::unique_ptr<Manifest> manifest);
    bool QueueDownload(BundleState& state);
    void BundleLoaded(BundleState& state);
    /// Says `message` and the bundle's name, if the developer menu has asked for that.
    static void Trace(std::string_view message, std::string_view name = {}, std::string_view error = {});
    /// The group that was built under `key` before; else that of `names`, which is kept once there is a manifest.
    BundleGroup Remembered(const std::string& key, const std::function<Names()>& names);

    void PrefetchRegion();
    void UncacheUnusedRegions();
    void PrefetchWeapon();
    void UncacheUnusedWeapons();
    /// Those of every time-limited event but the current one: bundles_events.cpp.
    void UncacheUnusedEvents();
    /// Those of every tournament week but the current one: bundles_tournament.cpp.
    void UncacheUnusedTournaments();

    // Transfers: bundles_transfers.cpp.
    void StartDownloads();
    engine::Routine Download(BundleState& state);
    engine::Routine WaitUnlessStalled(BundleState& state);
    void FailDownload(BundleState& state, BundleState::Error error, std::string_view message,
                      const std::string& reason);
    void FinishDownload(BundleState& state);
    engine::Routine LoadIncludedBundle(BundleState& state);
    engine::Routine LoadFromCache(BundleState& state);
    void MakeReady(BundleState& state, std::shared_ptr<engine::AssetBundle> loaded);

    std::unique_ptr<Manifest> _manifest;
    std::map<const Bundle*, BundleState> _bundlesStates;
    std::vector<BundleState*> _downloadQueue;
    std::vector<BundleState*> _loadingList;
    std::vector<BundleState*> _loadedList;
    std::map<std::string, BundleGroup> _groups;
    /// Real seconds until the next prefetch step.
    float _idleTime = LongIdleSeconds;
    bool _allRegionsCached = false;
    bool _allWeaponsCached = false;
};

}  // namespace quorrel
