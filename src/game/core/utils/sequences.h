#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorrel::VantorUtils {

/// The items for which `excluded` is false.
template <class Item, class Predicate>
std::vector<Item> Filter(std::vector<Item> items, Predicate excluded) {
    std::erase_if(items, excluded);
    return items;
}

/// The items that are not none.
template <class Item>
std::vector<Item> Compact(std::vector<Item> items) {
    return Filter(std::move(items), [](const Item& item) { return !item; });
}

/// The entries whose value is not none.
template <class Map>
    requires requires { typename Map::mapped_type; }
Map Compact(Map entries) {
    std::erase_if(entries, [](const auto& entry) { return !entry.second; });
    return entries;
}

/// The references whose target is still there.
template <class Reference>
std::vector<Reference> CompactLudraObjects(std::vector<Reference> references) {
    return Compact(std::move(references));
}

template <class Item>
std::vector<Item> Concat(std::vector<Item> items, std::type_identity_t<Item> last) {
    items.push_back(std::move(last));
    return items;
}

/// The first item of each key.
template <class Item, class KeyOf = std::identity>
std::vector<Item> Uniq(const std::vector<Item>& items, KeyOf keyOf = {}) {
    std::vector<Item> firsts;
    for (const Item& item : items) {
        if (std::ranges::find(firsts, std::invoke(keyOf, item), keyOf) == firsts.end()) {
            firsts.push_back(item);
        }
    }
    return firsts;
}

/// The distinct items other than `unwanted`.
template <class Item>
std::vector<Item> Except(const std::vector<Item>& items, const std::type_identity_t<Item>& unwanted) {
    return Filter(Uniq(items), [&](const Item& item) { return item == unwanted; });
}

/// What each item's own `Clone` gives.
template <class Item>
std::vector<Item> Clone(const std::vector<Item>& items) {
    std::vector<Item> clones;
    for (const Item& item : items) {
        clones.push_back(item.Clone());
    }
    return clones;
}

template <class Item, class... Lists>
std::vector<Item> ConcatLists(std::vector<Item> first, const Lists&... others) {
    (first.insert(first.end(), others.begin(), others.end()), ...);
    return first;
}

/// `first`, then the items of `second` that it lacks. Repeats within either list stay.
template <class Item>
std::vector<Item> Union(const std::vector<Item>& first, const std::vector<Item>& second) {
    return ConcatLists(first, Filter(second, [&](const Item& item) { return std::ranges::count(first, item) > 0; }));
}

/// Combines the items at equal positions, until either list ends.
template <class First, class Second, class Combine>
auto Zip(const std::vector<First>& first, const std::vector<Second>& second, Combine combine) {
    std::vector<std::invoke_result_t<Combine, const First&, const Second&>> results;
    for (size_t index = 0; index < std::min(first.size(), second.size()); ++index) {
        results.push_back(combine(first[index], second[index]));
    }
    return results;
}

template <class First, class Second>
bool ContainsAny(const First& first, const Second& second) {
    return std::ranges::find_first_of(first, second) != std::ranges::end(first);
}

/// Takes lists or optional lists: an absent one differs from an empty one.
template <class List>
bool IsArrayEquals(const List& first, const List& second) {
    return first == second;
}

template <class Items>
bool None(const Items& items) {
    return std::ranges::empty(items);
}

template <class Items, class Predicate>
bool None(const Items& items, Predicate matches) {
    return std::ranges::none_of(items, matches);
}

template <class Item>
void AddOrMoveToEnd(std::vector<Item>& items, std::type_identity_t<Item> item) {
    if (const auto found = std::ranges::find(items, item); found != items.end()) {
        items.erase(found);
    }
    items.push_back(std::move(item));
}

}  // namespace quorrel::VantorUtils

namespace quorrel::PrimitiveExtensions {

/// An index outside the list throws.
template <class Item>
std::vector<Item>& Swap(std::vector<Item>& items, int first, int second) {
    std::swap(items.at(static_cast<size_t>(first)), items.at(static_cast<size_t>(second)));
    return items;
}

template <class Item>
std::vector<Item> Add(std::vector<Item> items, std::type_identity_t<Item> last) {
    return VantorUtils::Concat(std::move(items), std::move(last));
}

}  // namespace quorrel::PrimitiveExtensions

namespace quorrel {

template <class FirstType, class SecondType>
struct Pair {
    FirstType First{};
    SecondType Second{};
};

}  // namespace quorrel
