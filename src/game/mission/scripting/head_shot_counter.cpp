#include "game/mission/scripting/head_shot_counter.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"

namespace quorrel {
namespace {

const engine::Registered<HeadShotCounter> registered;

}  // namespace

void HeadShotCounter::Describe(engine::Type<HeadShotCounter>& type) {
    type.Base<CountedChallenge>();
    type.Field("targetHeadshots", &HeadShotCounter::_targetHeadshots);
    type.Field("onHeadShotCounterEnded", &HeadShotCounter::_onHeadShotCounterEnded);
}

engine::Routine HeadShotCounter::Init() {
    Listen();
    // The level's targets register when they start, which may be later in this same frame.
    co_await engine::EndOfFrame();
    Draw(std::min(_targetHeadshots.RandomInt(), LevelController::Instance()->TargetCount()));
}

void HeadShotCounter::Subscribe() {
    LevelController& level = *LevelController::Instance();
    level.TargetEliminated.Add(this, &HeadShotCounter::OnTargetEliminated);
    level.HeadshotScored.Add(this, &HeadShotCounter::OnHeadshot);
}

void HeadShotCounter::OnTargetEliminated(engine::SceneObject& /*target*/, int targetsLeft) {
    // A shot reports the death before its headshot, so the comparison waits for the shot to be counted in full.
    const bool judging = _targetsLeft.has_value();
    _targetsLeft = targetsLeft;
    if (!judging) {
        Start(CompareAfterTheShot());
    }
}

engine::Routine HeadShotCounter::CompareAfterTheShot() {
    co_await engine::EndOfFrame();
    const int targetsLeft = *_targetsLeft;
    _targetsLeft.reset();
    if (targetsLeft < TotalTargets()) {
        _onTargetCounterEnded.PerformAction(&Owner());
    }
}

}  // namespace quorrel
