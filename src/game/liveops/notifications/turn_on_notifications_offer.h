#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"
#include "game/store/currency.h"

namespace quorrel {

class Notifications;

namespace Menu {
class ButtonDialogPopup;
}

/// After a purchase, offers a player who turned notifications off the way to the system's settings to turn them on.
/// This platform never makes the offer: the step only passes control on. It lives on the application root.
class TurnOnNotificationsOfferInteractor final : public engine::Component, public ISaveable {
public:
    enum class SaveTag { PopupPresented };

    static void Describe(engine::Type<TurnOnNotificationsOfferInteractor>& type);

    bool ShouldEnableOptionsButton() const { return false; }
    bool IsAboveIos8() const { return false; }
    bool ShouldPresentAlert(BuyResult /*result*/) const { return false; }
    bool PopupPresented() const { return _popupPresented; }

    /// The step after a purchase's thanks: here it goes straight on to `completed`.
    /// The dialog may be none.
    void PresentConfirmationView(BuyResult result, Menu::ButtonDialogPopup* dialog, std::function<void()> completed);
    /// Shows the offer and, once it is confirmed, opens the settings; then goes on to `completed`.
    engine::Routine ViewPresentingProcess(Menu::ButtonDialogPopup& dialog, std::function<void()> completed);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override;

    engine::Ref<Notifications> _notifications;
    bool _popupPresented = false;
};

}  // namespace quorrel
