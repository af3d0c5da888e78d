/*
 * Builds the bundle group of a tournament scenery and drops the bundles of weeks other than the
 * current one. A week's own content is a single bundle named after the scene, as in
 * TournamentDesertScenes for "Desert". The scenery's bundles may serve other content, so they are
 * left to TryUncacheScenery.
 */
#include <algorithm>

#include "engine/base/format.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/tournament/tournament_content.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel {

BundleGroup Bundles::GetTournamentBundles(const SceneryData& scenery) {
    return Remembered("Tournament" + scenery.Name(), [&] {
        Names names = GetSceneryBundlesNames(scenery.SceneName());
        std::ranges::move(GetTournamentContentBundlesNames(scenery), std::back_inserter(names));
        return names;
    });
}

Bundles::Names Bundles::GetTournamentContentBundlesNames(const SceneryData& scenery) {
    return {engine::Format("Tournament{0}Scenes", scenery.SceneName())};
}

void Bundles::UncacheTournament(const TournamentWeekData& week) {
    // Both the content name and the scenery's names come from the scenery, so a week without one
    // has nothing to drop.
    if (!week.Scenery()) {
        return;
    }
    UncacheBundles(GetBundlesByName(GetTournamentContentBundlesNames(*week.Scenery())));
    TryUncacheScenery(week.Scenery().Pointer());
}

void Bundles::UncacheUnusedTournaments() {
    const engine::Ref<TournamentManager> tournament = App::TournamentManager();
    if (!tournament || tournament->AllWeeks().empty()) {
        return;
    }
    for (const engine::Ref<TournamentWeekData>& week : tournament->AllWeeks()) {
        // The current week is told by its address, not by comparing contents.
        if (week.Pointer() != &tournament->CurrentWeekData()) {
            UncacheTournament(*week);
        }
    }
}

}  // namespace quorrel
