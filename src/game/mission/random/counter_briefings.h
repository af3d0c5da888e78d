// The texts of the kinds of random mission whose words give numbers counted by the mission's scripting.
#pragma once

#include "game/mission/random/mission_briefing.h"

namespace quorrel {
class HeadShotCounter;
class TargetCounter;
}  // namespace quorrel

namespace quorrel::RandomMission {

/// Headshots to make within a time: the short briefing gives both, the full one also a target description drawn from
/// the mission's "TargetTypes". The time shows in whole seconds, cut off towards zero. Only one tip is given.
class HeadShooterBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<HeadShooterBriefing>& type);

    std::string GetWinMessage() override { return UpperText("Win"); }
    std::string GetLostTipMessage(int) override { return Text("LostTip"); }
    std::string GetLostMessage() override { return Text("Lost"); }

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;

private:
    int Seconds() const;

    engine::Ref<HeadShotCounter> _targetCounter;
    std::string _selectedTargetType;
};

/// A number of targets to bring down before the time is up, both taken from the counter; the time shows as a number
/// with its fraction. The kinds below differ only in their words.
class TargetCountBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<TargetCountBriefing>& type);

    std::string GetWinMessage() override { return UpperText("Win"); }
    std::string GetLostTipMessage(int recentFails) override { return LostTip(recentFails); }
    std::string GetLostMessage() override { return Text("Lost"); }

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;

private:
    engine::Ref<TargetCounter> _targetCounter;
};

/// Plates to knock down on a range.
class ShootingRangeBriefing final : public TargetCountBriefing {};

/// Prisoners to stop before they get away.
class PrisonBreakBriefing final : public TargetCountBriefing {};

}  // namespace quorrel::RandomMission
