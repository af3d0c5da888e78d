/*
 * Gives the briefing kinds their text lookup, their random draws and a cache for the two
 * briefings. Texts are found under the mission code followed by a suffix. The briefings are
 * created on first request and kept, so the draws made while creating them are not repeated each
 * time they are shown.
 */
#include "game/mission/random/mission_briefing.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "game/world/level_facts.h"
#include "widgets/localization.h"

namespace quorrel {

void MissionBriefing::Describe(engine::Type<MissionBriefing>& type) {
    type.Field("missionCode", &MissionBriefing::_missionCode);
}

const std::string& MissionBriefing::MissionCode() {
    // A code set through the field wins; the level's data is asked only when the field is empty.
    if (_missionCode.empty()) {
        _missionCode = LevelController::Data()->MissionCode();
    }
    return _missionCode;
}

const std::string& MissionBriefing::GetBriefingShort() {
    // Empty stands for not yet created, so a creator that returns an empty string is run again at
    // the next request.
    if (_briefingShort.empty()) {
        _briefingShort = CreateBriefingShort();
    }
    return _briefingShort;
}

const std::string& MissionBriefing::GetBriefingFull() {
    if (_briefing.empty()) {
        _briefing = CreateBriefingFull();
    }
    return _briefing;
}

std::string MissionBriefing::Text(std::string_view suffix) {
    return widgets::Localization::Get(MissionCode() + std::string(suffix));
}

std::string MissionBriefing::UpperText(std::string_view suffix) {
    return engine::ToUpper(Text(suffix));
}

std::string MissionBriefing::LostTip(int recentFails) {
    // The second tip starts at SecondTipFails itself, not one fail later.
    return Text(recentFails < SecondTipFails ? "LostTip" : "LostTip2");
}

std::vector<std::string> MissionBriefing::List(std::string_view key) {
    std::vector<std::string> entries;
    const std::string text = widgets::Localization::Get(key);
    size_t begin = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', begin)) {
        entries.push_back(text.substr(begin, bar - begin));
        begin = bar + 1;
    }
    // Adds what follows the last bar, so the list is never empty: "a|b" gives a and b, "a|" gives
    // a and an empty entry, and an empty text gives one empty entry.
    entries.push_back(text.substr(begin));
    return entries;
}

std::string MissionBriefing::Draw(std::string_view key, Framework::IRandom& random) {
    const std::vector<std::string> entries = List(key);
    // Relies on List returning at least one entry and on Range leaving out its upper end: three
    // entries need an index from 0 to 2.
    return entries[static_cast<size_t>(random.Range(0, static_cast<int>(entries.size())))];
}

Framework::IRandom& MissionBriefing::MissionRandom() {
    // Handed out by reference, so the draws of all callers advance one sequence, and an added or
    // removed draw shifts those after it.
    return LevelFacts::Random();
}

}  // namespace quorrel
