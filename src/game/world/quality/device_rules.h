#pragma once

#include <optional>
#include <string_view>

#include "game/world/quality/quality.h"

/// Which quality level suits a device, by its model and the name of its graphics device.
namespace quorrel::DeviceRules {

/// Any rule that matches the model comes before those that match the graphics device. None if no rule matches.
std::optional<int> RemoteLevel(const Quality::Config& config, std::string_view model, std::string_view graphics);
/// 0 for a device that is not known.
int AndroidLevel(std::string_view model, std::string_view graphics);
int HardwareLevel(int shaderLevel);
/// Whether the graphics device draws glow, mirrors and blur wrongly.
bool BansRenderEffects(std::string_view graphics);

}  // namespace quorrel::DeviceRules
