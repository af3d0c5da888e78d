#include "game/tournament/tournament_briefing.h"

#include "engine/scene/type.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<TournamentBriefing> registered;

}  // namespace

void TournamentBriefing::Describe(engine::Type<TournamentBriefing>& type) {
    type.Base<MissionBriefing>();
}

std::string TournamentBriefing::CreateBriefingShort() {
    return UpperText("Briefs");
}

std::string TournamentBriefing::CreateBriefingFull() {
    return Text("BriefsFull");
}

std::string TournamentBriefing::GetWinMessage() {
    return UpperText("Win");
}

std::string TournamentBriefing::GetLostMessage() {
    return Text("Lost");
}

std::string TournamentBriefing::GetLostTipMessage(int recentFails) {
    return recentFails < SecondTipFails ? Text("LostTip") : Text("LostTip2");
}

}  // namespace quorrel::RandomMission
