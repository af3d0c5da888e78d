#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/base/event.h"
#include "game/persistence/save/saveable.h"
#include "widgets/localization.h"

namespace quorrel {

/// Anything the player can own or count. The asset is authored data, and also carries the player's amount, which
/// every write clamps to 0..`LongMaxQuantity`. A saved amount that is no number makes the load an `engine::Error`, so
/// that the document is set aside.
class LongItemData : public engine::DataAsset, public ISaveable {
public:
    enum class SaveTag { Amount = 0, LongAmount = 1 };

    /// The level of each part of an item.
    class IUpgrades {
    public:
        virtual ~IUpgrades() = default;

        virtual int Level(const std::string& part) const = 0;
        virtual void SetLevel(const std::string& part, int level) = 0;
        virtual bool CanUpgrade(const std::string& part, int level) const = 0;
        virtual std::unique_ptr<IUpgrades> Clone() const = 0;

        /// The part, its old level and its new one.
        engine::Event<const std::string&, int, int> Changed;
    };

    class IUpgradable {
    public:
        virtual ~IUpgradable() = default;

        virtual IUpgrades& Upgrades() = 0;
    };

    static void Describe(engine::Type<LongItemData>& type);

    /// The old amount and the new one, after a real change.
    engine::Event<int64_t, int64_t> LongAmountChanged;

    /// The key of the title.
    const std::string& RawTitle() const { return _title.key; }
    virtual std::string Title() const;
    /// What saves and the store know the item by, so it must never change.
    virtual std::string UniqueId() const { return _uniqueId; }

    virtual int64_t LongMaxQuantity() const;
    int64_t LongAmount() const { return _longAmount; }
    void SetLongAmount(int64_t amount);
    bool Owned() const { return _longAmount > 0; }
    bool IsMaxedOut() const { return _longAmount >= LongMaxQuantity(); }
    /// Whether all of `amount` fits; `excess` gets what would not.
    bool CanAdd(int64_t amount, int64_t* excess = nullptr) const;

    SaveValue Save(const SaveDocument& document) const final;
    /// Ignores a value that is not an object.
    void Load(const SaveValue& value, const SaveDocument& document) final;

protected:
    void OnDisable() override;
    virtual void OnLongAmountChanged(int64_t oldAmount, int64_t newAmount);

    /// For the keys of a derived item. Both run after the amount.
    virtual void SaveTo(SaveObject& /*object*/, const SaveDocument& /*document*/) const {}
    virtual void LoadFrom(const SaveObject& /*object*/, const SaveDocument& /*document*/) {}

private:
    widgets::TextKey _title;
    std::string _uniqueId;
    int64_t _longAmount = 0;
};

}  // namespace quorrel
