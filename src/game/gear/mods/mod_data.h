#pragma once

#include <span>
#include <string>

#include "engine/assets/asset.h"
#include "engine/base/event.h"
#include "engine/scene/routine.h"
#include "widgets/localization.h"

namespace engine {
class Component;
}

namespace quorrel {
class WeaponParams;
namespace Player {
class CharacterShooter;
}
}  // namespace quorrel

namespace quorrel::Player::Mods {

class ModItem;

enum class ModType { Upgradable = 0, Temporary = 1 };

/// Whether a level is running and it is a tournament's: mods act there alone.
bool InTournamentLevel();
/// The running level's player, or none.
engine::Ref<CharacterShooter> LevelShooter();
/// Whether the running level shows its kill cam.
bool InKillCam();
enum class ModStatCurve { XPlusOne = 0, TriangleBase1 = 1, PowerOf2 = 2, DefaultDurationCurve = 3 };

/// One kind of weapon mod, as a data asset below `data/mods/`. The kinds derive from the four bases below and fill in
/// their stats for a level, their description and what they do in a tournament level.
///
/// The two running flags live here rather than on the owned copy: only one copy of a kind can be equipped at a time.
/// They are cleared whenever the asset is loaded or unloaded. An unknown curve is an `engine::Error`.
class ModData : public engine::DataAsset {
public:
    static void Describe(engine::Type<ModData>& type);

    /// With the kind and whether the heads-up display should flash.
    engine::Event<ModData&, bool> ShowModUIFeedback;
    engine::Event<ModData&, bool> DismissModUIFeedback;

    virtual ModType GetModType() const = 0;
    virtual std::string ModTypeString() const = 0;
    virtual bool UsesInAppAction() const { return false; }
    virtual bool UsesInLevelAction() const { return false; }
    /// Runs on the level's mod control and ends once `IsExecutingInLevel` is cleared, or with its host.
    virtual engine::Routine ModInLevelAction();
    virtual void FinalizeInLevelAction() {}
    /// Runs on the mod manager while the copy is equipped, for a kind that `UsesInAppAction`.
    virtual engine::Routine ModInAppAction();
    virtual void FinalizeInAppAction() {}
    virtual void CalcSpecificModStats(int level) = 0;
    virtual void UpdateAllModStats(ModItem& item) = 0;
    virtual std::string GetModDescription() const = 0;

    static float CalcStat(float value, ModStatCurve curve);
    static int CalcStat(int value, ModStatCurve curve);
    /// c0 + c1·x + c2·x² ...; 0 without coefficients.
    static float CalcStat(float value, std::span<const float> coefficients);
    /// c0 + c1·level, rounded half to even to `decimals`.
    static float LevelStat(float c0, float c1, int level, int decimals);

    /// No kind of this game has an in-app action, but equipping asks for one all the same.
    void ExecuteInAppAction(ModItem& item, engine::Component& host);
    void StopInAppAction(ModItem& item);
    void ExecuteInLevel(engine::Component& host);
    void StopInLevel();

    /// Upper case.
    std::string Title() const;
    std::string Description() const { return widgets::Localization::Get(_descriptionKey); }
    const std::string& TitleKey() const { return _titleKey.key; }
    const std::string& AnalyticsKey() const { return _analyticsKey; }
    const std::string& UniqueId() const { return _uniqueId; }
    int MaxLevel() const { return _maxModLevel; }
    int MaxAmount() const { return _maxModAmount; }
    int DropRate() const { return _dropRate; }
    const std::string& IconName() const { return _iconName; }
    bool IsExecutingInApp() const { return _isExecutingInApp; }
    bool IsExecutingInLevel() const { return _isExecutingInLevel; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    void ShowGameUIFeedback(bool flash) { ShowModUIFeedback(*this, flash); }
    void DismissGameUIFeedback(bool flash) { DismissModUIFeedback(*this, flash); }

private:
    widgets::TextKey _titleKey;
    widgets::TextKey _descriptionKey;
    std::string _analyticsKey;
    std::string _uniqueId;
    int _maxModLevel = 20;
    int _maxModAmount = 9999;
    int _dropRate = 0;
    std::string _iconName;
    bool _isExecutingInLevel = false;
    bool _isExecutingInApp = false;
};

/// A kind that is used up: each unit lasts its duration once equipped, and the stack counts the units.
class TemporaryModData : public ModData {
public:
    static void Describe(engine::Type<TemporaryModData>& type);

    ModType GetModType() const override { return ModType::Temporary; }
    std::string ModTypeString() const override;
    void UpdateAllModStats(ModItem& item) override;

    int DurationSeconds() const { return _durationSeconds; }
    void SetDurationSeconds(int seconds) { _durationSeconds = seconds; }
    int DurationMinutes() const { return _durationMinutes; }
    void SetDurationMinutes(int minutes) { _durationMinutes = minutes; }
    int DurationHours() const { return _durationHours; }
    void SetDurationHours(int hours) { _durationHours = hours; }
    engine::TimeSpan Duration() const;
    /// Hours, minutes and seconds, in upper case.
    std::string DurationString() const;

    /// On equipping: a fresh unit gets its expiry, a loaded or displaced one keeps it; then it is watched from `host`.
    void InitExpireTimer(ModItem& item, engine::Component& host);
    /// Takes the unit out of its slot once its time is up, unless the kind is at work in a level.
    void CheckExpired(ModItem& item);

protected:
    /// The temporary kinds' duration grows with the level.
    void SetDurationForLevel(int level);

private:
    engine::Routine WatchExpiry(engine::Ref<ModItem> item);

    int _durationSeconds = 0;
    int _durationMinutes = 0;
    int _durationHours = 0;
};

/// A temporary kind that only changes the weapon's parameters.
class TempStatModData : public TemporaryModData {
public:
    virtual WeaponParams ApplyMod(const WeaponParams& params) const = 0;
};

/// A kind that stays and grows: duplicates merge into experience, and levels raise its stats.
class UpgradableModData : public ModData {
public:
    ModType GetModType() const override { return ModType::Upgradable; }
    std::string ModTypeString() const override;
    void UpdateAllModStats(ModItem& item) override;
};

/// An upgradable kind that only changes the weapon's parameters.
class UpgrStatModData : public UpgradableModData {
public:
    virtual WeaponParams ApplyMod(const WeaponParams& params) const = 0;
};

}  // namespace quorrel::Player::Mods
