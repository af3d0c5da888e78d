#pragma once

/// The desktop in the place of the publisher's adverts: a window of our own art that counts down and then waits for
/// the player to close it. It ends as "finished" when closed after the count, or "closed" when closed before. Each
/// show ends exactly once.
///
/// Both kinds are ready unless the section "adverts" of the settings file says `"ready": false`. A script or a test may
/// change that while the game runs, and its choice holds from then on, also after a restart.
namespace desktop::Adverts {

void SetReady(bool ready);
/// The next advert asked for ends at once as "failed", ready or not.
void FailNext();
/// Whether an advert's window is up.
bool Playing();

}  // namespace desktop::Adverts
