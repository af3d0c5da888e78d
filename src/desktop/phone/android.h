#pragma once

#include <string>

// Android's own classes: the system's version, and toasts.

namespace desktop {

/// Shows a short message over the game, in place of the one before.
void ShowToast(const std::string& text);

}  // namespace desktop
