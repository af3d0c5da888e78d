/*
 * Builds the win, loss and briefing texts of several random missions from localized strings, most
 * of them keyed by mission code. Target types are drawn from the mission's random source and kept
 * in a member, so later texts can name the same one. The wanted poster takes its name, crimes and
 * street from another generator call, and its loss message depends on the short briefing having
 * been created.
 */
#include "game/mission/random/briefings.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "widgets/localization.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<AndroidRescue, OktoberfestBriefing, HalloweenBriefing, WantedBriefing> registered;

// The poster's age line also takes a day and a month, which the texts may use or leave out.
constexpr int MostDays = 30;
constexpr int MostMonths = 12;

}  // namespace

void OktoberfestBriefing::Describe(engine::Type<OktoberfestBriefing>& type) {
    type.Base<MissionBriefing>();
}

const std::string& OktoberfestBriefing::SelectedTargetType() {
    // Drawn only while empty, so repeated calls return the same type and take nothing more from
    // the mission's random source.
    if (_selectedTargetType.empty()) {
        _selectedTargetType = Draw(MissionCode() + "TargetTypes", MissionRandom());
    }
    return _selectedTargetType;
}

std::string HalloweenBriefing::GetWinMessage() {
    return engine::ToUpper(engine::Format(Text("Win")));
}

std::string HalloweenBriefing::GetLostTipMessage(int recentFails) {
    // The first tip is returned as stored. Only the second goes through Format, so a doubled brace
    // becomes a single one only there.
    return recentFails < SecondTipFails ? Text("LostTip") : engine::Format(Text("LostTip2"));
}

std::string HalloweenBriefing::CreateBriefingShort() {
    return engine::ToUpper(engine::Format(Text("Brief")));
}

std::string HalloweenBriefing::CreateBriefingFull() {
    return engine::Format(Text("BriefFull"));
}

void WantedBriefing::Describe(engine::Type<WantedBriefing>& type) {
    type.Base<MissionBriefing>();
    type.Field("crimesCommited", &WantedBriefing::_crimesCommited);
    type.Field("ageRange", &WantedBriefing::_ageRange);
}

std::string WantedBriefing::GetLostMessage() {
    return engine::Format(Text("Lost"), _selectedTargetType);
}

std::string WantedBriefing::CreateBriefingShort() {
    _selectedTargetType = Draw("IdentifyTargetTypes", MissionRandom());
    const int targets = LevelController::Instance()->TargetCount();
    // The two texts number their arguments differently: "Brief" gets the type first, "Briefs" gets
    // the count first and then the type. Any count other than 1, zero included, uses "Briefs".
    return engine::ToUpper(targets == 1 ? engine::Format(Text("Brief"), _selectedTargetType)
                                        : engine::Format(Text("Briefs"), targets, _selectedTargetType));
}

std::string WantedBriefing::CreateBriefingFull() {
    Framework::IRandom& random = Framework::RandomGenerator::Ludra();
    const int age = _ageRange.RandomInt();
    const int crimeCount = _crimesCommited.RandomInt();
    const std::string name = engine::Format(widgets::Localization::Get("NameFormat"), Draw("RandomNames", random),
                                            Draw("RandomLastNames", random));
    const std::string ageLine = engine::Format(widgets::Localization::Get("AgeFormat"), random.Range(1, MostDays),
                                               random.Range(1, MostMonths), age);
    // A copy of the list that shrinks with each draw, which is what prevents repeats. With three
    // crimes and index 1 drawn twice, the first draw takes the second crime and the next takes the
    // third, which has moved down. Asking for five from three stops when the pool is empty.
    std::vector<std::string> pool = List("RandomCrimes");
    std::string crimes = widgets::Localization::Get("CrimesHeadline");
    for (int count = 0; count < crimeCount && !pool.empty(); ++count) {
        const auto drawn = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
        // The first crime follows the headline directly, so any space or line break between them
        // must be part of the localized headline.
        crimes += (count > 0 ? ", " : "") + *drawn;
        pool.erase(drawn);
    }
    const std::string lastSeen =
        engine::Format(widgets::Localization::Get("LastSeenFormat"), Draw("RandomStreet", random));
    return name + "\n" + ageLine + "\n" + crimes + "\n" + lastSeen;
}

}  // namespace quorrel::RandomMission
