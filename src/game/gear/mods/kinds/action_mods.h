#pragma once

#include "game/gear/mods/mod_data.h"

namespace quorrel::Player {
class CameraMovement;
}

namespace quorrel::Player::Mods {

/// The chance that a killed tournament target explodes.
class BodyBlowMod : public UpgradableModData {
public:
    bool UsesInLevelAction() const override { return true; }
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    float SuccessRate() const { return _successRate; }

private:
    float _successRate = 0;
};

/// The chance that a killing shot freezes a tournament target instead.
class FreezeShotMod : public UpgradableModData {
public:
    bool UsesInLevelAction() const override { return true; }
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    float SuccessRate() const { return _successRate; }

private:
    float _successRate = 0;
};

/// A chance of soft currency for every headshot, more in later cities.
class GoldHeadshotMod : public UpgradableModData {
public:
    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

    int SoftCurAmount() const { return _softCurAmount; }
    void RollRewardChance();

private:
    int _softCurAmount = 0;
    float _successRate = 0.3f;
    bool _hasInitialized = false;
};

/// A chance, rolled once for each reload, that the reload is short.
class InstantReloadMod : public UpgradableModData {
public:
    static void Describe(engine::Type<InstantReloadMod>& type);

    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

    bool MustInstaReload() const { return _mustInstaReload; }
    float InstaReloadTime() const { return _instaReloadTime; }
    void RollReloadChance();
    void ResetReloadChance() { _mustInstaReload = false; }

private:
    float _instaReloadTime = 0.3f;  // seconds
    float _successRate = 0;
    bool _mustInstaReload = false;
    bool _hasInitialized = false;
};

/// After a headshot, by chance, time slows while the player aims, for a few real seconds.
class SlowMotionMod : public UpgradableModData {
public:
    static void Describe(engine::Type<SlowMotionMod>& type);

    bool UsesInLevelAction() const override { return true; }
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
    float _successRate = 0;
    float _slowDownTime = 5;  // real seconds
    bool _mustSlowDown = false;
    float _timeElapsed = 0;
    bool _isShowingFeedback = false;
};

}  // namespace quorrel::Player::Mods
