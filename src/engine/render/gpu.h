#pragma once

#include <string>

/// The graphics device behind the window. Without a window there is none: everything in `render` still works, and
/// nothing is rasterised.
namespace engine::Gpu {

bool Available();

/// Empty without a device.
const std::string& DeviceName();
bool IsSoftware();

/// 40 on a GPU; 35 on a software rasteriser, or with no device.
int ShaderLevel();

/// Waits until all that was drawn is in memory.
void Finish();

/// For the window: its context became current, or is about to go and take every uploaded object with it.
void Attach();
void Detach();

/// Differs from one context to the next, and is 0 without one.
int ContextId();

}  // namespace engine::Gpu
