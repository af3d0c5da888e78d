// The texts of the kinds of random mission whose words name what the mission's scripting counts: a spawner's total.
#pragma once

#include "game/mission/random/briefings.h"

namespace quorrel {

class TimedSpawner;

namespace RandomMission {

/// Many targets come in from the spawner: the texts name how many, a target type and a location, each drawn from the
/// mission's seed. The short briefing draws the target type that the win and the second tip name; the full one draws
/// a type of its own, for its own words, and the location.
class MultiKillBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<MultiKillBriefing>& type);

    std::string GetWinMessage() override;
    std::string GetLostTipMessage(int recentFails) override;
    std::string GetLostMessage() override { return Text("Lost"); }

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;

private:
    engine::Ref<TimedSpawner> _timedSpawner;
    std::string _selectedLocation;
    std::string _selectedTargetType;
};

}  // namespace RandomMission
}  // namespace quorrel
