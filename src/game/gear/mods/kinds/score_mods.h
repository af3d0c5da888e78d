#pragma once

#include "game/gear/mods/mod_data.h"
#include "game/shooter/hit_info.h"

namespace quorrel::Player::Mods {

/// Consecutive qualifying hits pay 0, 1, 2 ... bonus points up to the level; a miss starts the series again.
class FrenzyMod : public TemporaryModData {
public:
    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

    int FrenzyCount() const { return _frenzyCounter; }
    bool WasFrenzyHit() const { return _wasFrenzyHit; }
    void CheckFrenzy(const Hits& hits);
    void FrenzyHit();
    void ResetFrenzy(const engine::Vector3& impact);

private:
    int _frenzyCap = 1;
    int _frenzyCounter = 0;
    bool _hasInitialized = false;
    bool _wasFrenzyHit = false;
};

/// Raises the tournament level's score cap by a share of its target.
class MoreSkullCoinsMod : public TemporaryModData {
public:
    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    float PointMult() const { return _pointMult; }

private:
    float _pointMult = 0;
    bool _hasInitialized = false;
};

/// Bonus points for every headshot.
class SkullHeadshotMod : public TemporaryModData {
public:
    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void GainPoints();
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    int PointAward() const { return _pointAward; }

private:
    int _pointAward = 1;
};

/// Has a duration and a description, and changes nothing in play.
class ExtraDamageMod : public TemporaryModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
};

}  // namespace quorrel::Player::Mods
