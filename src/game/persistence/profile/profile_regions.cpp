/*
 * Ties the profile to the campaign: it pays for won levels, counts losses in a row, notes newly
 * unlocked regions and reads level progress from old saves. WatchRegions subscribes to the region
 * list, and its handlers write the profile's counters and notice. Old saves are handled in two
 * steps, levels first and then experience, since the second counts the wins restored by the first.
 */
#include "engine/assets/assets.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::User {
namespace {

using engine::Ref;
using Kind = LevelData::Type;

/// The story levels that are played one after the other, before the menus open.
constexpr int TutorialLevels = 3;

// The ids under which older versions saved the first city's levels, in the order of its lists.
constexpr std::string_view LegacyStoryIds[] = {"27ab7164", "d770d312", "88950429", "7939d675", "155c235f",
                                               "61425289", "69fe7293", "cbcf6b0b", "f0efb2c4", "8c0d51f6",
                                               "7df472b2", "32f5c055", "cea7a53c", "fdc26f59", "71d2cd8b"};
constexpr std::string_view LegacyRepetitionIds[] = {"13c26d8d"};

std::string RenameOldestRepetitionId(const std::string& id) {
    return id == "f5c3266f" ? std::string(LegacyRepetitionIds[0]) : id;
}

}  // namespace

int Profile::CurrentProgressTier() const {
    return Regions().Top()->Tier();
}

bool Profile::IsTutorialCompleted() const {
    return Regions()[0]->NormalLevels().Top()->Number() >= TutorialLevels;
}

// Sums wins, not levels: one repetition level won four times counts as 4.
int Profile::NumberOfPlayedWanteds() const {
    int wins = 0;
    for (const Ref<LevelData>& level : Regions().AllLevels()) {
        wins += level->IsRepetition() ? level->NumberOfWins() : 0;
    }
    return wins;
}

// Runs from the event for a level about to be won. The headshot reward is paid once per recent
// headshot, and a win ends the run of losses.
void Profile::ApplyLevelRewards(const LevelData& level) {
    ApplyReward(level.MissionReward());
    ApplyReward(HeadshotReward()->Reward() * level.RecentHeadshots());
    _numberOfConsecutiveLosses = 0;
}

// The handlers capture this, so they must not be called once the profile is gone.
void Profile::WatchRegions() {
    RegionList& regions = Regions();
    regions.RegionLevelWillWin.Add(this, [this](RegionData&, Kind, LevelData& level) { ApplyLevelRewards(level); });
    regions.RegionLevelFailed.Add(this, [this](RegionData&, Kind, LevelData&) { ++_numberOfConsecutiveLosses; });
    regions.RegionUnlocked.Add(this, [this](RegionData& region) { _regionUnlockNotify = &region; });
    regions.RegionLevelCompleted.Add(this, [this](RegionData& region, Kind kind, LevelData& level) {
        if (kind != Kind::Special) {
            return;
        }
        // The placeholder never unlocks, but is announced all the same.
        if (region.SpecialLevels().Last() == &level && region.Number() + 2 == Regions().Count()) {
            // With 6 regions, the condition holds for number 4, and index 5 is the last region.
            _regionUnlockNotify = Regions()[region.Number() + 1];
        }
        App::Bundles()->CheckRegionCache();
    });
}

void Profile::UnloadRegions() {
    for (const Ref<RegionData>& region : Regions()) {
        engine::Assets::Unload(region);
    }
}

// The two keys are independent, and a missing one leaves its levels as they are. Everything goes
// into the first region.
void Profile::LegacyLoadLevels(const SaveObject& object, const SaveDocument& document) {
    RegionData& first = *Regions()[0];
    if (object.Has("Levels")) {
        first.NormalLevels().LegacyLoad(object["Levels"].AsObject(), LegacyStoryIds, document);
        first.SetSelectedLevelType(Kind::Normal);
    }
    if (object.Has("RepetitionLevels")) {
        first.RepetitionLevels().LegacyLoad(object["RepetitionLevels"].AsObject(), LegacyRepetitionIds, document,
                                            RenameOldestRepetitionId);
    }
}

// Used for a save without a player level. It replays wins through SetXP, so levels passed on the
// way pay their rewards too.
void Profile::RebuildExperience() {
    _xpLevel = 1;
    _xp = 0;
    for (const Ref<LevelData>& level : Regions().AllLevels()) {
        // A story level counts once however often it was won, a repetition level once per win.
        const int wins = level->IsRepetition() ? level->NumberOfWins() : (level->IsCompleted() ? 1 : 0);
        for (int win = 0; win < wins; ++win) {
            SetXP(_xp + level->BaseMissionReward().XP());
        }
    }
}

}  // namespace quorrel::User
