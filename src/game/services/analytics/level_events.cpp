/*
 * Turns the start, win, loss and completion of a level into analytics events, and keeps in the
 * stored settings what must be remembered between them: attempts, tags for events already sent,
 * and a record of the player's progression. StartLevel counts the attempts that CompletedLevel and
 * DoPauseEvents later read through GetAttempts. LogPPStatus opens the progression record after a
 * win, and the first start of a progress level closes it through LogPPSolution. Time-limited event
 * levels take a path of their own, and other levels outside a region are ignored by the start,
 * win, completion and loss events.
 */
#include "game/services/analytics/level_events.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/adjust.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/descriptors.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/analytics/event_type.h"
#include "game/services/analytics/facade.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/store_order.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics {
namespace {

using engine::Json;
using engine::Ref;
using engine::Settings;

/// The stored settings that remember a repetition, for a city's first repeatable level and for its others.
struct RepetitionTags {
    const char* repetition;
    const char* multikill;
};

constexpr const char* TagAttempts = "AnalyticsAttempts_Level_";
constexpr RepetitionTags StartTags{"AnalyticsAlreadyStartRepetitionTimes_", "AnalyticsAlreadyStartMultiKillTimes_"};
constexpr RepetitionTags WonTags{"AnalyticsAlreadyWonRepetitionTimes_", "AnalyticsAlreadyWonMultiKillTimes_"};
constexpr int SessionBucketSeconds = 5;

Json FirstTimeParameters(const LevelData& level) {
    return Parameters{{"LevelNumber_Weapon", GetLevelNumber(level) + "_" + SelectedWeaponText()},
                      {"Weapon", SelectedWeaponText()},
                      {"LevelDesc", GetLevelNumber(level)}};
}

// The region and type become part of the event's name, as in "WonLevel_1_N", while the level's
// number travels as "LevelDesc".
void SendFirstTime(const std::string& prefix, const LevelData& level, const Json& parameters) {
    LogOneTimeEvent(prefix + GetRegionAndType(level), Parameters{{"LevelDesc", GetLevelNumber(level)}}, parameters);
}

void SendFirstTimeInOrder(const std::string& prefix, const LevelData& level) {
    Json parameters = FirstTimeParameters(level);
    // AddToCounter returns the count with this call included, so the first event sent this way has
    // order 0. All prefixes share the one counter.
    parameters.Set("LevelOrder", AddToCounter("levelOrder") - 1);
    SendFirstTime(prefix, level, parameters);
}

// Sends once for each number that GetLevelNumber gives. The tag joins the kind of repetition with
// that number, so the eighth round of a level with 7 wins is tagged "007". The region is not part
// of the tag. A level with a negative number sends nothing.
void SendOncePerRepetition(const std::string& prefix, const LevelData& level, RepetitionTags tags) {
    const std::string tag = (level.Number() == 0 ? tags.repetition : tags.multikill) + GetLevelNumber(level);
    if (level.Number() >= 0 && Settings().GetInt(tag) == 0) {
        SendFirstTimeInOrder(prefix, level);
        // Saved at once, so that the tag also holds in later runs. StartLevel relies on this, as
        // it returns without saving after a repetition.
        Settings().SetInt(tag, 1);
        SaveStoredSettings();
    }
}

// Compares addresses, so `level` must be the very object held by the first region's list. The two
// checks are independent: in a list of one level, that level is both the first and the last.
void ReportMilestones(const LevelData& level) {
    const LevelList& specOps = App::User()->Regions()[0]->SpecialLevels();
    if (specOps[0] == &level) {
        Ads::Adjust::FinishedFirstSpecOpsFirstRegion();
    }
    if (specOps.Last() == &level) {
        Ads::Adjust::FinishedLastSpecOpsFirstRegion();
    }
}

// Capitalised, unlike the "true" and "false" of "RewardBonusActive". Events are grouped by their
// texts, so the two forms are not interchangeable.
std::string AsText(bool flag) {
    return flag ? "True" : "False";
}

void AddRifleNeeds(Json& parameters, const WeaponData& rifle, const LevelData& story, const LevelData& specOps) {
    parameters.Set("NewWeaponNeededN", AsText(story.HasRecommendedWeaponParams(rifle.MaxedParams())));
    parameters.Set("NewWeaponNeededS", AsText(specOps.HasRecommendedWeaponParams(rifle.MaxedParams())));
    parameters.Set("UpgradeNeededN", AsText(story.HasRecommendedWeaponParams(rifle.UpgradedParams())));
    parameters.Set("UpgradeNeededS", AsText(specOps.HasRecommendedWeaponParams(rifle.UpgradedParams())));
    parameters.Set("BestRifle", GetWeaponText(&rifle));
}

// Resets everything that LogPPSolution will report, so nothing collected before this win leaks
// into the next solution. "Waited" and "None" are starting values, which stand unless something
// replaces them before the solution is sent.
void BeginProgressionRecord(const LevelData& won, const LevelData& story, const LevelData& specOps) {
    for (const char* counter : {"PPGrindR", "PPGrindM", "PPGrindD"}) {
        Settings().SetInt(counter, 0);
    }
    for (const char* list : {"PPNewWeapons", "PPIAPs", "PPUpgrades"}) {
        Settings().SetString(list, "");
    }
    // The energy left at the time of the win. LogPPSolution compares it with the cost of the level
    // started next.
    Settings().SetInt("PPOldEnergy", App::User()->Energy());
    Settings().SetString("PPPrevLevelWon", GetLevelDesc(&won));
    Settings().SetString("PPEnergy", "Waited");
    Settings().SetString("PPDelivery", "None");
    Settings().SetString("PPNextLevelN", GetLevelDesc(&story));
    Settings().SetString("PPNextLevelS", GetLevelDesc(&specOps));
    // Allows exactly one solution for this record. LogPPSolution takes the flag back.
    Settings().SetInt("CanLogPPSolution", 1);
}

std::string EventCode(const LevelData& level) {
    const Ref<TimeLimitedEventData>& event = level.TimeLimitedEvent();
    return event ? event->AnalyticsCode() : std::string();
}

// The step counts from 1 and the wins are padded, so a level numbered 1 with 7 wins sends step 2
// and "007". Without an event the name is empty.
Json EventParameters(const LevelData& level) {
    return Parameters{{"EventName", EventCode(level)},
                      {"Step", level.Number() + 1},
                      {"LevelNumber", engine::ToText(level.NumberOfWins(), "D3")},
                      {"TotalCount", TimeEventsPlayCount()}};
}

}  // namespace

void StartLevel(const LevelData& level) {
    if (level.IsTimeEvent()) {
        Send("StartLevelEvent", EventParameters(level));
        LogOneTimeEvent("PlayedEvent", Parameters{{"EventName", EventCode(level)}});
        return;
    }
    if (!level.BelongsToRegion()) {
        return;
    }
    LogEconomySummary(level);
    Send("StartLevel_" + GetRegionAndType(level), Parameters{{"LevelDesc", GetLevelNumber(level)}});
    // Repetitions are remembered by number rather than by attempts, so the counter below never
    // includes them.
    if (level.IsRepetition()) {
        SendOncePerRepetition("StartLevel_", level, StartTags);
        return;
    }
    // A count of 1 means the first start on this install. Only that start can send the one-time
    // event and close the progression record.
    if (AddToCounter(TagAttempts + level.UniqueId()) == 1) {
        SendFirstTimeInOrder("StartLevel_", level);
        if (level.IsProgressLevel()) {
            LogPPSolution(level);
        }
    }
    // Needed on later attempts too, since the counter has grown even when no one-time event was
    // sent.
    SaveStoredSettings();
}

void WinLevel(const LevelData& level) {
    if (level.IsTimeEvent()) {
        Send("WonLevelEvent", EventParameters(level));
        AddToCounter("PPGrindE");
        return;
    }
    if (!level.BelongsToRegion()) {
        return;
    }
    Send("WonLevel_" + GetRegionAndType(level), Parameters{{"LevelDesc", GetLevelNumber(level)}});
    // Wins that do not advance the player count as grind. "Daily" is asked first, so a daily level
    // counts under "PPGrindD" whatever its number. LogPPSolution reports these counters.
    if (!level.IsProgressLevel()) {
        AddToCounter("PPGrind" + (level.IsDaily() ? "D" : GetRepetitionPrefix(level.Number())));
    }
}

// Must run before the win is counted: a repetition started with 7 wins was sent as "007", and its
// completion has to carry the same number.
void CompletedLevel(const LevelData& level) {
    if (!level.BelongsToRegion()) {
        return;
    }
    if (level.IsRepetition()) {
        SendOncePerRepetition("WonLevel_", level, WonTags);
        return;
    }
    Json parameters = FirstTimeParameters(level);
    // The fallback of 1 covers a level with no recorded start, as a level that was won has been
    // tried at least once.
    parameters.Set("Attempts", GetBucket(GetAttempts(level, 1), 10, 2));
    // Left out when neither boost is enabled, so a missing value differs from "false", which means
    // enabled but not running.
    if (App::EnabledHeadshotRewardBoost() || App::EnabledDailyRewardBoost()) {
        const Ref<RewardBoostInteractor> boost = App::RewardBoostInteractor();
        parameters.Set("RewardBonusActive", std::string(boost && boost->IsActive() ? "true" : "false"));
    }
    SendFirstTime("WonLevel_", level, parameters);
    ReportMilestones(level);
}

// Only levels of a region replace an empty message by "None". Time events send it as it is.
void LoseLevel(const LevelData& level, const std::string& failMessage) {
    if (level.IsTimeEvent()) {
        Json parameters = EventParameters(level);
        parameters.Set("FailMessage", failMessage);
        Send("LoseLevelEvent", std::move(parameters));
    } else if (level.BelongsToRegion()) {
        Send("LoseLevel_" + GetRegionAndType(level),
             Parameters{{"LevelDesc", GetLevelNumber(level)},
                        {"FailMessage", failMessage.empty() ? "None" : failMessage}});
    }
}

// Reads the counter that StartLevel raises. The fallback is returned when no start was stored.
int GetAttempts(const LevelData& level, int fallback) {
    return Settings().GetInt(TagAttempts + level.UniqueId(), fallback);
}

// Describes the player's position right after the win, then opens a new record. Energy equal to a
// level's cost is enough: with 5 left and a cost of 5 the flag is "False". Both top lists must
// have a level.
void LogPPStatus(const LevelData& level) {
    const User::Profile& user = *App::User();
    const LevelData& story = *user.Regions().Top()->NormalLevels().Top();
    const LevelData& specOps = *user.Regions().Top()->SpecialLevels().Top();
    Json parameters = Parameters{{"LevelWon", GetLevelDesc(&level)},
                                 {"NextLevelN", GetLevelDesc(&story)},
                                 {"NextLevelS", GetLevelDesc(&specOps)},
                                 {"OutOfEnergyN", AsText(user.Energy() < story.EnergyCost())},
                                 {"OutOfEnergyS", AsText(user.Energy() < specOps.EnergyCost())}};
    if (const Ref<WeaponData> rifle = user.BestRifleOwned(); rifle && user.SelectedWeapon()) {
        AddRifleNeeds(parameters, *rifle, story, specOps);
    }
    Send("PPStatus", std::move(parameters));
    BeginProgressionRecord(level, story, specOps);
}

void LogPPSolution(const LevelData& level) {
    engine::StoredSettings& settings = Settings();
    if (settings.GetInt("CanLogPPSolution") == 0) {
        return;
    }
    // Cleared before anything is sent, so further starts send no solution until LogPPStatus opens
    // the next record.
    settings.SetInt("CanLogPPSolution", 0);
    // Energy that already sufficed at the win was no obstacle. With 6 left and a cost of 5 the
    // text becomes "None"; with 4 left the stored value stays, "Waited" if nothing changed it.
    if (settings.GetInt("PPOldEnergy") >= level.EnergyCost()) {
        settings.SetString("PPEnergy", "None");
    }
    Json parameters = Parameters{{"LevelStarted", GetLevelDesc(&level)},
                                 {"PrevLevelWon", settings.GetString("PPPrevLevelWon")},
                                 {"Energy", settings.GetString("PPEnergy")},
                                 {"Delivery", settings.GetString("PPDelivery")},
                                 {"IAP", settings.GetString("PPIAPs")}};
    if (App::User()->SelectedWeapon()) {
        parameters.Set("NewWeapon", settings.GetString("PPNewWeapons"));
        // The weapon in hand is appended to the collected upgrades, so the text names it even when
        // that list is empty.
        parameters.Set("Upgrades", settings.GetString("PPUpgrades") + SelectedWeaponText());
        parameters.Set("BestRifle", GetWeaponText(App::User()->BestRifleOwned()));
    }
    // With two wins under R, none under M and one under D this reads "R2M0D1".
    parameters.Set("Grind", engine::Format("R{0}M{1}D{2}", settings.GetInt("PPGrindR"), settings.GetInt("PPGrindM"),
                                           settings.GetInt("PPGrindD")));
    Send("PPSolution", std::move(parameters));
}

void LogPPDelivery() {
    Send("PPWaitingDelivery", Parameters{{"LevelWon", Settings().GetString("PPPrevLevelWon")},
                                         {"NextLevelN", Settings().GetString("PPNextLevelN")},
                                         {"NextLevelS", Settings().GetString("PPNextLevelS")}});
}

// Sends two pairs of events that differ in their names and in the session time: one has the exact
// seconds, the other the seconds rounded down to a step.
void OutOfEnergy() {
    const auto send = [](const std::string& event, const std::string& oneTimeEvent, const Json& sessionTime) {
        Json parameters = AddCurrentLevelDesc();
        parameters.Set("SessionTime", sessionTime);
        Send(event, parameters);
        LogOneTimeEvent(oneTimeEvent, Parameters{{"LevelDesc", GetLevelDesc(App::SelectedLevel())}}, parameters);
    };
    const float seconds = App::SessionLength();
    send("OutOfEnergy", "OutOfEnergy", seconds);
    // The integer division drops the remainder: 47.8 seconds become 47, then 9 steps, then 45.
    // Dividing as floats would undo the rounding.
    send("OutOfEnergyBucket", "BucketedOutOfEnergy",
         engine::FloorToInt(seconds) / SessionBucketSeconds * SessionBucketSeconds);
}

void DoPauseEvents() {
    // The facade is asked for only while it is valid. The reference is copied, so the level stays
    // alive to the end of the function.
    const Ref<LevelData> last = Facade::IsValid() ? Facade::Instance()->LastLevel() : nullptr;
    if (!App::IsValid() || !last) {
        return;
    }
    Json parameters = Parameters();
    if (const Ref<WeaponData> weapon = App::User()->SelectedWeapon()) {
        const RegionData& top = *App::User()->Regions().Top();
        parameters.Set("HasUpgrades",
                       AsText(top.NormalLevels().Top()->HasRecommendedWeaponParams(weapon->UpgradedParams()) ||
                              top.SpecialLevels().Top()->HasRecommendedWeaponParams(weapon->UpgradedParams())));
    }
    parameters.Set("Energy", Facade::Instance()->PlayerEnergy());
    // Attempts and completion belong to the last level selected in this run, while
    // AddCurrentLevelDesc below describes the one App has selected now.
    parameters.Set("LastLevelAttemps", std::to_string(GetAttempts(*last)));
    parameters.Set("IsLevelComplete", AsText(last->IsCompleted()));
    parameters = AddCurrentLevelDesc(std::move(parameters));
    const std::vector<Ref<Store::Order>> orders =
        App::Store() ? App::Store()->PendingOrders() : std::vector<Ref<Store::Order>>();
    // std::ranges::max must not be given an empty range, so the timer is left out when nothing is
    // pending.
    if (!orders.empty()) {
        const engine::DateTime now = App::DateTime().UtcNow();
        // Picks the order that is ready last, so with orders due in 60 and 300 seconds the timer
        // tells of the 300.
        const auto longest = std::ranges::max(orders, {}, [&](const auto& order) { return order->ReadyTime(); });
        parameters.Set("UpgradeTimer", engine::ToText(longest->GetRemainingTime(now).TotalSeconds()));
    }
    Send("SessionEnd", parameters);
}

void RewardBonusStarted() {
    Send(EventType::RewardBonusStart, Parameters{{"TopLevelsDesc", TopLevelsDesc()}});
}

void SilencerReminderShow() {
    Send("SilencerReminderShow", AddCurrentLevelDesc());
}

void SilencerReminderAccepted() {
    Send("SilencerReminderAccepted", AddCurrentLevelDesc());
}

void SilencerReminderRejected() {
    Send("SilencerReminderRejected", AddCurrentLevelDesc());
}

}  // namespace quorrel::Analytics
