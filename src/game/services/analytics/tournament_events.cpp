/*
 * Reports the steps of the tournament, from the map pin to the registered name, with one Send per
 * function and no state kept here. Most values come straight from the caller. The mission start is
 * the exception: it reads the selected weapon from the profile and the mods from the mod manager
 * at the moment of the call.
 */
#include "game/services/analytics/tournament_events.h"

#include <set>

#include "engine/base/json.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/event_type.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics::TournamentAnalytics {

void TournamentPinClicked() {
    Send(EventType::TournamentPinClicked);
}

void TournamentDifficultyChanged(int difficultyLevel) {
    // The braces widen int to the JSON integer type and would refuse to compile if the conversion
    // could lose a value.
    Send(EventType::TournamentDifficultyChanged, engine::Json::Object{{"DifficultyLevel", int64_t{difficultyLevel}}});
}

// The level's description is nested under the single key LevelDesc, and the reason is sent even
// when it is empty.
void TournamentMissionStartClicked(const LevelData* level, int difficultyLevel, const std::string& reason) {
    Send(EventType::TournamentMissionStartedClicked,
         engine::Json::Object{
             {"DifficultyLevel", int64_t{difficultyLevel}}, {"LevelDesc", GetLevelDesc(level)}, {"Reason", reason}});
}

void TournamentEventStart(const std::string& tournamentId) {
    Send(EventType::TournamentStarted, engine::Json::Object{{"TournamentId", tournamentId}});
}

void TournamentMissionStarted(const LevelData* level, const std::string& tournamentId, int difficultyLevel,
                              int playCount, int playCountTotal, int userTotalScore, int rankPosition) {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    const std::vector<engine::Ref<Player::Mods::ModItem>> equipped =
        manager ? manager->EquippedMods() : std::vector<engine::Ref<Player::Mods::ModItem>>();
    std::set<const Player::Mods::ModData*> kinds;
    // Without a manager the loop runs over `equipped`, which is empty in that case, so the count
    // of kinds is 0.
    for (const engine::Ref<Player::Mods::ModItem>& owned : manager ? manager->OwnedMods() : equipped) {
        // Identity is the address of the shared ModData, so copies of one mod count once: three
        // owned items, two of them with the same data, give NumAvbMods 2. NumMods counts the
        // equipped items instead, without merging equals.
        kinds.insert(owned->ModInfo().Pointer());
    }
    const std::string mods = ModAnalytics::ModsText(equipped);
    // A missing weapon and an empty mod text are both sent as "none". The sizes need an explicit
    // cast because braces don't accept an unsigned size as a signed integer.
    Send(EventType::TournamentMissionStarted,
         engine::Json::Object{{"Weapon", weapon ? weapon->Name() : std::string("none")},
                              {"TournamentId", tournamentId},
                              {"DifficultyLevel", int64_t{difficultyLevel}},
                              {"Points", int64_t{userTotalScore}},
                              {"RankingPosition", int64_t{rankPosition}},
                              {"LevelDesc", GetLevelDesc(level)},
                              {"LevelOrder", int64_t{playCount}},
                              {"LevelOrderTotal", int64_t{playCountTotal}},
                              {"NumMods", static_cast<int64_t>(equipped.size())},
                              {"NumAvbMods", static_cast<int64_t>(kinds.size())},
                              {"Mods", mods.empty() ? std::string("none") : mods}});
}

void TournamentEventEnded(const std::string& tournamentId, int numberOfMissionsPlayed) {
    Send(EventType::TournamentFinished,
         engine::Json::Object{{"TournamentId", tournamentId}, {"PlayCount", int64_t{numberOfMissionsPlayed}}});
}

void TournamentRegisteredName(const std::string& tournamentId, const std::string& playerName) {
    Send(EventType::TournamentRegisteredName,
         engine::Json::Object{{"TournamentId", tournamentId}, {"PlayerName", playerName}});
}

}  // namespace quorrel::Analytics::TournamentAnalytics
