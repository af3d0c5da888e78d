/*
 * Hands out the traffic's shared random source, which starts from 0 until CityRoads seeds it.
 */
#include "game/world/traffic/traffic_random.h"

#include "game/core/per_run.h"

namespace quorrel::Traffic {
namespace {

struct State {
    engine::RandomSource dice{0};
};

}  // namespace

engine::RandomSource& Dice() {
    return PerRun<State>().dice;
}

}  // namespace quorrel::Traffic
