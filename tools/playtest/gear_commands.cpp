// The commands that set up a player's gear.

#include "game/core/edition.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// The store takes arena currency only in an edition with battle tokens, and gear upgrades cost nothing else. The game
// chooses its edition as it starts, so this starts it first; a restart chooses again.
const Command battleTokens("battle-tokens", "", [](Session& session, const Arguments&) {
    session.RunFrames(1);
    quorrel::Edition::Current().battleTokens = true;
});

}  // namespace
}  // namespace playtest
