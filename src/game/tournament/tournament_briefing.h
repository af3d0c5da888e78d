#pragma once

#include "game/mission/random/mission_briefing.h"

namespace quorrel::RandomMission {

/// The words of a tournament mission, under keys of its mission code: "Briefs" and "BriefsFull" before it, "Win",
/// "Lost", and "LostTip" until the second failure in a row, then "LostTip2".
class TournamentBriefing : public MissionBriefing {
public:
    static void Describe(engine::Type<TournamentBriefing>& type);

    std::string GetWinMessage() override;
    std::string GetLostTipMessage(int recentFails) override;
    std::string GetLostMessage() override;

protected:
    std::string CreateBriefingShort() override;
    std::string CreateBriefingFull() override;
};

}  // namespace quorrel::RandomMission
