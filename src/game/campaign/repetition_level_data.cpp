/*
 * Chooses the mission that a repeatable level currently stands for. A mission whose scene is open
 * comes first, then a fixed one due at the present number of wins, then a weighted draw from a
 * seeded generator. The choice is not stored but worked out on each call, so it follows changes in
 * the wins and the seed.
 */
#include "game/campaign/repetition_level_data.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"

namespace quorrel {
namespace {

const engine::Registered<RepetitionLevelData> registered;

constexpr int BannedSeedMask = 12345;
constexpr float LeastTotalWeight = 0.00001f;

}  // namespace

void RepetitionLevelData::RandomLevel::Describe(engine::Type<RandomLevel>& type) {
    type.Field("weight", &RandomLevel::weight);
    type.Field("missionInfo", &RandomLevel::missionInfo);
}

void RepetitionLevelData::FixedLevel::Describe(engine::Type<FixedLevel>& type) {
    type.Field("numberOfWins", &FixedLevel::numberOfWins);
    type.Field("missionInfo", &FixedLevel::missionInfo);
}

void RepetitionLevelData::Describe(engine::Type<RepetitionLevelData>& type) {
    type.Base<LevelData>();
    type.Field("levels", &RepetitionLevelData::_levels);
    type.Field("initialSeed", &RepetitionLevelData::_initialSeed);
    type.Field("fixedLevels", &RepetitionLevelData::_fixedLevels);
    type.Field("mapTitle", &RepetitionLevelData::_mapTitle);
    type.Field("bannedSeeds", &RepetitionLevelData::_bannedSeeds);
    type.Field("skipable", &RepetitionLevelData::_skipable);
}

void RepetitionLevelData::Validate() const {
    // FixedMission divides by the number of fixed levels and RandomMission takes the first random
    // one, so at least one of the two lists must have an entry.
    if (GetMissionInfos().empty()) {
        throw engine::Error("a repeatable level needs a mission");
    }
    if (_initialSeed < 1) {
        throw engine::Error("initialSeed must be above 0, or the first mission would depend on the clock");
    }
    LevelData::Validate();
}

const LevelData::MissionInfo& RepetitionLevelData::CurrentMissionInfo() const {
    // Comes first so that the answer stays with the mission being played, even when a win or a
    // skip changes the count meanwhile.
    if (const MissionInfo* loaded = LoadedMission()) {
        return *loaded;
    }
    const MissionInfo* fixed = FixedMission();
    // RandomMission is reached only with random levels present, because FixedMission always finds
    // a mission when there are none.
    return fixed ? *fixed : RandomMission();
}

std::vector<const LevelData::MissionInfo*> RepetitionLevelData::GetMissionInfos() const {
    std::vector<const MissionInfo*> missions;
    for (const RandomLevel& level : Levels()) {
        missions.push_back(&level.missionInfo);
    }
    for (const FixedLevel& level : _fixedLevels) {
        missions.push_back(&level.missionInfo);
    }
    return missions;
}

std::string RepetitionLevelData::MapTitle() const {
    return widgets::Localization::Get(_mapTitle);
}

std::string RepetitionLevelData::BriefMenus() const {
    return widgets::Localization::Get(MissionCode() + "BriefMenus");
}

bool RepetitionLevelData::RequirementsBlockProgress() const {
    return !App::UseRepetitionNoRequired();
}

int RepetitionLevelData::RepetitionSeed() const {
    // An override wins even over the banned seeds, and 0 is a valid one.
    if (_seedOverride >= 0) {
        return _seedOverride;
    }
    const int seed = _initialSeed + RepetitionSeedVariation();
    // A banned seed always turns into the same replacement: if 1 is banned, it becomes 1 ^ 12345 =
    // 12344.
    return std::ranges::count(_bannedSeeds, seed) > 0 ? seed ^ BannedSeedMask : seed;
}

void RepetitionLevelData::Skip() {
    // Counts as a win, so the next fixed mission can fall due without the current one being
    // played.
    SetNumberOfWins(NumberOfWins() + 1);
    ResetRecentFails();
}

void RepetitionLevelData::OnDisable() {
    _seedOverride = NoSeedOverride;
    LevelData::OnDisable();
}

const LevelData::MissionInfo* RepetitionLevelData::LoadedMission() const {
    // A mission is added to its city's scene, which stays the active one, so any open scene counts.
    for (const MissionInfo* mission : GetMissionInfos()) {
        if (engine::Scenes::Named(mission->SceneName())) {
            return mission;
        }
    }
    return nullptr;
}

const LevelData::MissionInfo* RepetitionLevelData::FixedMission() const {
    if (Levels().empty()) {
        // Without random levels the fixed ones go round in order and their own numberOfWins is
        // ignored. With three of them and 7 wins, 7 % 3 = 1 picks the second.
        return &_fixedLevels[static_cast<size_t>(NumberOfWins()) % _fixedLevels.size()].missionInfo;
    }
    // Here the number must match exactly: an entry for 5 wins is due at 5 and no longer at 6. The
    // first of two equal entries is taken.
    const auto due = std::ranges::find(_fixedLevels, NumberOfWins(), &FixedLevel::numberOfWins);
    return due == _fixedLevels.end() ? nullptr : &due->missionInfo;
}

const LevelData::MissionInfo& RepetitionLevelData::RandomMission() const {
    float total = 0;
    for (const RandomLevel& level : Levels()) {
        total += level.weight;
    }
    if (std::abs(total) >= LeastTotalWeight) {
        float draw = Framework::RandomGenerator(RepetitionSeed()).Range(0.0f, total);
        for (const RandomLevel& level : Levels()) {
            // Each weight is a stretch of the range from 0 to the total. With weights 2, 3 and 5,
            // a draw of 6 passes the first and leaves 4, passes the second and leaves 1, and stops
            // at the third.
            if (draw < level.weight) {
                return level.missionInfo;
            }
            draw -= level.weight;
        }
    }
    // Reached when the weights add up to almost nothing, or when the draw is used up without
    // falling below a weight, as rounding can cause.
    return Levels().front().missionInfo;
}

}  // namespace quorrel
