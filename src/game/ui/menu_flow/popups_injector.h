#pragma once

#include "engine/scene/component.h"

namespace quorrel::Menu {

class BaseSubscriptionPopup;
class ChooseCurrencyInjector;
class MultiplayerSubscriptionPopup;
class NoBossDialogPopup;

/// Hands the popups of a scene's interface the dialog that they explain themselves with, and the shop the arena pass's
/// offer, when it is created. The menus and a level's screens each hold one.
class PopupsInjector : public engine::Component {
public:
    static void Describe(engine::Type<PopupsInjector>& type);

private:
    void OnCreate() override;

    engine::Ref<NoBossDialogPopup> _noBossDialog;
    engine::Ref<BaseSubscriptionPopup> _subscription;
    /// The arena pass's offer, where the scene has it.
    engine::Ref<MultiplayerSubscriptionPopup> _subscriptionMultiplayer;
    /// Where the scene has a shop, it is handed the arena pass's offer.
    engine::Ref<ChooseCurrencyInjector> _chooseCurrencyInjector;
};

/// The menus' injector.
class MenusPopupsInjector final : public PopupsInjector {
public:
    static void Describe(engine::Type<MenusPopupsInjector>& type);
};

/// The injector of a level's screens.
class GamePopupsInjector final : public PopupsInjector {
public:
    static void Describe(engine::Type<GamePopupsInjector>& type);
};

}  // namespace quorrel::Menu
