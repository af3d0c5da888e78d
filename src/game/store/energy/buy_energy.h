#pragma once

#include <optional>
#include <vector>

#include "game/services/analytics/subscription_events.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Table;
class Widget;
}  // namespace widgets

namespace quorrel {
class ItemData;
class StoreEnergyPackData;
class SubscriptionAnalyticsHelper;
}  // namespace quorrel

namespace quorrel::Menu {

class BuyPanel;
class GiftConfirmationPopup;

/// The popup that refills the campaign's energy; the base of those for the other kinds. It closes by itself when
/// energy becomes full.
class BuyEnergy : public PopupWindow {
public:
    static void Describe(engine::Type<BuyEnergy>& type);

    /// For the energy bar: the refill always has its price.
    void ShowBuyEnergy() { Open(false); }
    /// For a mission that cannot start: it tells how long the wait is, and a beginner's refill is free.
    void ShowNotEnoughEnergy() { Open(true); }
    /// A text, not a key.
    void SetTitle(const std::string& title);
    /// It is open because a mission could not start, so whoever opened it should start that when energy arrives.
    bool ShouldAutoStartMission() const { return _shouldAutoStartMission && Owner().IsActive(); }
    /// One energy for a video watched to its end.
    virtual void WatchVideo();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the subscription's card to those who may still subscribe, then hides all but the first four cards.
    void AdjustCards();
    void UpdateSubscriptionCard();
    void RegisterSubscriptionOnChanged();
    void UnregisterSubscriptionOnChanged();
    /// Widens the window when more cards show than its authored width holds.
    void FitFrame();

    /// Shows the video button while a video is ready, and its "off" object otherwise.
    void ShowVideoButton();
    /// Shows the video button by its availability, and logs the ads error of a button shown off.
    void ShowVideoButtonLoggingUnavailable();
    /// The arena's and the tournament's video: one hard currency for a video watched to its end, counted under that
    /// kind of currency change. The popup then closes, and the gift's confirmation, when there is one, shows.
    void WatchVideoForHardCurrency(ItemData& hardCurrency, GiftConfirmationPopup* confirmation,
                                   const std::string& kind);

    // The arena's variant reads these.
    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<engine::SceneObject> _watchVideoButton;
    engine::Ref<engine::SceneObject> _watchVideoButtonOff;
    engine::Ref<SubscriptionAnalyticsHelper> _subscriptionAnalyticsHelper;

private:
    void Open(bool forMission);
    void OnEnergyChanged(int oldEnergy, int newEnergy);

    engine::Ref<widgets::Widget> _frame;
    engine::Ref<widgets::Table> _table;
    engine::Ref<engine::SceneObject> _waitCard;
    std::vector<engine::Ref<engine::SceneObject>> _cards;
    engine::Ref<BuyPanel> _energyCard;
    engine::Ref<StoreEnergyPackData> _energy;
    engine::Ref<StoreEnergyPackData> _energyAlwaysPaid;
    engine::Ref<engine::SceneObject> _subscriptionCard;
    engine::Ref<engine::SceneObject> _videCard;
    /// Which pass the subscription card sells; the card shows only where the edition sells it, to a player without it.
    Analytics::SubscriptionType _subscriptionType = Analytics::SubscriptionType::NotSpecified;

    bool _shouldAutoStartMission = false;
    std::optional<float> _authoredFrameWidth;
};

/// On the object of a `BuyEnergy`: explains energy first, the first time that the player runs out of it. The dialog is
/// that of the nearest `BuyPopups`.
class OutOfEnergyDialog : public engine::Component {
public:
    static void Describe(engine::Type<OutOfEnergyDialog>& type);

    void TryShowDialog();

private:
    engine::Routine Explain();

    engine::Ref<BuyPanel> _energyPanel;
    /// Both "title|text": for a free refill, and for one that costs something.
    widgets::TextKey _dialogFirstOutOfEnergy;
    widgets::TextKey _dialogFirstOutOfEnergyPaid;
    engine::Ref<engine::SceneObject> _popupRoot;
};

/// Tells what the selected mission costs, and how long it is until the player has that much energy.
class WaitForEnergyCard : public engine::Component {
public:
    static void Describe(engine::Type<WaitForEnergyCard>& type);

private:
    void OnCreate() override;
    void OnEnable() override { UpdateUI(); }
    void UpdateUI();

    engine::Ref<widgets::Label> _waitEnergyCostLabel;
    engine::Ref<widgets::Label> _waitEnergyTimeLabel;
    widgets::TextKey _waitEnergyTimeText;
};

}  // namespace quorrel::Menu
