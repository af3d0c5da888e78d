#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "game/core/utils/random_generator.h"

namespace quorrel::VantorUtils {

/// A random item, or the type's default for an empty list.
template <class List>
typename List::value_type Sample(const List& items, Framework::IRandom& random = Framework::RandomGenerator::Ludra()) {
    return items.empty() ? typename List::value_type() : items[random.Range(0, static_cast<int>(items.size()))];
}

/// An index drawn by weight, or -1 when the weights leave nothing to draw.
int SampleIndex(std::span<const float> weights);

template <class Item>
void Randomize(std::vector<Item>& items, Framework::IRandom& random = Framework::RandomGenerator::Ludra()) {
    for (int count = static_cast<int>(items.size()); count > 1; --count) {
        std::swap(items[random.Range(0, count)], items[count - 1]);
    }
}

/// The mean of three draws, so values near the middle are likelier.
float NormalRandomRange(float min, float max);

/// What `Permutate` gives: a sequence that builds each ordering only when it is reached.
template <class Item>
class Permutations {
public:
    class Iterator {
    public:
        explicit Iterator(const std::vector<Item>& items) : _items(&items) {
            for (size_t position = 0; position < items.size(); ++position) {
                _order.push_back(position);
            }
        }

        std::vector<Item> operator*() const {
            std::vector<Item> ordering;
            for (const size_t position : _order) {
                ordering.push_back((*_items)[position]);
            }
            return ordering;
        }

        Iterator& operator++() {
            if (!std::next_permutation(_order.begin(), _order.end())) {
                _order.clear();
            }
            return *this;
        }

        bool operator==(std::default_sentinel_t) const { return _order.empty(); }

    private:
        const std::vector<Item>* _items;
        std::vector<size_t> _order;
    };

    explicit Permutations(std::vector<Item> items) : _items(std::move(items)) {}

    Iterator begin() const { return Iterator(_items); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<Item> _items;
};

/// Every ordering of the items, in the order of their positions. No items give no ordering.
template <class Item>
Permutations<Item> Permutate(std::vector<Item> items) {
    return Permutations<Item>(std::move(items));
}

}  // namespace quorrel::VantorUtils
