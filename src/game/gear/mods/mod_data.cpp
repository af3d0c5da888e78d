/*
 * Holds what the mod kinds share: questions about the current level, the arithmetic from level to
 * stat, and the start and stop of a mod's actions. An in-level action runs as a routine on a host
 * component, while a flag in the mod's data records that it is active. Temporary mods add an
 * expiry time, watched by a routine that unequips the item when it has run out; upgradable ones
 * add experience figures. Stats are stored in the data itself, so they reflect the level they were
 * last calculated for.
 */
#include "game/gear/mods/mod_data.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/scalar.h"
#include "engine/base/text.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/mission/level_controller.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Player::Mods {

bool InTournamentLevel() {
    // True also means that the level controller and its data exist; the mods' routines rely on
    // this and use the controller unchecked afterwards.
    return LevelController::Instance() && LevelController::Data() && LevelController::Data()->IsTournament();
}

engine::Ref<CharacterShooter> LevelShooter() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    // Null outside a level, so callers have to check the result.
    return level ? level->Player() : nullptr;
}

bool InKillCam() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level && level->State() == LevelController::LevelState::KillCam;
}

void ModData::Describe(engine::Type<ModData>& type) {
    type.Base<engine::DataAsset>();
    type.Field("titleKey", &ModData::_titleKey).Required();
    type.Field("descriptionKey", &ModData::_descriptionKey).Required();
    type.Field("analyticsKey", &ModData::_analyticsKey);
    type.Field("uniqueId", &ModData::_uniqueId).Required();
    type.Field("maxModLevel", &ModData::_maxModLevel);
    type.Field("maxModAmount", &ModData::_maxModAmount);
    type.Field("dropRate", &ModData::_dropRate);
    type.Field("iconName", &ModData::_iconName);
}

void TemporaryModData::Describe(engine::Type<TemporaryModData>& type) {
    type.Base<ModData>();
    type.Field("durationSeconds", &TemporaryModData::_durationSeconds);
    type.Field("durationMinutes", &TemporaryModData::_durationMinutes);
    type.Field("durationHours", &TemporaryModData::_durationHours);
}

engine::Routine ModData::ModInLevelAction() {
    co_return;
}

float ModData::CalcStat(float value, ModStatCurve curve) {
    // For levels 1, 2, 3 and 4 the curves give 2, 3, 4, 5; then 1, 2, 4, 7; then 1, 2, 4, 8; and
    // last 60, 90, 120, 150. A value outside the enum ends in the error below.
    switch (curve) {
        case ModStatCurve::XPlusOne:
            return value + 1;
        case ModStatCurve::TriangleBase1:
            return (value - 1) * value * 0.5f + 1;
        case ModStatCurve::PowerOf2:
            return std::pow(2.0f, value - 1);
        case ModStatCurve::DefaultDurationCurve:
            return 30 * value + 30;
    }
    throw engine::Error("CalculateModStat: ProgressType not found!");
}

int ModData::CalcStat(int value, ModStatCurve curve) {
    return engine::RoundToInt(CalcStat(static_cast<float>(value), curve));
}

float ModData::CalcStat(float value, std::span<const float> coefficients) {
    float sum = 0;
    for (size_t power = 0; power < coefficients.size(); ++power) {
        // The coefficients run from the lowest power up: the first is the constant part, the
        // second is multiplied by the value, the third by its square. An empty list gives 0.
        sum += coefficients[power] * std::pow(value, static_cast<float>(power));
    }
    return sum;
}

float ModData::LevelStat(float c0, float c1, int level, int decimals) {
    const float coefficients[] = {c0, c1};
    // With 0.27, 0.0265, level 4 and two decimals, the sum 0.376 becomes 0.38. Rounding here lets
    // the effect and the description use the same figure.
    return static_cast<float>(engine::Round(CalcStat(static_cast<float>(level), coefficients), decimals));
}

engine::Routine ModData::ModInAppAction() {
    co_return;
}

void ModData::ExecuteInAppAction(ModItem& item, engine::Component& host) {
    // No kind of this game acts in the menus: `UsesInAppAction` is false for all, so this starts nothing.
    if (UsesInAppAction()) {
        _isExecutingInApp = true;
        item.SetAppRoutine(host.Start(ModInAppAction()));
    }
}

void ModData::StopInAppAction(ModItem& item) {
    if (UsesInAppAction() && item.AppRoutine()) {
        // The order is flag, finalizer, routine; clearing the stored routine at the end makes a
        // second stop do nothing.
        _isExecutingInApp = false;
        FinalizeInAppAction();
        item.AppRoutine()->Stop();
        item.SetAppRoutine(std::nullopt);
    }
}

void ModData::ExecuteInLevel(engine::Component& host) {
    if (_isExecutingInLevel) {
        return;
    }
    // Set before the routine starts, because the routines test this flag and would give up if it
    // were still false.
    _isExecutingInLevel = true;
    host.Start(ModInLevelAction());
}

void ModData::StopInLevel() {
    if (!_isExecutingInLevel) {
        return;
    }
    engine::Log::Info("{} has stopped in level!", Title());
    // Cleared before the finalizer runs. The routine itself is not stopped here: one that still
    // waits for its first frame finds the flag false and leaves without starting anything.
    _isExecutingInLevel = false;
    FinalizeInLevelAction();
}

std::string ModData::Title() const {
    return engine::ToUpper(widgets::Localization::Get(_titleKey));
}

void ModData::OnEnable() {
    // A flag left true would make ExecuteInLevel ignore the next start, so both begin and end
    // false with the asset.
    _isExecutingInLevel = false;
    _isExecutingInApp = false;
}

void ModData::OnDisable() {
    _isExecutingInLevel = false;
    _isExecutingInApp = false;
}

std::string TemporaryModData::ModTypeString() const {
    return widgets::Localization::Get("TemporaryModType");
}

void TemporaryModData::UpdateAllModStats(ModItem& item) {
    CalcSpecificModStats(item.CurrentLevel());
}

void TemporaryModData::SetDurationForLevel(int level) {
    // Replaces only the minutes; hours and seconds stay as the asset has them. Level 1 gives 60
    // minutes and level 3 gives 120.
    _durationMinutes = CalcStat(level, ModStatCurve::DefaultDurationCurve);
}

engine::TimeSpan TemporaryModData::Duration() const {
    return engine::TimeSpan::FromParts(0, _durationHours, _durationMinutes, _durationSeconds);
}

std::string TemporaryModData::DurationString() const {
    // Full minutes are carried out of the seconds, and full hours out of the minutes: 0 hours, 90
    // minutes and 75 seconds are shown as 1, 31 and 15.
    const int minutes = _durationMinutes + _durationSeconds / 60;
    return engine::ToUpper(widgets::Localization::Format("ModDuration", _durationHours + minutes / 60, minutes % 60,
                                                         _durationSeconds % 60));
}

void TemporaryModData::InitExpireTimer(ModItem& item, engine::Component& host) {
    // Only a dirty item gets a new expiry time. Its stats are updated before Duration() is read,
    // since the minutes depend on the level, and the mark is then cleared so that a later call
    // does not extend the time.
    if (item.ExpireTimeDirty()) {
        item.UpdateStats();
        item.SetExpireTime(Ovix::AppDateTime::UtcNow() + Duration());
        item.SetExpireTimeDirty(false);
    }
    // A unit that kept its time, from the save or from a slot it was pushed out of, must be looked at again after the
    // next load as well, or one that runs out during a tournament level would stay on until the game is next started.
    item.SetUpEventListeners();
    host.Start(WatchExpiry(&item));
}

engine::Routine TemporaryModData::WatchExpiry(engine::Ref<ModItem> item) {
    // Looks once a frame. The reference is tested on each pass and again after the loop, as the
    // item may be gone after a wait.
    while (item && item->RemaningTime() > engine::TimeSpan::Zero()) {
        co_await engine::NextFrame();
    }
    if (item) {
        CheckExpired(*item);
    }
}

void TemporaryModData::CheckExpired(ModItem& item) {
    // A mod that runs out while active in a level stays equipped. The watching routine ends all
    // the same, so taking the mod off is left to a later call.
    if (item.RemaningTime() > engine::TimeSpan::Zero() || IsExecutingInLevel()) {
        return;
    }
    item.CleanEventListeners();
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        manager->UnequipMod(item);
    }
}

std::string UpgradableModData::ModTypeString() const {
    return widgets::Localization::Get("UpgradableModType");
}

void UpgradableModData::UpdateAllModStats(ModItem& item) {
    // The same figure serves as the cost of the next level and as the item's own worth: at level 4
    // both are 8, so one more item of equal level covers the step exactly.
    const int experience = CalcStat(item.CurrentLevel(), ModStatCurve::PowerOf2);
    item.SetXpToNextLvl(experience);
    item.SetAwardXp(experience);
    CalcSpecificModStats(item.CurrentLevel());
}

}  // namespace quorrel::Player::Mods
