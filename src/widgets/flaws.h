#pragma once

#include <string>
#include <vector>

/// What the toolkit draws as best it can, but a player should never see: a missing text key, a character that no font
/// has, a text too long for its box. Each is logged once as a warning, and kept for a test to ask for.
namespace widgets::Flaws {

void Report(const std::string& flaw);

/// Those reported since the last call.
std::vector<std::string> Take();

}  // namespace widgets::Flaws
