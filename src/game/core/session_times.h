#pragma once

#include <string_view>

namespace quorrel {

/// The stored setting with the seconds of all past sessions. It exists once the game has gone to the background.
constexpr std::string_view TotalSessionTimesKey = "TotalSessionTimes";

}  // namespace quorrel
