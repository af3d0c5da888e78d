#include "game/tournament/tournament_briefing.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<TournamentBriefing> registered;

}  // namespace

void TournamentBriefing::Describe(engine::Type<TournamentBriefing>& type) {
    type.Base<MissionBriefing>();
}

// The texts that the other briefings fill pass the same formatter here with nothing to fill, so that a doubled
// brace reads as one in either.

std::string TournamentBriefing::CreateBriefingShort() {
    return engine::ToUpper(engine::Format(Text("Briefs")));
}

std::string TournamentBriefing::CreateBriefingFull() {
    return engine::Format(Text("BriefsFull"));
}

std::string TournamentBriefing::GetWinMessage() {
    return engine::ToUpper(engine::Format(Text("Win")));
}

std::string TournamentBriefing::GetLostMessage() {
    return Text("Lost");
}

std::string TournamentBriefing::GetLostTipMessage(int recentFails) {
    return recentFails < SecondTipFails ? Text("LostTip") : engine::Format(Text("LostTip2"));
}

}  // namespace quorrel::RandomMission
