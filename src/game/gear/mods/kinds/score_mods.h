#pragma once

#include "game/gear/mods/mod_data.h"
#include "game/shooter/hit_info.h"

namespace quorrel::Player::Mods {

/// A temporary kind that scores in tournament levels, as many points as its level at the most; its description shows
/// that number.
class LevelPointsModData : public TemporaryModData {
public:
    bool UsesInLevelAction() const override { return true; }
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;

protected:
    int LevelPoints() const { return _levelPoints; }

private:
    int _levelPoints = 1;
};

/// Consecutive qualifying hits pay 0, 1, 2 ... bonus points up to the level; a miss starts the series again.
class FrenzyMod : public LevelPointsModData {
public:
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;

    int FrenzyCount() const { return _frenzyCounter; }
    bool WasFrenzyHit() const { return _wasFrenzyHit; }
    void CheckFrenzy(const Hits& hits);
    void FrenzyHit();
    void ResetFrenzy(const engine::Vector3& impact);

private:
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
    /// What the mod adds to the cap of a level with that target score, halves to even. The mission's panel shows the
    /// same figure.
    int CapBonus(int targetScore) const;

private:
    float _pointMult = 0;
    bool _hasInitialized = false;
};

/// Bonus points for every headshot.
class SkullHeadshotMod : public LevelPointsModData {
public:
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void GainPoints();
    int PointAward() const { return LevelPoints(); }
};

/// Has a duration and a description, and changes nothing in play.
class ExtraDamageMod : public TemporaryModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
};

}  // namespace quorrel::Player::Mods
