#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/persistence/save/saveable.h"
#include "game/store/buyable_info.h"

namespace quorrel {

/// The store's price experiment: `App::PricingTest()`. It puts a new player into one price group, by country and by
/// chance, and keeps that group in the save. A group is a base price.
class PricingTest final : public ISaveable {
public:
    static constexpr int Unassigned = -1;
    static constexpr int LegacyPrice = 5;

    enum class SaveTag { PricingGroup = 0, Legacy = 1 };

    struct Group {
        static void Describe(engine::Type<Group>& type);

        std::vector<int> Values;
        /// The first is that of the legacy price; the rest are those of `Values`.
        std::vector<float> Probabilities{1.0f};
        std::vector<std::string> Countries;
    };

    /// Countries whose test is over.
    struct FinishedGroup {
        static void Describe(engine::Type<FinishedGroup>& type);

        int Value = LegacyPrice;
        std::vector<std::string> Countries;
    };

    /// The section "PricingTest" of the remote configuration.
    struct Config {
        static void Describe(engine::Type<Config>& type);

        std::vector<Group> Groups;
        Group FallbackGroup;
        std::vector<FinishedGroup> Finished;
        int FallbackFinishedValue = 0;
        bool IsAllOn = false;
    };

    /// After every write, even of the same group.
    engine::Event<> OnPricingGroupChanged;

    int PricingGroup() const { return _pricingGroup; }
    void SetPricingGroup(int group);
    bool Legacy() const { return _legacy; }
    /// The player has a test price.
    bool IsEnabled() const { return _pricingGroup >= 1 && _pricingGroup != LegacyPrice; }
    /// The shop lets a tester choose the group.
    bool IsAllOn() const { return _isAllOnDebug || GetConfig().IsAllOn; }
    bool IsAllOnDebug() const { return _isAllOnDebug; }
    void SetIsAllOnDebug(bool on) { _isAllOnDebug = on; }
    static Config GetConfig();

    /// Gives the price of a finished test, or else draws a group for a player who has none.
    void ProcessGroup();
    /// Keeps a player who has no group yet out of the test.
    void ResetNewUserOnly();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void Sample(const Group& group);

    int _pricingGroup = Unassigned;
    bool _legacy = false;
    bool _isAllOnDebug = false;
};

/// Sells the variant whose base price is the player's group, or else the main product.
class PricingTestIdChooser final : public IapIdChooser {
public:
    explicit PricingTestIdChooser(std::shared_ptr<const PricingTest> test) : _pricingTest(std::move(test)) {}

    IapDefinition* FindBestFitIap(BuyableInfo& info) const override;

private:
    std::shared_ptr<const PricingTest> _pricingTest;
};

/// Hands the packs their product choosers.
class IapIdChooserFactory {
public:
    explicit IapIdChooserFactory(std::shared_ptr<const PricingTest> test) : _pricingTest(std::move(test)) {}

    std::shared_ptr<const IapIdChooser> CreatePricingTestIdChooser() const {
        return std::make_shared<PricingTestIdChooser>(_pricingTest);
    }
    /// Over the single-player subscription of the present root.
    std::shared_ptr<const IapIdChooser> CreateSubscriptionIdChooser() const;

private:
    std::shared_ptr<const PricingTest> _pricingTest;
};

}  // namespace quorrel
