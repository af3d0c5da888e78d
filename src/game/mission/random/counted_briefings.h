// The texts of the kinds of random mission whose words name what the mission's scripting counts: a timer's length, a
// spawner's total.
#pragma once

#include "game/mission/random/briefings.h"

namespace quorrel {

class TimedEventThrower;
class TimedSpawner;

namespace RandomMission {

/// Set a prop off before the timer's first countdown runs out: the texts name a target type, a prop and the whole
/// seconds of that countdown. The target type is drawn with the short text, the prop with the full one.
class BarrelShootBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<BarrelShootBriefing>& type);

    std::string GetWinMessage() override { return UpperText("Win"); }
    std::string GetLostTipMessage(int recentFails) override { return LostTip(recentFails); }
    std::string GetLostMessage() override { return Text("Lost"); }
    /// Drawn once, on first use, from the mission's "TargetTypes".
    const std::string& SelectedTargetType();

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;

private:
    /// The timer's first countdown, cut to whole seconds.
    int Seconds() const;

    engine::Ref<TimedEventThrower> _timer;
    std::string _selectedProp;
    std::string _selectedTargetType;
};

/// Bombers run at the player. The words are read as formats with nothing to fill in, as the night's are, but for the
/// full briefing, which names how many the spawner sends.
class BomberMenBriefing : public HalloweenBriefing {
public:
    static void Describe(engine::Type<BomberMenBriefing>& type);

protected:
    std::string CreateBriefingFull() override;

private:
    engine::Ref<TimedSpawner> _timedSpawner;
};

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
