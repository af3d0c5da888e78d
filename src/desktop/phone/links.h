#pragma once

namespace desktop {

/// From now on the running game's web links open in the user's browser; links of any other kind fail. Only the real
/// program calls this, so a test or a script never opens one.
void OpenLinksInBrowser();

}  // namespace desktop
