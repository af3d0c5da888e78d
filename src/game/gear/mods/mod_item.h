#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "game/persistence/save/saveable.h"

namespace engine {
class Component;
}

namespace quorrel::Player::Mods {

class ModData;

/// One mod that the player owns: a kind with its level, stack, experience and, once equipped, the expiry of a
/// temporary unit. The mod manager owns every copy. A copy loaded with an unknown kind stays empty (`ModInfo` none) and
/// is dropped by the manager, and so is one loaded with no unit left (`Amount` below 1). The level, experience and
/// amount read from a save are brought within what the game can reach.
class ModItem : public engine::Tracked, public ISaveable {
public:
    enum class SaveTag { ModID = 0, CurrentLevel = 1, Amount = 2, CurrentXp = 3, ExpireTime = 4 };
    enum class ExpireInfo { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4, Second = 5 };

    ModItem(ModData& info, int startLevel, int startAmount);
    ModItem(const SaveValue& value, const SaveDocument& document);

    engine::Event<ModItem&> ModStartedExecution;
    engine::Event<ModItem&> ModStoppedExecution;
    /// With the old value and the new.
    engine::Event<ModItem&, int, int> ModLevelChanged;
    engine::Event<ModItem&, int, int> ModAmountChanged;
    engine::Event<ModItem&, int, int> ModCurrentXpChanged;
    /// The last unit is gone and the copy has left the owned list; it is freed at the frame's end.
    engine::Event<ModItem&> ModDestroyed;

    /// Stops what runs and refreshes the stats: at every tournament level's start, and when the copy is made.
    void Init();
    engine::Ref<ModData> ModInfo() const { return _modInfo; }
    bool IsTemporary() const;

    int Amount() const { return _amount; }
    /// Clamped to 0..the kind's maximum. Below 1 the copy is unequipped and leaves the owned list.
    void SetAmount(int amount);
    int CurrentLevel() const { return _currentLevel; }
    /// Clamped to 1..the kind's maximum; the maximum level holds no experience.
    void SetCurrentLevel(int level);
    int CurrentXp() const { return _currentXp; }
    /// Gains at most one level a write; a temporary copy or one at the top stays at 0.
    void SetCurrentXp(int experience);
    int XpToNextLvl() const { return _xpToNextLvl; }
    void SetXpToNextLvl(int experience) { _xpToNextLvl = experience; }
    int AwardXp() const { return _awardXp; }
    void SetAwardXp(int experience) { _awardXp = experience; }

    engine::DateTime ExpireTime() const { return _expireTime; }
    void SetExpireTime(engine::DateTime time) { _expireTime = time; }
    bool ExpireTimeDirty() const { return _expireTimeDirty; }
    void SetExpireTimeDirty(bool dirty) { _expireTimeDirty = dirty; }
    /// The kind's duration for a temporary copy; the longest span for an upgradable one.
    engine::TimeSpan TotalDuration() const;
    /// Negative once expired.
    engine::TimeSpan RemaningTime() const;
    /// How much of a timed unit's time has gone, 0 to 1; 1 without a duration.
    float ElapsedShare() const;
    engine::TimeSpan CustomDuration() const { return _customDuration; }
    /// Restarts the running unit's time with this span.
    void SetCustomDuration(engine::TimeSpan span);

    std::string ModDesciption();
    void UpdateStats();
    void Execute(engine::Component& host);
    void Stop();
    /// The kind's in-app action while this copy is equipped, if it has one.
    const std::optional<engine::RoutineHandle>& AppRoutine() const { return _appRoutine; }
    void SetAppRoutine(std::optional<engine::RoutineHandle> routine) { _appRoutine = std::move(routine); }

    /// While an expiry is pending, every menus or level load checks it again.
    void SetUpEventListeners();
    void CleanEventListeners();
    void MustCheckExpiration();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void FollowCurve();
    void KeepReachable();

    engine::Ref<ModData> _modInfo;
    int _amount = 1;
    int _currentLevel = 1;
    int _currentXp = 0;
    int _xpToNextLvl = 1;
    int _awardXp = 1;
    engine::DateTime _expireTime;
    bool _expireTimeDirty = true;
    engine::TimeSpan _totalDuration;
    engine::TimeSpan _customDuration;
    bool _listening = false;
    std::optional<engine::RoutineHandle> _appRoutine;
};

}  // namespace quorrel::Player::Mods
