#pragma once

#include <optional>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// How the device reaches a network. It says nothing of any server, and is cheap enough to ask every frame.
Reachability NetworkReachability();

/// Fixes the answer of `NetworkReachability`, so that a run can be repeated; none asks the device again.
void OverrideReachability(std::optional<Reachability> reachability);

}  // namespace engine
