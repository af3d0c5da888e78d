/*
 * Builds the short texts by which analytics events name a level, a weapon or the player's furthest
 * progress, reading wins and play counts afresh from the profile and the managers behind App.
 * GetLevelDesc picks a form by the kind of level, and AddLevelDesc puts that text into an event's
 * parameters beside the furthest progress and the mode. PlayLevel stores a level's id, which
 * RequestCrashBreadcrumbs later turns back into text.
 */
#include "game/services/analytics/level_descriptors.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/campaign/region_list.h"
#include "game/campaign/scenery_data.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/settings_file.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/descriptors.h"
#include "game/tournament/tournament_content.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics {
namespace {

using engine::Format;
using engine::Json;
using engine::Ref;

constexpr std::string_view LastPlayedLevelIdKey = "LastPlayedLevelId";

int WinsOf(const LevelData* level) {
    return level ? level->NumberOfWins() : 0;
}

// The play counts of a feature that this edition or this run lacks read 0.

}  // namespace

int TimeEventsPlayCount() {
    const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    return events ? events->TotalPlayCount() : 0;
}

namespace {

int TournamentsPlayCount() {
    const Ref<TournamentManager> tournaments = App::TournamentManager();
    return tournaments ? tournaments->TotalPlayCount() : 0;
}

int PvpPlayCount() {
    const Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
    return pvp ? pvp->TotalPlayCount() : 0;
}

std::string SceneryIndex(const LevelData& level) {
    return level.Scenery() ? level.Scenery()->GetSceneryIndex() : "";
}

}  // namespace

// A level counted by repetition changes its number as its wins grow: with 21 wins it gives "021",
// wherever it stands in its list.
std::string GetLevelNumber(const LevelData& level) {
    return engine::ToText(level.IsCountedByRepetition() ? level.NumberOfWins() : level.Number(), "D3");
}

std::string GetRegionAndType(const LevelData& level) {
    if (!level.Region()) {
        return "Unlinked";
    }
    // A repetition level gets its prefix from its place in the list. The others use the first
    // letter of the type's name, so renaming a LevelData::Type changes what is sent.
    const std::string type =
        level.IsRepetition() ? GetRepetitionPrefix(level.Number()) : engine::EnumName(level.LevelType()).substr(0, 1);
    return Format("{0}_{1}", level.Region()->Number(), type);
}

std::string GetLevelDesc(const LevelData* level) {
    if (!level) {
        return "None";
    }
    // The modes are asked before the region, since one of their levels without a linked region
    // would otherwise read "Unlinked".
    if (level->IsTournament()) {
        return GetTournamentLevelDesc(*level);
    }
    if (level->IsTimeEvent()) {
        return GetTimeEventLevelDesc(*level);
    }
    if (level->IsPvp() || level->IsArena()) {
        return GetPvpLevelDesc(*level);
    }
    // Stricter than GetRegionAndType: a region that exists but is not linked gives "Unlinked" here
    // and its number there.
    if (!level->Region() || !level->Region()->IsLinked()) {
        return "Unlinked";
    }
    return GetRegionAndType(*level) + "_" + GetLevelNumber(*level);
}

// A level of another class, or a mission without a difficulty, leaves its part empty but keeps the
// underscores, so the parts stay in place: scenery 3 with neither key and 12 plays gives
// "3___012".
std::string GetTournamentLevelDesc(const LevelData& level) {
    const auto* tournament = dynamic_cast<const TournamentRepetitionLevelData*>(&level);
    const TournamentDifficultyData* difficulty =
        tournament != nullptr ? tournament->GetDifficulty(level.CurrentMissionInfo()) : nullptr;
    return Format("{0}_{1}_{2}_{3:D3}", SceneryIndex(level),
                  tournament != nullptr ? tournament->DifficultyAnalyticsKey() : std::string(),
                  difficulty != nullptr ? difficulty->AnalyticsKey() : std::string(), TournamentsPlayCount());
}

std::string GetTimeEventLevelDesc(const LevelData& level) {
    const Ref<TimeLimitedEventData>& event = level.TimeLimitedEvent();
    return Format("{0}_{1}_{2}", event ? event->AnalyticsCode() : std::string(), level.Number() + 1,
                  TimeEventsPlayCount());
}

std::string GetPvpLevelDesc(const LevelData& level) {
    return Format("{0}_{1:D3}", SceneryIndex(level), PvpPlayCount());
}

std::string GetModeDesc(const LevelData* level) {
    if (!level) {
        return "None";
    }
    switch (level->LevelType()) {
        case LevelData::Type::TimeEvent:
            return "E";
        case LevelData::Type::WorldTour:
            return "T";
        case LevelData::Type::Pvp:
            return "P";
        case LevelData::Type::Arena:
            return "A";
        // Any type not named above reports as "S", one added later included.
        default:
            return "S";
    }
}

// Needs a profile whose top region has a top normal and a top special level, as these are
// dereferenced unchecked. Only the two repetition levels may be null, and then count 0 wins. N and
// S are places in a list, but R and M are wins: R021 means 21 wins of the first repetition level.
std::string TopLevelsDesc() {
    const User::RegionList& regions = App::User()->Regions();
    const RegionData& top = *regions.Top();
    return Format("{0}_N{1:D3}S{2:D3}R{3:D3}M{4:D3}_{5:D3}-{6:D3}-{7:D3}-{8:D3}", top.Number(),
                  top.NormalLevels().Top()->Number(), top.SpecialLevels().Top()->Number(),
                  WinsOf(top.RepetitionLevels()[0]), WinsOf(top.RepetitionLevels()[1]), regions.TotalPlayCount(),
                  TimeEventsPlayCount(), TournamentsPlayCount(), PvpPlayCount());
}

// Works on its own copy, so the caller must use the returned object. "TopLevelDesc" does not
// depend on `level` and is filled even when that is null.
Json AddLevelDesc(Json parameters, const LevelData* level) {
    parameters.Set("LevelDesc", GetLevelDesc(level));
    parameters.Set("TopLevelDesc", TopLevelsDesc());
    parameters.Set("ModeDesc", GetModeDesc(level));
    return parameters;
}

Json AddCurrentLevelDesc(Json parameters) {
    return AddLevelDesc(std::move(parameters), App::SelectedLevel());
}

std::string GetWeaponText(const WeaponData* weapon) {
    if (!weapon) {
        return "None_00";
    }
    // The upgrade levels are joined without a separator, in the order of Upgrades(): 3, 2, 0, 5,
    // 0, 0 become "320500".
    std::string parts;
    for (const WeaponData::UpgradesLevels::Entry& entry : weapon->Upgrades()) {
        parts += std::to_string(entry.level);
    }
    return Format("{0}_{1:D3}_{2}", weapon->Name(), weapon->UpgradedParams().Level(), parts);
}

std::string SelectedWeaponText() {
    return GetWeaponText(App::User()->SelectedWeapon());
}

// Saves at once, because a crash during the level would leave no later chance to do so.
void PlayLevel(const LevelData& level) {
    engine::Settings().SetString(LastPlayedLevelIdKey, level.UniqueId());
    SaveStoredSettings();
}

// Only the id is stored, and the level is looked up again among the profile's regions. An id that
// is not found there gives an empty text.
std::string GetLastPlayedLevelId() {
    const Ref<LevelData> level =
        App::User()->Regions().FindUniqueIdLevel(engine::Settings().GetString(LastPlayedLevelIdKey));
    if (!level) {
        return {};
    }
    // The wins tell the rounds of a repeated level apart. They are not padded here: 21 wins add
    // "_21". A daily level keeps its bare id.
    const bool counted = level->IsCountedByRepetition() && !level->IsDaily();
    return counted ? Format("{0}_{1}", level->UniqueId(), level->NumberOfWins()) : level->UniqueId();
}

// The crumbs are filled one by one outside the scope of the try, so an engine::Error keeps those
// already set and skips the rest.
Json RequestCrashBreadcrumbs() {
    Json crumbs = Json::Object();
    try {
        crumbs.Set("LastPlayedLevelId", GetLastPlayedLevelId());
        crumbs.Set("TopLevelsDesc", TopLevelsDesc());
        crumbs.Set("SelectedWeapon", SelectedWeaponText());
    } catch (const engine::Error&) {
        // After a crash, a part is better than nothing.
    }
    return crumbs;
}

}  // namespace quorrel::Analytics
