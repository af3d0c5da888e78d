#pragma once

namespace desktop::FrontWindows {

/// Given the back key's press, closes a window of the phone's own that stands in front of the game, such as an
/// advert or the payment sheet, and says whether one was open.
using Closer = bool (*)();

/// For a service's install: the back key goes to that window while it is open, press and release both, and the game
/// behind it never hears them. With several open, the first added takes it.
void TakeBackKey(Closer closer);

}  // namespace desktop::FrontWindows
