#pragma once

#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "game/gear/mods/mod_data.h"
#include "game/mission/event_manager.h"
#include "game/shooter/hit_info.h"

namespace engine {
class SceneObject;
class Shader;
}  // namespace engine

namespace quorrel {
class Explosion;
namespace Person {
class Person;
}
}  // namespace quorrel

namespace quorrel::Player::Mods {

/// An upgradable kind that acts in tournament levels on a roll, likelier at higher levels: its success rate is
/// c0 + c1·level to two decimals, and its description shows that rate in per cent.
class ChanceModData : public UpgradableModData {
public:
    bool UsesInLevelAction() const override { return true; }
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    float SuccessRate() const { return _successRate; }

    /// Whether a tournament target that is not itself a bomb: the only kind that explodes or freezes.
    static bool CheckforTournamentTarget(const engine::SceneObject& target);
    static bool Checkforbomber(const engine::SceneObject& target);

protected:
    /// The freeze's, the short reload's and slow motion's rate by default: 0.30 at level 1, 0.80 at level 20.
    explicit ChanceModData(float c0 = 0.2737f, float c1 = 0.0263f) : _rateBase(c0), _ratePerLevel(c1) {}

    bool Roll() const;

private:
    float _rateBase;
    float _ratePerLevel;
    float _successRate = 0;
};

/// The chance that a killed tournament target explodes, hurting those around it. The blast comes at once, and what it
/// shows waits for the kill cam to end.
class BodyBlowMod : public ChanceModData {
public:
    static void Describe(engine::Type<BodyBlowMod>& type);

    BodyBlowMod() : ChanceModData(0.18f, 0.021f) {}

    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;

    void RollExplosionChance(const Hits& hits);
    void WaitKillCam(const EventManager::Event& event);
    void DoExplosionFeedback();
    /// A blast is due, or its feedback still to show.
    bool MustExplode() const { return _mustExplode; }

private:
    void Explode(const engine::SceneObject& target);

    engine::Ref<engine::SceneObject> _explosionGroundTemplate;
    engine::Ref<engine::SceneObject> _explosionAirTemplate;
    bool _hasInitialized = false;
    engine::Ref<engine::SceneObject> _targetHit;
    bool _mustExplode = false;
    engine::Ref<Explosion> _curExplosion;
};

/// The chance that a killing shot turns a tournament target to ice instead: it stiffens and pales, and the next shot
/// shatters it. The person's damage asks `RollFreezeChance`.
class FreezeShotMod : public ChanceModData {
public:
    struct FreezeInfo {
        float CurTime = 0;  // seconds
        float EndTime = 0;
    };

    static void Describe(engine::Type<FreezeShotMod>& type);

    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;

    /// Whether the person freezes rather than dies; on yes, the look follows on the mod manager's object.
    bool RollFreezeChance(Person::Person& person);
    /// The people still stiffening.
    size_t StiffeningCount() const { return _frozenTargets.size(); }

private:
    engine::Routine ApplyFreeze(engine::Ref<Person::Person> person);
    void Stiffen(Person::Person& person, FreezeInfo& info) const;

    float _freezeTiming = 1;  // seconds
    engine::Color _freezeTintColor{0.7f, 0.9f, 1, 1};
    engine::Ref<engine::Shader> _freezeShader;
    engine::Ref<engine::SceneObject> _freezeEffectTemplate;
    bool _hasInitialized = false;
    std::vector<std::pair<engine::Ref<Person::Person>, FreezeInfo>> _frozenTargets;
};

/// A chance of soft currency for every headshot, more in later cities.
class GoldHeadshotMod : public ChanceModData {
public:
    GoldHeadshotMod() : ChanceModData(0.3f, 0) {}

    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

    int SoftCurAmount() const { return _softCurAmount; }
    void RollRewardChance();

private:
    int _softCurAmount = 0;
    bool _hasInitialized = false;
};

/// A chance, rolled once for each reload, that the reload is short.
class InstantReloadMod : public ChanceModData {
public:
    static void Describe(engine::Type<InstantReloadMod>& type);

    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;

    bool MustInstaReload() const { return _mustInstaReload; }
    float InstaReloadTime() const { return _instaReloadTime; }
    void RollReloadChance();
    void ResetReloadChance() { _mustInstaReload = false; }

private:
    float _instaReloadTime = 0.3f;  // seconds
    bool _mustInstaReload = false;
    bool _hasInitialized = false;
};

/// After a headshot, by chance, time slows while the player aims, for a few real seconds.
class SlowMotionMod : public ChanceModData {
public:
    static void Describe(engine::Type<SlowMotionMod>& type);

    engine::Routine ModInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

    float SlowDownTime() const { return _slowDownTime; }
    void RollSlowdownChance();
    /// One step of the loop, `dt` real seconds after the last.
    void Step(float dt, bool aiming);

private:
    float _slowMotionTimeScale = 0.3f;
    float _slowDownTransSpeed = 6;
    float _slowDownReturnSpeed = 4;
    float _slowDownTime = 5;  // real seconds
    bool _mustSlowDown = false;
    float _timeElapsed = 0;
    bool _isShowingFeedback = false;
};

}  // namespace quorrel::Player::Mods
