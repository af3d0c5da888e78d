#pragma once

#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class Arranger;
class Label;
class PositionTweener;
class Widget;
}  // namespace widgets

namespace quorrel {
class UIDistribute;
}

namespace quorrel::Menu {

class NoBossDialogPopup;

/// What the offers of the two subscriptions share: their perk lines slide in one after another, on real time, and the
/// note on how the purchase renews shows only where the platform asks for it.
class BaseSubscriptionPopup : public PopupWindow {
public:
    static void Describe(engine::Type<BaseSubscriptionPopup>& type);

    /// Logs the decline, then closes.
    void CloseButtonClick();
    virtual void OnAutoRenewableNaturePressed() {}
    /// Hides the lines and dismisses the popup.
    virtual void Close() = 0;
    virtual void OnSubscriptionChanged() = 0;

    const engine::Ref<NoBossDialogPopup>& DialogPopup() const { return _dialogPopup; }
    void SetDialogPopup(engine::Ref<NoBossDialogPopup> popup) { _dialogPopup = std::move(popup); }

protected:
    void OnStart() override;
    void OnLateEnable() override { OnActivated(); }
    /// Each time the popup becomes active.
    virtual void OnActivated() {}

    void HideLines();
    engine::Routine AnimateLines();

    engine::Ref<UIDistribute> _buttonDistributer;
    std::vector<engine::Ref<widgets::PositionTweener>> _tweens;
    float _lineTweenStartTime = 0;
    float _lineTweenShortBetweenTime = 0.3f;  // real seconds
    float _lineTweenLongBetweenTime = 0.15f;  // real seconds
    engine::Ref<widgets::Widget> _subscriptionInfo;
    engine::Ref<NoBossDialogPopup> _dialogPopup;
};

/// The offer of the campaign's subscription. It closes itself for a subscriber, and as soon as a purchase makes one.
class SubscriptionPopup : public BaseSubscriptionPopup {
public:
    static void Describe(engine::Type<SubscriptionPopup>& type);

    void OnAutoRenewableNaturePressed() override;
    void Close() override;
    void OnSubscriptionChanged() override;

private:
    void OnActivated() override;

    engine::Ref<widgets::Label> _exclusiveWeaponsLine;
    engine::Ref<widgets::Label> _freeTrialWeaponLine;
    engine::Ref<widgets::Label> _extraCoinsLine;
    engine::Ref<widgets::Label> _extraEnergyLine;
    engine::Ref<widgets::Label> _fasterUpgradesLine;
    engine::Ref<widgets::Arranger> _linesDistribute;
};

}  // namespace quorrel::Menu
