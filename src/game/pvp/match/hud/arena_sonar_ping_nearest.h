#pragma once

#include "game/mission/random/sonar_ping_nearest_target.h"

namespace quorrel {

class ArenaLevelController;

/// The arena's sonar: it pings the living opponent, among those the local player can see from its spot, that lies
/// nearest the line of sight. When none is left for 20 game seconds, the match ends for the local player.
class ArenaSonarPingNearest : public RandomMission::SonarPingNearestTarget {
public:
    static void Describe(engine::Type<ArenaSonarPingNearest>& type);

    engine::Ref<engine::SceneObject> GetClosestTarget() override;

private:
    engine::Routine CheckNoTargetsLeft();

    engine::Ref<ArenaLevelController> _arenaLevelController;
    engine::Ref<engine::SceneObject> _currentTarget;
    bool _checkingNoTargetsLeft = false;
};

}  // namespace quorrel
