#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

namespace Framework {
class IRandom;
}

/// Makes the texts of a mission laid out from a seed, so that what they say matches what was drawn. It sits on the
/// random level controller's object, which asks it for every text. The briefing is made once and kept; the end texts
/// are made each time they are asked for. A missing text key reads as the key itself.
class MissionBriefing : public engine::Component {
public:
    static void Describe(engine::Type<MissionBriefing>& type);

    /// The one set on the object, or else the level's, which is then kept.
    const std::string& MissionCode();
    const std::string& GetBriefingShort();
    const std::string& GetBriefingFull();

    virtual std::string GetWinMessage() = 0;
    /// `recentFails` counts the failures in a row before this one.
    virtual std::string GetLostTipMessage(int recentFails) = 0;
    virtual std::string GetLostMessage() = 0;

protected:
    /// From this many failures in a row, the second tip shows.
    static constexpr int SecondTipFails = 2;

    virtual std::string CreateBriefingShort() = 0;
    virtual std::string CreateBriefingFull() = 0;

    /// The text of the mission code followed by `suffix`.
    std::string Text(std::string_view suffix);
    std::string UpperText(std::string_view suffix);
    /// "LostTip" before the second failure in a row, "LostTip2" from then on.
    std::string LostTip(int recentFails);

    /// The entries of a text written as "a|b|c".
    static std::vector<std::string> List(std::string_view key);
    /// One entry of that list, drawn from `random`.
    static std::string Draw(std::string_view key, Framework::IRandom& random);
    /// The mission's seeded source, or the general one outside a random mission.
    static Framework::IRandom& MissionRandom();

private:
    std::string _briefing;
    std::string _briefingShort;
    std::string _missionCode;
};

}  // namespace quorrel
