#pragma once

#include <string>
#include <vector>

#include "game/persistence/items/long_item_data.h"

namespace quorrel {

/// How many steps of each part of a weapon have been bought, in the order of its parts. The weapon owns it.
/// Levels are clamped to their part's range. A name that is no part is an `Error`, except in a save.
class WeaponUpgradesLevels final : public LongItemData::IUpgrades, public ISaveable {
public:
    struct Entry {
        std::string part;
        int maxLevel = 0;
        int level = 0;
    };

    /// A part named twice is an `Error`.
    explicit WeaponUpgradesLevels(std::vector<Entry> entries);

    int operator[](const std::string& part) const { return Level(part); }
    int Level(const std::string& part) const override;
    void SetLevel(const std::string& part, int level) override;
    int GetMaxLevel(const std::string& part) const;
    bool IsMaxedOut(const std::string& part) const;
    bool IsAllMaxedOut() const;
    bool CanUpgradeTo(const std::string& part, int level) const;
    bool CanUpgrade(const std::string& part, int amount) const override;
    /// `exceeded` gets the steps that would not fit.
    bool CanUpgrade(const std::string& part, int amount, int& exceeded) const;
    int Total() const;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    /// With no listeners.
    std::unique_ptr<IUpgrades> Clone() const override;

    SaveValue Save(const SaveDocument& document) const override;
    /// Raises nothing.
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    size_t IndexOf(const std::string& part) const;

    std::vector<Entry> _entries;
};

}  // namespace quorrel
