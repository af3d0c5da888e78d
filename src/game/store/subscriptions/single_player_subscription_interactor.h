#pragma once

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class TemporaryItemData;
class WeaponData;
namespace Menu {
class SubscriptionPopup;
}

/// The campaign's subscription, on the application root (`App::SinglePlayerSubscriptionInteractor()`). Its state is
/// one subscription item, which the subscription store drives. It grants the one-time perks the first time the item
/// becomes valid, pays a subscriber's bonus on repeated missions, and remembers which offers were shown. The perks
/// follow `IsSubscriber` whether or not the edition offers the subscription; a clock that runs back grants nothing a
/// second time. While the multiplayer subscription runs, this one runs until the same date at least.
class SinglePlayerSubscriptionInteractor : public engine::Component, public ISaveable {
public:
    enum class SaveTag { DisplayedBannerAfterDefeat = 0, DisplayedBannerAfterUpgrade = 1, GavePerks = 2 };

    /// The remote section "SinglePlayerSubscriptionInteractor".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool ShowWeeklyPrice = false;
    };

    static void Describe(engine::Type<SinglePlayerSubscriptionInteractor>& type);

    /// The subscription state or the test groups changed.
    engine::Event<> OnChanged;
    /// The higher-price flag was written.
    engine::Event<> PriceChanged;

    bool IsSubscriber() const;
    engine::DateTime EndsAt() const;
    std::string IapId() const;
    /// Whether this edition offers the subscription at all.
    static bool IsEnabled();

    bool IsAbTestEnabled() const { return _isAbTestEnabled; }
    void SetIsAbTestEnabled(bool enabled) { _isAbTestEnabled = enabled; }
    bool IsAbTestHigherPrice() const { return _isAbTestHigherPrice; }
    void SetIsAbTestHigherPrice(bool higher);

    const engine::Ref<WeaponData>& PrizeWeapon() const { return _prizeWeapon; }
    const engine::Ref<TemporaryItemData>& Item() const { return _item; }
    float UpgradeTimeMultiplier() const { return _upgradeTimeMultiplier; }
    double RepetitionSoftCurrencyRewardMultiplier() const { return _repetitionSoftCurrencyRewardMultiplier; }

    /// A subscriber playing a repeated mission.
    bool CanApplySubscriptionReward() const;
    int64_t SoftCurrencyReward() const;
    /// What a subscriber would get for the present level, whoever plays it.
    int64_t RawSoftCurrencyReward() const;
    void ApplyLevelReward();

    void ShowPopupAfterUpgrade(Menu::SubscriptionPopup& popup);
    static bool ShowWeeklyPrice();

    bool CanShowBanner() const;
    bool CanShowSubscriptionBannerAfterDefeat() const;
    bool CanShowSubscriptionBannerAfterUpgrade() const;
    bool CanSimulateSubscriptionReward() const { return CanShowBanner(); }

    bool DisplayedBannerAfterDefeat() const { return _displayedBannerAfterDefeat; }
    void SetDisplayedBannerAfterDefeat(bool displayed) { _displayedBannerAfterDefeat = displayed; }
    bool DisplayedBannerAfterUpgrade() const { return _displayedBannerAfterUpgrade; }
    bool GavePerks() const { return _gavePerks; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnExpirationChanged(TemporaryItemData& item, bool valid);
    /// A multiplayer subscriber is a subscriber here too, until the same date.
    void CopyMultiplayerSubscription();

    engine::Ref<WeaponData> _prizeWeapon;
    float _upgradeTimeMultiplier = 1;
    engine::Ref<TemporaryItemData> _item;
    double _repetitionSoftCurrencyRewardMultiplier = 0.2;
    bool _isAbTestHigherPrice = false;
    bool _isAbTestEnabled = true;
    bool _displayedBannerAfterDefeat = false;
    bool _displayedBannerAfterUpgrade = false;
    bool _gavePerks = false;
};

}  // namespace quorrel
