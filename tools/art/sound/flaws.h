#pragma once

#include <optional>
#include <string>

#include "art/sound/signal.h"

namespace art::sound {

/// What a listener would notice as a fault: clipping, an offset, a click where a loop joins or where any other sound
/// begins or ends. None for a clean signal.
std::optional<std::string> FindFlaw(const Signal& signal, bool loop);

}  // namespace art::sound
