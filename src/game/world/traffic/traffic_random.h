#pragma once

#include <vector>

#include "engine/base/random.h"

namespace quorrel::Traffic {

/// What all traffic draws on. When a car draws depends on the frame rate, so it must leave the general source alone.
engine::RandomSource& Dice();

/// A random item, or the type's default for an empty list.
template <class Item>
Item Pick(const std::vector<Item>& items) {
    return items.empty() ? Item() : items[Dice().Range(0, static_cast<int>(items.size()))];
}

}  // namespace quorrel::Traffic
