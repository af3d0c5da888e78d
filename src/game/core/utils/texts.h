#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/text.h"

namespace quorrel::VantorUtils {

using engine::Split;

/// Without any character beyond the basic multilingual plane.
std::string WithoutEmojis(std::string_view text);

/// In lower case, but for the first letter of each word.
std::string Capitalize(std::string_view text);

std::optional<std::string> NullIfEmpty(std::string text);

/// The longest texts that players write for one another, in 16-bit units: what the game's own inputs let them type.
namespace PeerTextLimit {
constexpr int ChatLine = 120;
constexpr int Name = 20;  // a player's or a squad's
constexpr int Description = 60;
}  // namespace PeerTextLimit

/// Whether a text that came from another player or a service is no longer than `limit` 16-bit units. One that is
/// longer was typed by no game of ours: a warning names `what`, so that the caller can drop it before it is
/// filtered or shown.
bool FitsPeerLimit(std::string_view text, int limit, std::string_view what);

constexpr bool XOR(bool a, bool b) {
    return a != b;
}

}  // namespace quorrel::VantorUtils
