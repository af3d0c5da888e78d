#pragma once

#include <set>

#include "engine/base/event.h"

namespace quorrel {

/// A view of somebody's set that announces the changes made through it. The set must outlive it.
template <class Item>
class ObservableSet {
public:
    explicit ObservableSet(std::set<Item>& items) : _items(&items) {}

    engine::Event<const Item&> Added;
    engine::Event<const Item&> Removed;
    engine::Event<> Cleared;

    /// Says whether the item is new.
    bool Add(const Item& item) {
        const bool added = _items->insert(item).second;
        if (added) {
            Added(item);
        }
        return added;
    }

    /// Says whether the item was there.
    bool Remove(Item item) {
        const bool removed = _items->erase(item) > 0;
        if (removed) {
            Removed(item);
        }
        return removed;
    }

    void Clear() {
        if (!_items->empty()) {
            _items->clear();
            Cleared();
        }
    }

    bool Contains(const Item& item) const { return _items->contains(item); }
    int Count() const { return static_cast<int>(_items->size()); }
    auto begin() const { return _items->cbegin(); }
    auto end() const { return _items->cend(); }

private:
    std::set<Item>* _items;
};

}  // namespace quorrel
