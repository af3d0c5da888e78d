/*
 * Supplies the rules behind tournament play: which difficulty belongs to a mission, whether a
 * week's bundles are at hand, and how a hit on a target becomes score. Difficulties pair with
 * missions by position, so validation and lookup both lean on the order of the two lists. The
 * downloader keeps nothing but two references and passes its questions on to the bundles. Target
 * rewards take their number of steps from the tournament manager and hand the steps to the running
 * in-game controller, which turns them into points.
 */
#include "game/tournament/tournament_content.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/tournament/tournament_in_game_controller.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {
namespace {

const engine::Registered<TournamentItemData, TournamentDifficultyData, TournamentRepetitionLevelData,
                         TournamentWeekData, TournamentTargetReward>
    registered;

/// Coins of one kill leave the bar this far apart.
constexpr float StepDelaySeconds = 0.5f;

}  // namespace

void TournamentItemData::Describe(engine::Type<TournamentItemData>& type) {
    type.Base<TimeRechargeableItemData>();
}

void TournamentDifficultyData::Describe(engine::Type<TournamentDifficultyData>& type) {
    type.Field("difficultyNameKey", &TournamentDifficultyData::_difficultyNameKey).Required();
    type.Field("levelTargetScore", &TournamentDifficultyData::_levelTargetScore).Required();
    type.Field("scorePerKill", &TournamentDifficultyData::_scorePerKill).Required();
    type.Field("minWindVariation", &TournamentDifficultyData::_minWindVariation);
    type.Field("maxWindVariation", &TournamentDifficultyData::_maxWindVariation);
    type.Field("spawnInterval", &TournamentDifficultyData::_spawnInterval);
    type.Field("distanceFactor", &TournamentDifficultyData::_distanceFactor);
    type.Field("analyticsKey", &TournamentDifficultyData::_analyticsKey);
}

void TournamentRepetitionLevelData::Describe(engine::Type<TournamentRepetitionLevelData>& type) {
    type.Base<RepetitionLevelData>();
    type.Field("difficulties", &TournamentRepetitionLevelData::_difficulties);
    type.Field("difficultyAnalyticsKey", &TournamentRepetitionLevelData::_difficultyAnalyticsKey);
}

// Runs the base checks first, then makes sure that each difficulty has a level at its own index.
// With 6 levels, 1 to 6 difficulties pass, while 0 or 7 throw.
void TournamentRepetitionLevelData::Validate() const {
    RepetitionLevelData::Validate();
    if (_difficulties.empty() || _difficulties.size() > Levels().size()) {
        throw engine::Error("the tournament level {} needs one difficulty for each of its first missions, and no more",
                            Name());
    }
    // Equal wind limits pass: 20 to 20 is accepted, 20 to 0 throws. A worth of at least 1 means
    // that a step always moves the points towards the target.
    for (const TournamentDifficultyData& difficulty : _difficulties) {
        if (difficulty.TargetScore() < 1 || difficulty.ScorePerKill() < 1 ||
            difficulty.MaxWindVariation() < difficulty.MinWindVariation()) {
            throw engine::Error("the tournament level {} has a difficulty with no target, no worth or no wind range",
                                Name());
        }
    }
}

// Compares scene names and returns the difficulty at the matching index; if two levels share a
// scene, the first one wins. The pointer leads into this level's own vector, so it holds only
// while the level data lives and the list stays unchanged. A mission past the last difficulty
// gives null, which the in-game controller treats as an error.
const TournamentDifficultyData* TournamentRepetitionLevelData::GetDifficulty(const MissionInfo& mission) const {
    for (size_t i = 0; i < _difficulties.size() && i < Levels().size(); ++i) {
        if (mission.SceneName() == Levels()[i].missionInfo.SceneName()) {
            return &_difficulties[i];
        }
    }
    return nullptr;
}

int TournamentRepetitionLevelData::MostTargetScore() const {
    int most = 0;
    for (const TournamentDifficultyData& difficulty : _difficulties) {
        most = std::max(most, difficulty.TargetScore());
    }
    return most;
}

// The total play count is the variation, so the value moves on as that count does. With no manager
// it is 0.
int TournamentRepetitionLevelData::RepetitionSeedVariation() const {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    return manager ? manager->TotalPlayCount() : 0;
}

// The cast is needed because the stored reference is to a non-const SceneryData, while the
// parameter is const.
TournamentBundleDownloader::TournamentBundleDownloader(const SceneryData& scenery, Bundles& bundles)
    : _scenery(const_cast<SceneryData*>(&scenery)), _bundles(&bundles) {}

bool TournamentBundleDownloader::IsReady() const {
    return _bundles->IsTournamentReady(*_scenery);
}

bool TournamentBundleDownloader::IsCached() const {
    return _bundles->IsTournamentCached(*_scenery);
}

BundlesDownloadState TournamentBundleDownloader::DownloadState() const {
    return _bundles->GetTournamentDownloadState(*_scenery);
}

void TournamentBundleDownloader::Cache() {
    _bundles->CacheTournament(*_scenery);
}

bool TournamentBundleDownloader::Request() {
    return _bundles->RequestTournament(*_scenery);
}

void TournamentWeekData::Describe(engine::Type<TournamentWeekData>& type) {
    type.Base<DataAsset>();
    type.Field("levels", &TournamentWeekData::_levels).Required();
    type.Field("scenery", &TournamentWeekData::_scenery).Required();
}

void TournamentWeekData::Validate() const {
    if (_levels.empty()) {
        throw engine::Error("the tournament week {} has no level", Name());
    }
}

// The first call dereferences both the scenery and the app's bundles, so both must exist by then.
// Later calls return the same object, which this week owns.
TournamentBundleDownloader& TournamentWeekData::Downloader() {
    if (!_downloader) {
        _downloader = std::make_unique<TournamentBundleDownloader>(*_scenery, *App::Bundles());
    }
    return *_downloader;
}

void TournamentTargetReward::Describe(engine::Type<TournamentTargetReward>& type) {
    type.Field("targetType", &TournamentTargetReward::_targetType);
    type.Method("OnKill", &TournamentTargetReward::OnKill);
    type.Method("OnFreeze", &TournamentTargetReward::OnFreeze);
    type.Method("OnHeadshot", &TournamentTargetReward::OnHeadshot);
}

engine::Ref<TournamentInGameController> TournamentTargetReward::Controller() {
    return TournamentInGameController::Instance();
}

// Asks the manager on each call rather than keeping the value. Without a manager it gives 0, and
// the loop of a kill then scores nothing.
int TournamentTargetReward::Points() const {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    return manager ? manager->GetScore(_targetType) : 0;
}

void TournamentTargetReward::OnKill() {
    const engine::Ref<TournamentInGameController> controller = Controller();
    if (!controller || _ignore) {
        return;
    }
    // Each pass is one step, worth the difficulty's score per kill; the 1 is not used, because the
    // last argument is false. A target of 3 steps at 10 points each adds 30 points, with bar
    // delays of 0, 0.5 and 1 second.
    for (int i = 0; i < Points(); ++i) {
        controller->Scored(1, static_cast<float>(i) * StepDelaySeconds, false);
    }
}

void TournamentTargetReward::OnHeadshot() {
    const engine::Ref<TournamentInGameController> controller = Controller();
    if (!controller || _ignore) {
        return;
    }
    // One extra step, delayed to follow those of the kill: for a target of 3 steps the kill uses
    // 0, 0.5 and 1 second, and the headshot 1.5.
    controller->Scored(1, static_cast<float>(Points()) * StepDelaySeconds, false);
}

}  // namespace quorrel
