#pragma once

namespace engine::Input {

/// Whether the platform should keep the pointer inside the window.
bool IsPointerLocked();
void SetPointerLocked(bool locked);

}  // namespace engine::Input
