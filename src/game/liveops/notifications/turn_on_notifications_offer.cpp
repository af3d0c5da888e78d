/*
 * Passes control straight back to a purchase flow through its `completed` callback, and keeps one
 * saved flag. Separately, a coroutine can show the offer dialog, wait for it to close and open the
 * settings on a confirm. Both paths end in `completed` and accept an empty one.
 */
#include "game/liveops/notifications/turn_on_notifications_offer.h"

#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/notifications/notifications.h"
#include "game/ui/dialogs/dialogs.h"

namespace quorrel {
namespace {

const engine::Registered<TurnOnNotificationsOfferInteractor> registered;

}  // namespace

void TurnOnNotificationsOfferInteractor::Describe(engine::Type<TurnOnNotificationsOfferInteractor>&) {}

void TurnOnNotificationsOfferInteractor::OnStart() {
    _notifications = App::Notifications();
}

void TurnOnNotificationsOfferInteractor::PresentConfirmationView(BuyResult, Menu::ButtonDialogPopup*,
                                                                 std::function<void()> completed) {
    if (completed) {
        completed();
    }
}

engine::Routine TurnOnNotificationsOfferInteractor::ViewPresentingProcess(Menu::ButtonDialogPopup& dialog,
                                                                          std::function<void()> completed) {
    // The coroutine runs on past this call, so it holds the dialog by Ref and tests it again after
    // waiting.
    const engine::Ref<Menu::ButtonDialogPopup> popup = &dialog;
    co_await engine::NextFrame();
    popup->SetInfo("DialogNotificationOffer", true);
    popup->Show();
    // The wait ends when the popup is gone or its object is inactive, which is why the result is
    // read only after a new test.
    co_await engine::While([popup] { return popup && popup->Owner().ActiveSelf(); });
    if (popup && popup->Result() == Menu::ButtonDialogPopup::ResultType::Confirm && _notifications) {
        _notifications->OpenSettings();
    }
    if (completed) {
        completed();
    }
}

SaveValue TurnOnNotificationsOfferInteractor::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::PopupPresented, _popupPresented);
    return object;
}

// A value that is not an object, or an object without the tag, leaves the flag as it was.
void TurnOnNotificationsOfferInteractor::Load(const SaveValue& value, const SaveDocument&) {
    if (value.IsObject()) {
        _popupPresented = value.AsObject().Get(SaveTag::PopupPresented, _popupPresented).AsBool();
    }
}

}  // namespace quorrel
