/*
 * Fills briefing texts with numbers read from the mission's scripting: the length of a timer's
 * first countdown or a spawner's total. The numbers are read when a text is created, while drawn
 * words are kept in members for texts shown later. Some win and tip texts therefore need a
 * briefing to have been created before them.
 */
#include "game/mission/random/counted_briefings.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/mission/scripting/timers.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<BarrelShootBriefing, BomberMenBriefing, MultiKillBriefing> registered;

}  // namespace

void BarrelShootBriefing::Describe(engine::Type<BarrelShootBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("timer", &BarrelShootBriefing::_timer).Required();
}

const std::string& BarrelShootBriefing::SelectedTargetType() {
    if (_selectedTargetType.empty()) {
        _selectedTargetType = Draw(MissionCode() + "TargetTypes", MissionRandom());
    }
    return _selectedTargetType;
}

int BarrelShootBriefing::Seconds() const {
    // The cast drops the fraction, so 29.9 seconds is announced as 29.
    return static_cast<int>(_timer->GetTime(0));
}

std::string BarrelShootBriefing::CreateBriefingShort() {
    // Goes through the accessor, not the member, so the type is drawn here if nothing has asked
    // for it yet.
    return engine::ToUpper(engine::Format(Text("Brief"), SelectedTargetType(), Seconds()));
}

std::string BarrelShootBriefing::CreateBriefingFull() {
    // The prop is drawn before the accessor below is called. If the full briefing is created
    // first, the prop takes the earlier draw and the type the later one, so the order of requests
    // affects what a given seed produces.
    _selectedProp = Draw(MissionCode() + "Props", MissionRandom());
    return engine::Format(Text("BriefFull"), SelectedTargetType(), _selectedProp, Seconds());
}

void BomberMenBriefing::Describe(engine::Type<BomberMenBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("timedSpawner", &BomberMenBriefing::_timedSpawner).Required();
}

std::string BomberMenBriefing::CreateBriefingFull() {
    return engine::Format(Text("BriefFull"), _timedSpawner->TotalCount());
}

void MultiKillBriefing::Describe(engine::Type<MultiKillBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("timedSpawner", &MultiKillBriefing::_timedSpawner);
}

std::string MultiKillBriefing::GetWinMessage() {
    // The location is set by CreateBriefingFull; until that has run, an empty string is filled in.
    return engine::ToUpper(engine::Format(Text("Win"), _selectedLocation));
}

std::string MultiKillBriefing::GetLostTipMessage(int recentFails) {
    // The second tip names the type stored by CreateBriefingShort, so that briefing has to come
    // first.
    return recentFails < SecondTipFails ? Text("LostTip") : engine::Format(Text("LostTip2"), _selectedTargetType);
}

std::string MultiKillBriefing::CreateBriefingShort() {
    _selectedTargetType = Draw(MissionCode() + "TargetTypes", MissionRandom());
    const int count = _timedSpawner->TotalCount();
    // A count of 1 uses the singular text with the type alone; 0 or 3 uses the plural one, with
    // the count as its first argument.
    return engine::ToUpper(count == 1 ? engine::Format(Text("Brief"), _selectedTargetType)
                                      : engine::Format(Text("Briefs"), count, _selectedTargetType));
}

std::string MultiKillBriefing::CreateBriefingFull() {
    // Kept in a local so that the member still holds the short briefing's type for the second tip.
    const std::string targetType = Draw(MissionCode() + "TargetTypes", MissionRandom());
    _selectedLocation = Draw("LocationTypes", MissionRandom());
    return engine::Format(Text("BriefsFull"), _timedSpawner->TotalCount(), targetType, _selectedLocation);
}

}  // namespace quorrel::RandomMission
