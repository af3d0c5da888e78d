// The texts of the kinds of random mission whose words need nothing counted by the mission's scripting.
#pragma once

#include "game/core/utils/ranges.h"
#include "game/mission/random/mission_briefing.h"

namespace quorrel::RandomMission {

/// Plain texts under the mission's code.
class AndroidRescue : public MissionBriefing {
public:
    std::string GetWinMessage() override { return UpperText("Win"); }
    std::string GetLostTipMessage(int recentFails) override { return LostTip(recentFails); }
    std::string GetLostMessage() override { return Text("Lost"); }

protected:
    std::string CreateBriefingShort() override { return Text("Brief"); }
    std::string CreateBriefingFull() override { return Text("BriefFull"); }
};

/// Plain texts, and a target description drawn once from the mission's "TargetTypes".
class OktoberfestBriefing : public AndroidRescue {
public:
    static void Describe(engine::Type<OktoberfestBriefing>& type);

    const std::string& SelectedTargetType();

private:
    std::string _selectedTargetType;
};

/// Texts read as formats with nothing to fill in, so that doubled braces read as single ones.
class HalloweenBriefing : public MissionBriefing {
public:
    std::string GetWinMessage() override;
    std::string GetLostTipMessage(int recentFails) override;
    std::string GetLostMessage() override { return Text("Lost"); }

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;
};

/// A wanted poster: the short briefing names a description drawn from the mission's seed; the full one makes up a
/// name, an age, crimes and a street. Its crimes are drawn without repeating, so `crimesCommited` must not reach past
/// the list's length; beyond it the poster lists every crime once.
class WantedBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<WantedBriefing>& type);

    std::string GetWinMessage() override { return UpperText("Win"); }
    std::string GetLostTipMessage(int recentFails) override { return LostTip(recentFails); }
    /// Names the description of the short briefing, which must have been made first.
    std::string GetLostMessage() override;
    const std::string& SelectedTargetType() const { return _selectedTargetType; }

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;

private:
    VantorUtils::Range _crimesCommited;
    VantorUtils::Range _ageRange;
    std::string _selectedTargetType;
};

}  // namespace quorrel::RandomMission
