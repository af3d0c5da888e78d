// Ways of running towards the player, their shots or the person whom they protect.
#pragma once

#include "game/world/people/behaviours/path_runner.h"

namespace quorrel::Person {

/// Runs to near where each of the player's misses lands, and looks round there. It alarms nobody.
class FollowShot : public PathRunner {
public:
    static void Describe(engine::Type<FollowShot>& type);

    FollowShot() { _injurySpeedMultiplier = 1; }

    /// Only stops the others: it takes a miss to start this one.
    void Enable() override { Movement::Enable(); }
    void HandleShotHit(const engine::Vector3& point);

private:
    void OnStart() override;
    bool SetOff() override;
    void RaiseAlarm() override {}
    void OnPathEnd() override;

    float _randomFollowOffset = 1.5f;  // metres

    engine::Vector3 _impact{0.0f};
};

/// Makes in a straight line, through the air too, for a point above the player.
class GoStraightToPlayer : public Runner {
public:
    static void Describe(engine::Type<GoStraightToPlayer>& type);

    GoStraightToPlayer();

private:
    bool SetOff() override;
    void Run() override;

    VantorUtils::Range _yOffset{3, 5};  // metres

    engine::Vector3 _target{0.0f};
};

/// Runs as near as the navigation mesh allows to something that may be off it.
class Pursuer : public PathRunner {
public:
    static void Describe(engine::Type<Pursuer>& type);

private:
    /// The ground nearest the target, searched farther off after each search that finds none.
    engine::Vector3 NextTry(const engine::Vector3& target, int failures, bool& failed) const override;
};

/// Runs to the ground nearest the player. Stopping it makes the body kinematic, so give the person no other behaviour.
class GoToClosestPointToPlayer : public Pursuer {
public:
    static void Describe(engine::Type<GoToClosestPointToPlayer>& type);

    void Disable() override;

private:
    bool SetOff() override;
};

/// Runs after the VIP, wherever they go. With no VIP, the person stays.
class GoToVip : public Pursuer {
public:
    static void Describe(engine::Type<GoToVip>& type);

    void Disable() override;

private:
    bool SetOff() override;
    void Run() override;
    bool WantsNewPath(float /*desiredSpeed*/) override { return true; }

    engine::Vector3 _vipPosition{0.0f};
};

}  // namespace quorrel::Person
