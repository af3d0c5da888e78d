#pragma once

#include <functional>

namespace quorrel {

class WeaponData;

/// Whether an ordered upgrade waits to be collected, for a weapon that passes the test.
bool HasArrivedUpgrade(const std::function<bool(const WeaponData&)>& isWanted);

}  // namespace quorrel
