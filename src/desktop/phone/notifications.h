#pragma once

namespace desktop {

/// Shows the local notifications that have fallen due, through the desktop's notification service when one runs.
/// Called while the game is in the background; in front, none is shown.
void ShowDueNotifications();

}  // namespace desktop
