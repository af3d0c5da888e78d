#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/campaign/repetition_level_data.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/persistence/items/time_rechargeable_item_data.h"

namespace quorrel {

class Bundles;
class BundleDownloadStatusView;
class SceneryData;
class TournamentInGameController;

namespace Game::Tournament {

/// The kinds of tournament target, by which a kill is worth its score steps.
enum class TournamentTargetType { Rifleman = 0, Bomberman = 1, Robot = 2, Drone = 3, Vantor = 4, JetpackMan = 5 };

}  // namespace Game::Tournament

using Game::Tournament::TournamentTargetType;

/// The tournament's energy: a time-rechargeable item with nothing of its own.
class TournamentItemData : public TimeRechargeableItemData {
public:
    static void Describe(engine::Type<TournamentItemData>& type);
};

/// How hard one mission of a tournament level is: the points that finish it, the worth of a score step, the wind and
/// the distance.
class TournamentDifficultyData {
public:
    static void Describe(engine::Type<TournamentDifficultyData>& type);

    const std::string& DifficultyNameKey() const { return _difficultyNameKey; }
    int TargetScore() const { return _levelTargetScore; }
    int ScorePerKill() const { return _scorePerKill; }
    int MinWindVariation() const { return _minWindVariation; }
    int MaxWindVariation() const { return _maxWindVariation; }
    /// Bullet drop only above 0.
    int DistanceFactor() const { return _distanceFactor; }
    const std::string& AnalyticsKey() const { return _analyticsKey; }

private:
    std::string _difficultyNameKey;
    int _levelTargetScore = 0;
    int _scorePerKill = 0;
    int _minWindVariation = 0;
    int _maxWindVariation = 0;
    float _spawnInterval = 0;  // seconds; carried in the data, read by nothing
    int _distanceFactor = 0;
    std::string _analyticsKey;
};

/// A tournament level: a repetition level whose missions each have the difficulty at the same position. Its weapon
/// recommendations never block, and every tournament level played moves its choice of mission on.
class TournamentRepetitionLevelData : public RepetitionLevelData {
public:
    static void Describe(engine::Type<TournamentRepetitionLevelData>& type);
    void Validate() const override;

    /// Of the mission whose scene is that random level's; none for a mission that is not one of them.
    const TournamentDifficultyData* GetDifficulty(const MissionInfo& mission) const;
    /// The highest target score of its difficulties.
    int MostTargetScore() const;
    const std::string& DifficultyAnalyticsKey() const { return _difficultyAnalyticsKey; }
    bool RequirementsBlockProgress() const override { return false; }

protected:
    int RepetitionSeedVariation() const override;

private:
    std::vector<TournamentDifficultyData> _difficulties;
    std::string _difficultyAnalyticsKey;
};

/// The bundles of a week's city and its tournament missions.
class TournamentBundleDownloader final : public IBundleDownloader, public engine::Tracked {
public:
    TournamentBundleDownloader(const SceneryData& scenery, Bundles& bundles);

    bool IsReady() const override;
    bool IsCached() const override;
    BundlesDownloadState DownloadState() const override;
    void UserCache() override { Cache(); }
    void Cache() override;
    bool Request() override;

private:
    engine::Ref<SceneryData> _scenery;
    engine::Ref<Bundles> _bundles;
};

/// One tournament week: its levels, one to a difficulty, and the city they are played in.
class TournamentWeekData : public engine::DataAsset {
public:
    static void Describe(engine::Type<TournamentWeekData>& type);
    void Validate() const override;

    const std::vector<engine::Ref<TournamentRepetitionLevelData>>& Levels() const { return _levels; }
    const engine::Ref<SceneryData>& Scenery() const { return _scenery; }
    /// Made on first use.
    TournamentBundleDownloader& Downloader();

    bool Request() { return Downloader().Request(); }
    bool IsReady() { return Downloader().IsReady(); }
    bool IsCached() { return Downloader().IsCached(); }
    void Cache() { Downloader().Cache(); }

private:
    std::vector<engine::Ref<TournamentRepetitionLevelData>> _levels;
    engine::Ref<SceneryData> _scenery;
    std::unique_ptr<TournamentBundleDownloader> _downloader;
};

/// On a tournament target: its kill, freeze or headshot scores its steps in the running tournament level. Outside one,
/// and once told to ignore its points, it does nothing.
class TournamentTargetReward : public engine::Component {
public:
    static void Describe(engine::Type<TournamentTargetReward>& type);

    static engine::Ref<TournamentInGameController> Controller();
    TournamentTargetType TargetType() const { return _targetType; }
    /// The score steps it yields.
    int Points() const;
    void IgnorePoints() { _ignore = true; }

    void OnKill();
    void OnFreeze() { OnKill(); }
    void OnHeadshot();

private:
    TournamentTargetType _targetType = TournamentTargetType::Rifleman;
    bool _ignore = false;
};

}  // namespace quorrel
