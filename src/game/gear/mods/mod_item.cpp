/*
 * Keeps the state of one owned mod and tells its kind when to refresh, start and stop. Stats and
 * running flags sit on the `ModData` shared by all copies of a kind, which is why descriptions and
 * execution refresh it for this copy first. Level, experience and amount change through setters
 * that keep the limits and report by event. An amount of 0 leads on to the mod manager, which
 * takes the copy out of its slot and its owned list. Loading finds the kind through that manager
 * and then pulls the saved numbers back into range.
 */
#include "game/gear/mods/mod_item.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_manager.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Player::Mods {
namespace {

// Without a mod manager, no copy counts as equipped.
bool InSlot(const ModItem& item) {
    const engine::Ref<ModManager> manager = App::ModManager();
    return manager && manager->ModSlotListContainer().GetSlot(item) != nullptr;
}

}  // namespace

// Only a temporary kind starts with a stack: a start amount of 5 gives 5 units there but 1 for an
// upgradable kind, and 0 gives 1 for both. The level is raised to at least 1 here but not capped
// at the kind's maximum.
ModItem::ModItem(ModData& info, int startLevel, int startAmount) : _modInfo(&info) {
    _currentLevel = std::max(1, startLevel);
    _amount = info.GetModType() == ModType::Temporary && startAmount >= 1 ? startAmount : 1;
    Init();
}

ModItem::ModItem(const SaveValue& value, const SaveDocument& document) {
    Load(value, document);
    if (_modInfo) {
        // For an upgradable kind this also sets the amount back to 1, whatever the save held, so
        // only temporary copies can come out of a load with no unit left.
        Init();
    }
}

bool ModItem::IsTemporary() const {
    return _modInfo && _modInfo->GetModType() == ModType::Temporary;
}

void ModItem::Init() {
    Stop();
    if (InSlot(*this)) {
        UpdateStats();
    }
    if (!IsTemporary()) {
        _amount = 1;
        FollowCurve();
        return;
    }
    // The refresh comes before the duration is read, since the duration is held by the kind and
    // can change with the copy's level.
    UpdateStats();
    _totalDuration = static_cast<const TemporaryModData&>(*_modInfo).Duration();
}

// Sets both the need for the next level and the worth as a duplicate to 2 to the power of the
// level: 8 at level 3, 16 at level 4. It must run again whenever the level is changed without a
// stats refresh.
void ModItem::FollowCurve() {
    if (_modInfo && !IsTemporary()) {
        const int experience = ModData::CalcStat(_currentLevel, ModStatCurve::PowerOf2);
        _xpToNextLvl = experience;
        _awardXp = experience;
    }
}

void ModItem::SetAmount(int amount) {
    const int old = _amount;
    _amount = std::clamp(amount, 0, _modInfo->MaxAmount());
    // Raised on every write, even when clamping leaves the amount as it was, and before the copy
    // is unequipped or forgotten.
    ModAmountChanged(*this, old, _amount);
    if (_amount >= 1) {
        return;
    }
    const engine::Ref<ModItem> self(this);
    if (const engine::Ref<ModManager> manager = App::ModManager()) {
        if (manager->ModSlotListContainer().GetSlot(*this)) {
            manager->UnequipMod(*this);
        }
    }
    if (IsTemporary()) {
        CleanEventListeners();
    }
    ModDestroyed(*this);
    // Last, since the manager frees the copy.
    if (const engine::Ref<ModManager> manager = App::ModManager(); manager && self) {
        manager->ForgetOwnedMod(*this);
    }
}

void ModItem::SetCurrentLevel(int level) {
    const int old = _currentLevel;
    _currentLevel = std::clamp(level, 1, _modInfo->MaxLevel());
    // The kind works out its stats from the copy, so the new level has to be stored first.
    UpdateStats();
    if (_currentLevel >= _modInfo->MaxLevel()) {
        _currentXp = 0;
    }
    ModLevelChanged(*this, old, _currentLevel);
}

void ModItem::SetCurrentXp(int experience) {
    if (_currentLevel >= _modInfo->MaxLevel() || IsTemporary()) {
        _currentXp = 0;
        return;
    }
    const int old = _currentXp;
    _currentXp = experience;
    if (experience >= _xpToNextLvl) {
        // The rest is worked out before the level rises, because the stats refresh may change the
        // need and reaching the top level resets the experience to 0. With a need of 8, a write of
        // 10 leaves 2 and goes up one level. A rest above the new need waits for the next write.
        _currentXp = experience - _xpToNextLvl;
        SetCurrentLevel(_currentLevel + 1);
    }
    ModCurrentXpChanged(*this, old, _currentXp);
}

engine::TimeSpan ModItem::TotalDuration() const {
    return IsTemporary() ? static_cast<const TemporaryModData&>(*_modInfo).Duration() : engine::TimeSpan::MaxValue();
}

engine::TimeSpan ModItem::RemaningTime() const {
    return _expireTime - Ovix::AppDateTime::UtcNow();
}

void ModItem::SetCustomDuration(engine::TimeSpan span) {
    _customDuration = span;
    _expireTime = Ovix::AppDateTime::UtcNow() + span;
}

std::string ModItem::ModDesciption() {
    // Copies of one temporary kind at different levels share the same kind object, so the text
    // would show another copy's figures without this refresh.
    UpdateStats();
    return _modInfo->GetModDescription();
}

void ModItem::UpdateStats() {
    if (_modInfo) {
        _modInfo->UpdateAllModStats(*this);
    }
}

void ModItem::Execute(engine::Component& host) {
    // The flag belongs to the kind, so a second start is ignored whichever copy asks for it.
    if (_modInfo->IsExecutingInLevel()) {
        return;
    }
    UpdateStats();
    engine::Log::Info("{} started executing in level!", _modInfo->Title());
    _modInfo->ExecuteInLevel(host);
    ModStartedExecution(*this);
}

// `ModStoppedExecution` is raised once even if both actions were running, and not at all if
// neither was.
void ModItem::Stop() {
    if (!_modInfo || (!_modInfo->IsExecutingInLevel() && !_modInfo->IsExecutingInApp())) {
        return;
    }
    if (_modInfo->IsExecutingInLevel()) {
        _modInfo->StopInLevel();
    }
    if (_modInfo->IsExecutingInApp()) {
        _modInfo->StopInAppAction(*this);
    }
    ModStoppedExecution(*this);
}

void ModItem::SetUpEventListeners() {
    // Removing first keeps a single registration per event when the timer is set up again for the
    // next unit.
    CleanEventListeners();
    App::MenusLoaded.Add(this, &ModItem::MustCheckExpiration);
    App::LevelLoaded.Add(this, [this](const std::string&, int) { MustCheckExpiration(); });
    _listening = true;
}

void ModItem::CleanEventListeners() {
    if (_listening) {
        App::MenusLoaded.RemoveAll(this);
        App::LevelLoaded.RemoveAll(this);
        _listening = false;
    }
}

void ModItem::MustCheckExpiration() {
    // A stack outside the slots has no unit running, so its old expiry must not use one up.
    if (IsTemporary() && InSlot(*this)) {
        static_cast<TemporaryModData&>(*_modInfo).CheckExpired(*this);
    }
}

SaveValue ModItem::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::ModID, _modInfo->UniqueId());
    object.Set(SaveTag::CurrentLevel, _currentLevel);
    object.Set(SaveTag::Amount, _amount);
    if (!IsTemporary()) {
        object.Set(SaveTag::CurrentXp, _currentXp);
    } else if (InSlot(*this)) {
        const engine::DateTime& time = _expireTime;
        SaveObject expiry;
        expiry.Set(ExpireInfo::Year, time.Year());
        expiry.Set(ExpireInfo::Month, time.Month());
        expiry.Set(ExpireInfo::Day, time.Day());
        expiry.Set(ExpireInfo::Hour, time.Hour());
        expiry.Set(ExpireInfo::Minute, time.Minute());
        expiry.Set(ExpireInfo::Second, time.Second());
        object.Set(SaveTag::ExpireTime, std::move(expiry));
    }
    return object;
}

void ModItem::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object[SaveTag::ModID].IsString()) {
        // `ModManager::Load` builds copies this way, so `App::ModManager()` must already return
        // the manager, with its kinds filled in, or the entry ends up without a kind and is
        // dropped.
        if (const engine::Ref<ModManager> manager = App::ModManager()) {
            _modInfo = manager->GetModFromId(object[SaveTag::ModID].AsString());
        }
    }
    if (object.Has(SaveTag::CurrentLevel)) {
        _currentLevel = object[SaveTag::CurrentLevel].AsInt();
    }
    if (object.Has(SaveTag::Amount)) {
        _amount = object[SaveTag::Amount].AsInt();
    }
    if (object.Has(SaveTag::CurrentXp)) {
        _currentXp = object[SaveTag::CurrentXp].AsInt();
    }
    if (object[SaveTag::ExpireTime].IsObject()) {
        const SaveObject& expiry = object[SaveTag::ExpireTime].AsObject();
        // A missing part reads as 0, so an entry without a month gives no valid date and counts as
        // run out.
        const auto part = [&](ExpireInfo info) { return expiry.Get(info, 0.0).AsInt(); };
        const int year = part(ExpireInfo::Year);
        const int month = part(ExpireInfo::Month);
        const int day = part(ExpireInfo::Day);
        const int hour = part(ExpireInfo::Hour);
        const int minute = part(ExpireInfo::Minute);
        const int second = part(ExpireInfo::Second);
        // A broken date counts as run out, rather than stopping the load.
        _expireTime = engine::DateTime::IsValid(year, month, day, hour, minute, second)
                          ? engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc)
                          : engine::DateTime::MinValue();
        // Marks the expiry as one to keep, so that equipping after the load carries on the saved
        // clock.
        _expireTimeDirty = false;
    }
    FollowCurve();
    KeepReachable();
}

void ModItem::KeepReachable() {
    if (!_modInfo) {
        return;
    }
    // The level feeds the experience curve, 2 to the power of the level: out of range, it would overflow.
    _currentLevel = std::clamp(_currentLevel, 1, std::max(1, _modInfo->MaxLevel()));
    FollowCurve();
    // Every write of the experience that reaches the next level spends it, and no award is worth more than the next
    // level of a copy at that level or above, so what remains is always below the next level's need.
    const bool holdsExperience = !IsTemporary() && _currentLevel < _modInfo->MaxLevel();
    // At level 3 the need is 8, so a saved 50 becomes 7 and a negative value becomes 0.
    _currentXp = holdsExperience ? std::clamp(_currentXp, 0, _xpToNextLvl - 1) : 0;
    // Only the upper end is cut. An amount below 1 stays as it is, so that the manager can
    // recognise and drop the copy.
    _amount = std::min(_amount, _modInfo->MaxAmount());
}

// Measured against the kind's duration: of 600 seconds with 150 left, 0.75 has gone. An expired
// unit has negative time left and is held at 1, while a custom span of 900 seconds would start at
// -0.5 and is held at 0.
float ModItem::ElapsedShare() const {
    const double total = TotalDuration().TotalSeconds();
    const double left = RemaningTime().TotalSeconds();
    return total > 0 ? std::clamp(static_cast<float>((total - left) / total), 0.0f, 1.0f) : 1;
}

}  // namespace quorrel::Player::Mods
