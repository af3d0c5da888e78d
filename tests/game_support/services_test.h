#pragma once

#include <string_view>

#include "game_support/game_test.h"

namespace support {

/// The game with its services pointed at a test's own servers. Until then, every service refuses at once.
class ServicesTest : public GameTest {
protected:
    ServicesTest();

    /// Sets a member of the settings' section "services". It takes effect with the next launch, or `Reboot`.
    void SetService(std::string_view name, engine::Json value);
    /// Runs frames until nothing is under way on the network.
    void Settle();
};

/// Stores a remote configuration as if it had been downloaded, and tells its readers.
void ReceiveRemoteConfig(const std::string& document);

}  // namespace support
