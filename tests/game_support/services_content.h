#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/temporary_folder.h"
#include "game_support/game_test.h"
#include "services/server.h"

namespace support {

/// Writes the least content that every service of `services` opens with: no banners, one tier of each ranking and one
/// arena opponent. A test then writes over what it needs.
void WriteServicesContent(const std::filesystem::path& root);

/// The week's points of one player at the tournament service, as its ranking tells them: 0 for none.
int64_t TournamentServiceScore(const services::Server& server, const std::string& id);

/// A `services` of its own on loopback, with that least content, running from construction. A test fixture takes it as
/// a base after its game fixture.
struct LoopbackServices {
    LoopbackServices();

    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
};

/// The game beside a `services` of its own on loopback.
class LoopbackServicesTest : public GameTest, protected LoopbackServices {
protected:
    /// The local matchmaking address, to which a player's id is added.
    std::string MatchmakingUrl() const;
};

}  // namespace support
