#pragma once

#include <functional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace quorrel {

namespace Automator {

/// Set by a test that plays by itself, so that the game skips what only a person would want to see.
inline bool IsBotPlaying = false;

}  // namespace Automator

namespace ModulesVantor::Automation {

/// Where a build for testers takes remote commands. It outlives scenes and the soft restart, and in this edition it
/// listens to nothing.
class AutomationListener : public engine::Component {
    void OnCreate() override;
};

}  // namespace ModulesVantor::Automation

namespace Ovix::DebugMenu {

/// Offers a section of buttons to the modules' own debug menu, which this edition does not have.
void RegisterDebugButton(const std::string& section,
                         const engine::OrderedMap<std::string, std::function<void()>>& buttons, int columns);

}  // namespace Ovix::DebugMenu
}  // namespace quorrel
