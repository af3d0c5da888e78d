/*
 * Writes briefings that state how many targets to hit and in what time, both read from a counter
 * component when the text is created. One kind counts headshots and adds a drawn target type; the
 * others share a common base and differ only in the texts their mission code selects.
 */
#include "game/mission/random/counter_briefings.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/mission/scripting/head_shot_counter.h"
#include "game/mission/scripting/target_counter.h"

namespace quorrel::RandomMission {
namespace {

// TargetCountBriefing is not listed, as it serves as the base of the last two, which take their
// counter field from its Describe.
const engine::Registered<HeadShooterBriefing, ShootingRangeBriefing, PrisonBreakBriefing> registered;

}  // namespace

void HeadShooterBriefing::Describe(engine::Type<HeadShooterBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("targetCounter", &HeadShooterBriefing::_targetCounter).Required();
}

int HeadShooterBriefing::Seconds() const {
    // Cuts rather than rounds: 59.9 is shown as 59.
    return static_cast<int>(_targetCounter->TotalTime());
}

std::string HeadShooterBriefing::CreateBriefingShort() {
    return engine::ToUpper(engine::Format(Text("Brief"), _targetCounter->TotalTargets(), Seconds()));
}

std::string HeadShooterBriefing::CreateBriefingFull() {
    _selectedTargetType = Draw(MissionCode() + "TargetTypes", MissionRandom());
    // The arguments come in another order than in the short text: type, seconds, targets here, but
    // targets, seconds there. The localized placeholders have to match each.
    return engine::Format(Text("BriefFull"), _selectedTargetType, Seconds(), _targetCounter->TotalTargets());
}

void TargetCountBriefing::Describe(engine::Type<TargetCountBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("targetCounter", &TargetCountBriefing::_targetCounter).Required();
}

std::string TargetCountBriefing::CreateBriefingShort() {
    // The time is passed on as the counter gives it, without the cut to whole seconds used for
    // headshots.
    return engine::ToUpper(engine::Format(Text("Brief"), _targetCounter->TotalTargets(), _targetCounter->TotalTime()));
}

std::string TargetCountBriefing::CreateBriefingFull() {
    return engine::Format(Text("BriefFull"), _targetCounter->TotalTargets(), _targetCounter->TotalTime());
}

}  // namespace quorrel::RandomMission
