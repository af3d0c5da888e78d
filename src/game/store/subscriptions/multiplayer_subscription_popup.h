#pragma once

#include "engine/scene/component.h"
#include "game/store/subscriptions/subscription_popup.h"

namespace widgets {
class Label;
}

namespace quorrel::Game::Subscription {
class MultiplayerSubscriptionInteractor;
}

namespace quorrel::Player::Mods {
class ModSlot;
}

namespace quorrel::Menu {

/// The offer of the arena's pass: its perks slide in line by line above the price. It closes itself for a subscriber,
/// and as soon as a purchase makes one.
class MultiplayerSubscriptionPopup : public BaseSubscriptionPopup {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionPopup>& type);

    void Close() override;
    void OnSubscriptionChanged() override;

private:
    void OnActivated() override;

    engine::Ref<widgets::Label> _titleLine;
    engine::Ref<widgets::Label> _extraEnergyLine;
    engine::Ref<widgets::Label> _pvpRewardLine;
    engine::Ref<widgets::Label> _weekdayModLine;
    engine::Ref<widgets::Label> _saturdayModLine;
    engine::Ref<widgets::Label> _sundayGearLine;
    engine::Ref<widgets::Label> _exclusiveGearLine;
    engine::Ref<widgets::Label> _regularPremiumLine;
    /// Laid out by the template; nothing reads it.
    engine::Ref<engine::SceneObject> _distribute;
};

class Control;
class Screen;

/// Opens the arena pass's offer by itself, once each: on entering the tournament's or the arena's screen after enough
/// matches there, and at the
/// first press of the arena's boost; and every time a locked subscription mod slot is pressed. Only where the edition
/// sells the pass, and never to a subscriber. The menus scene holds it.
class MultiplayerSubscriptionPopupShower : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionPopupShower>& type);

    void OnScreenChanged(Screen& screen);
    void OnToggleBoostMode();
    void OnPressedModSlotUi(Player::Mods::ModSlot& slot);

private:
    void OnCreate() override;
    void OnDestroy() override;
    bool MayOffer() const;

    engine::Ref<MultiplayerSubscriptionPopup> _subscriptionPopup;
    int _minimumMatchesRequired = 5;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _worldOpsScreen;
    engine::Ref<Screen> _pvpScreen;
    engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> _subscriptionInteractor;
};

/// On a button: opens the arena pass's offer.
class MultiplayerSubscriptionPresenter : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionPresenter>& type);

    const engine::Ref<MultiplayerSubscriptionPopup>& Popup() const { return _popup; }
    void SetPopup(engine::Ref<MultiplayerSubscriptionPopup> popup) { _popup = std::move(popup); }
    void OnButtonPressed();

private:
    engine::Ref<MultiplayerSubscriptionPopup> _popup;
};

}  // namespace quorrel::Menu
