/*
 * Keeps the bought level of each part of a weapon in a short list that is searched by name.
 * Lookups go through IndexOf, which throws on an unknown name, so a misspelt part fails at once.
 * SetLevel is the one way to change a level that tells listeners; Load writes the entries
 * directly.
 */
#include "game/weapons/upgrades_levels.h"

#include <algorithm>

#include "engine/base/error.h"

namespace quorrel {

WeaponUpgradesLevels::WeaponUpgradesLevels(std::vector<Entry> entries) : _entries(std::move(entries)) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        // IndexOf returns the first match, so a repeated name yields an earlier index than its
        // own.
        if (IndexOf(_entries[i].part) != i) {
            throw engine::Error("The weapon has two parts named \"{}\"", _entries[i].part);
        }
    }
}

size_t WeaponUpgradesLevels::IndexOf(const std::string& part) const {
    const auto entry = std::ranges::find(_entries, part, &Entry::part);
    if (entry == _entries.end()) {
        throw engine::Error("The weapon has no part named \"{}\"", part);
    }
    return static_cast<size_t>(entry - _entries.begin());
}

int WeaponUpgradesLevels::Level(const std::string& part) const {
    return _entries[IndexOf(part)].level;
}

void WeaponUpgradesLevels::SetLevel(const std::string& part, int level) {
    Entry& entry = _entries[IndexOf(part)];
    level = std::clamp(level, 0, entry.maxLevel);
    if (level != entry.level) {
        // The exchange stores the new level before the listeners run, so they can already read it.
        // Asking for 9 at level 3 of 5 reports 3 and 5; asking again reports nothing.
        Changed(part, std::exchange(entry.level, level), level);
    }
}

int WeaponUpgradesLevels::GetMaxLevel(const std::string& part) const {
    return _entries[IndexOf(part)].maxLevel;
}

bool WeaponUpgradesLevels::IsMaxedOut(const std::string& part) const {
    return Level(part) >= GetMaxLevel(part);
}

bool WeaponUpgradesLevels::IsAllMaxedOut() const {
    // Also true for a weapon without parts.
    return std::ranges::all_of(_entries, [](const Entry& entry) { return entry.level >= entry.maxLevel; });
}

bool WeaponUpgradesLevels::CanUpgradeTo(const std::string& part, int level) const {
    return GetMaxLevel(part) >= level;
}

bool WeaponUpgradesLevels::CanUpgrade(const std::string& part, int amount) const {
    int exceeded = 0;
    return CanUpgrade(part, amount, exceeded);
}

bool WeaponUpgradesLevels::CanUpgrade(const std::string& part, int amount, int& exceeded) const {
    // At level 3 of 5 there is room for 2, so an amount of 4 exceeds it by 2.
    const int room = GetMaxLevel(part) - Level(part);
    exceeded = amount > room ? amount - room : 0;
    return exceeded == 0;
}

int WeaponUpgradesLevels::Total() const {
    int total = 0;
    for (const Entry& entry : _entries) {
        total += entry.level;
    }
    return total;
}

std::unique_ptr<LongItemData::IUpgrades> WeaponUpgradesLevels::Clone() const {
    return std::make_unique<WeaponUpgradesLevels>(_entries);
}

SaveValue WeaponUpgradesLevels::Save(const SaveDocument&) const {
    SaveObject object;
    for (const Entry& entry : _entries) {
        // The maximum is not saved: it belongs to the weapon's definition.
        object.Set(entry.part, entry.level);
    }
    return object;
}

void WeaponUpgradesLevels::Load(const SaveValue& value, const SaveDocument&) {
    const SaveObject& object = value.AsObject();
    // Going through the entries and not the save skips saved names that are no longer parts. A
    // part missing from the save keeps its level, and the clamp covers a maximum that has since
    // dropped.
    for (Entry& entry : _entries) {
        if (object.Has(entry.part)) {
            entry.level = std::clamp(object[entry.part].AsInt(), 0, entry.maxLevel);
        }
    }
}

}  // namespace quorrel
