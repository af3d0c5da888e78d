#pragma once

#include <string>

#include "engine/base/json.h"

namespace quorrel {
class LevelData;
class WeaponData;
}  // namespace quorrel

/// The short texts by which events say where the player stands. The service groups events by them, so their forms are
/// fixed.
namespace quorrel::Analytics {

/// "012": its place in its list, or its wins if it is counted by repetition.
std::string GetLevelNumber(const LevelData& level);
/// "1_N", "2_R", or "Unlinked".
std::string GetRegionAndType(const LevelData& level);
/// "1_N_012". Both give "None" for no level.
std::string GetLevelDesc(const LevelData* level);
std::string GetModeDesc(const LevelData* level);
/// "3_Gold_Hard_012": the city's index, the level's difficulty, its mission's difficulty and the tournament plays.
std::string GetTournamentLevelDesc(const LevelData& level);
/// "Winter_2_31": the event's code, the step (from 1) and the plays of all events.
std::string GetTimeEventLevelDesc(const LevelData& level);
/// "4_009": the city's index and the matches played; for arena levels too.
std::string GetPvpLevelDesc(const LevelData& level);
/// "2_N014S003R021M000_187-012-000-009": the furthest city and its levels, then the starts in each mode.
std::string TopLevelsDesc();
/// The starts of every level of the time-limited events; 0 without them.
int TimeEventsPlayCount();

/// `parameters` with "LevelDesc", "TopLevelDesc" and "ModeDesc" added. The second describes the selected level.
engine::Json AddLevelDesc(engine::Json parameters, const LevelData* level);
engine::Json AddCurrentLevelDesc(engine::Json parameters = engine::Json::Object());

/// "Harrow_007_320500", or "None_00" for no weapon.
std::string GetWeaponText(const WeaponData* weapon);
std::string SelectedWeaponText();

/// Remembers the level across a crash.
void PlayLevel(const LevelData& level);
std::string GetLastPlayedLevelId();
engine::Json RequestCrashBreadcrumbs();

}  // namespace quorrel::Analytics
