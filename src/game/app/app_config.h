#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/app.h"

// The root's sections of the remote configuration. The fields are named as the service names them.

namespace quorrel {

/// A level that the game skips.
struct LevelBan {
    static void Describe(engine::Type<LevelBan>& type);

    std::string Id;
    /// A level that can be repeated is banned only while it has exactly this many wins.
    int RepetitionNumber = 0;
};

/// The section "App".
struct App::Config {
    static void Describe(engine::Type<Config>& type);

    /// The weights of the groups 0, 1, 2 and so on; a single 0 for a test that has none.
    std::vector<float> GetABTestChances(ABTest test) const;

    std::map<std::string, std::vector<float>> ABTests;
    /// The group that everybody gets in a test that is over.
    std::map<std::string, int> ABFinish;
    std::vector<LevelBan> BannedLevels;
    bool DefaultControlTouch = true;
    /// A player with one of these ids is given a new one at start-up, and keeps the local progress.
    std::vector<std::string> BannedUserIds;
};

/// The section "LevelsConfig".
struct App::LevelsConfig {
    static void Describe(engine::Type<LevelsConfig>& type);

    bool SpecialLevelsRequireVantor = false;
};

}  // namespace quorrel
