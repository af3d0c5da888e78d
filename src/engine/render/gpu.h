#pragma once

#include <functional>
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

/// Hands all that was drawn over to the device without waiting for it, and leaves `show` to run before anything more
/// is drawn into the window (`ShowPending`), so that the work in between runs while the device fills the frame in. A
/// frame put off before and not yet shown is taken to be this one.
void ShowLater(std::function<void()> show);
/// Shows the frame put off by `ShowLater`, if one waits.
void ShowPending();

/// For the window: its context became current, or is about to go and take every uploaded object with it.
void Attach();
void Detach();

/// Differs from one context to the next, and is 0 without one.
int ContextId();

}  // namespace engine::Gpu
