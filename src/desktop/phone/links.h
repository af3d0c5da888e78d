#pragma once

#include <optional>
#include <string>

namespace desktop {

/// From now on the running game's web links open in the user's browser, by way of the desktop's own opener
/// (`xdg-open`); links of any other kind fail. A link that cannot be opened says why in a toast. Only the real program
/// calls this, so a test or a script never opens one.
void OpenLinksInBrowser();

/// Hands a web link to the desktop's opener, found on the PATH, and waits a moment for its answer. Gives nothing once
/// the opener has taken the link, or why it could not be opened, in the player's language. Never runs anything for a
/// link that is not `http` or `https`.
std::optional<std::string> OpenInBrowser(const std::string& link);

}  // namespace desktop
