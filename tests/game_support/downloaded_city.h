#pragma once

#include "game_support/game_test.h"

namespace support {

/// The game with its second city, Downtown, left out of what ships with it, so that the city's two bundles come only
/// from a download. A test sets the edition it needs, then calls `StartWithoutTheCity`.
class DownloadedCityTest : public GameTest {
protected:
    /// Starts the application root with the city left out of the build, and waits for the bundle manifest.
    void StartWithoutTheCity();
    /// Puts the city's bundles in the cache, as their download would.
    static void CacheTheCity();
};

}  // namespace support
