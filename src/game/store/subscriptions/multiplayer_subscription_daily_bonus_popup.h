#pragma once

#include "game/store/ui/buy_popups.h"

namespace widgets {
class Label;
}

namespace quorrel {
class SubscriptionAnalyticsHelper;
}

namespace quorrel::Menu::Mods {
class ModBuyThanks;
}

namespace quorrel::Menu {

class BuyWeaponThanks;

/// The arena pass's pack of the day: the day's name and its box, and a button that collects it and thanks with what
/// the box gave. The menus show it on entering while a pack is due; with none due, collecting gives nothing.
class MultiplayerSubscriptionDailyBonusPopup : public PopupWindow {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionDailyBonusPopup>& type);

    /// It or one of its thank-you popups is open.
    bool isVisible() const;
    bool CanGetPrize() const;
    void CollectReward();
    void LogAnalytics();

private:
    void OnEnable() override;

    engine::Ref<Mods::ModBuyThanks> _regularModBoxBuyThanks;
    engine::Ref<Mods::ModBuyThanks> _largeModBoxBuyThanks;
    engine::Ref<BuyWeaponThanks> _weaponBuyThanks;
    engine::Ref<BuyThanks> _gearBuyThanks;
    engine::Ref<widgets::Label> _dayOfWeekLabel;
    engine::Ref<engine::SceneObject> _prizeRegularModBox;
    engine::Ref<widgets::Label> _prizeRegularModBoxLabel;
    engine::Ref<engine::SceneObject> _prizeLargeModBox;
    engine::Ref<widgets::Label> _prizeLargeModBoxLabel;
    engine::Ref<engine::SceneObject> _prizeGearBox;
    engine::Ref<widgets::Label> _prizeGearBoxLabel;
    engine::Ref<SubscriptionAnalyticsHelper> _subscriptionAnalytics;
};

/// The thanks for buying the arena's pass. A fresh subscriber is shown the first pack as it closes.
class MultiplayerSubscriptionBuyThanks : public BuyThanks {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionBuyThanks>& type);

private:
    void OnWillDismiss() override;

    engine::Ref<MultiplayerSubscriptionDailyBonusPopup> _rewardDailyBonusPopup;
};

}  // namespace quorrel::Menu
