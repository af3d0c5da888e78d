/*
 * Draws the piggy bank in three places: a shop card, a popup and the win screen. The views keep no
 * amount of their own; they read it from the bank on the application root and follow its events.
 * Card and popup share one countdown, which they start after a first draw and stop when disabled.
 * The win screen instead starts from the amount before the last deposit and lets the landing gems
 * set off the count up to the present one.
 */
#include "game/store/piggy_bank/piggy_bank_views.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/piggy_bank/piggy_animators.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/store/piggy_bank/piggy_bank_store_item_data.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/widgets/counters.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/panel.h"
#include "widgets/theme.h"
#include "widgets/tween/tweener.h"

namespace quorrel {
namespace {

const engine::Registered<PiggyBankCardUi, PiggyBankPopupUi, PiggyBankEndScreenUi> registered;

constexpr float CountdownPeriod = 1;  // real seconds

engine::Color DangerColor() {
    return widgets::Theme::Current().FindColor("danger").value_or(engine::Colors::Red);
}

/// Subscribes `redraw` to the bank's three events, for as long as `listener` lives.
template <class View>
void Follow(PiggyBankInteractor& bank, View* listener, void (View::*redraw)()) {
    bank.StoredAmountChanged.Add(listener, [listener, redraw](int, int) { (listener->*redraw)(); });
    bank.AmountExpirationChanged.Add(listener, [listener, redraw](engine::DateTime) { (listener->*redraw)(); });
}

// Called on every redraw, so it also has to end the animation once the bank is no longer full: 250
// of 250 plays it, and the 0 left by a break stops it. A view without this animator passes null.
void PlayWhenFull(const PiggyBankInteractor& bank, PiggyIsFullAnimator* animator) {
    if (!animator) {
        return;
    }
    bank.IsFull() ? animator->Play(widgets::Tweener::Style::PingPong) : animator->StopAndReset();
}

}  // namespace

void PiggyBankCountdown::Show(const PiggyBankInteractor& bank, engine::SceneObject* container, widgets::Label* label,
                              const engine::Color& color) {
    // An empty bank has nothing left to lose, whatever its date says.
    if (container) {
        container->SetActive(bank.UseTimeOut() && bank.CurrentAmount() > 0);
    }
    // Hiding the container does not end the call, so the label's text stays current while it is
    // hidden.
    if (!label) {
        return;
    }
    const engine::DateTime now = App::DateTime().UtcNow();
    // The expiry moment itself still counts as time left, namely zero; only a later clock reading
    // gives the warning.
    if (bank.AmountExpireDate() < now) {
        label->SetText(engine::ToUpper(widgets::Localization::Get("PiggyBankLastChance")));
        label->SetColor(DangerColor());
    } else {
        label->SetText(VantorUtils::FormatTimeSpanShorter(bank.AmountExpireDate() - now));
        // The colour is set here as well, because a label that has turned red must change back
        // when the expiry date moves forward.
        label->SetColor(color);
    }
}

// The first draw comes one period after the start, so callers draw once themselves before starting
// it. The references and the colour are taken by value because they must last across each
// suspension; a reference to a caller's temporary would dangle by the first resume.
engine::Routine PiggyBankCountdown::Every(engine::Ref<PiggyBankInteractor> bank,
                                          engine::Ref<engine::SceneObject> container, engine::Ref<widgets::Label> label,
                                          engine::Color color) {
    while (bank) {
        co_await engine::RealSeconds(CountdownPeriod);
        Show(*bank, container.Pointer(), label.Pointer(), color);
    }
}

// The two required fields are used without a test. The others may be left empty, and the drawing
// code checks them for null.
void PiggyBankCardUi::Describe(engine::Type<PiggyBankCardUi>& type) {
    type.Field("buyPanel", &PiggyBankCardUi::_buyPanel).Required();
    type.Field("amountLabel", &PiggyBankCardUi::_amountLabel).Required();
    type.Field("expireTimeContainer", &PiggyBankCardUi::_expireTimeContainer);
    type.Field("expireTimeLabel", &PiggyBankCardUi::_expireTimeLabel);
    type.Field("piggyIsFullAnimator", &PiggyBankCardUi::_piggyIsFullAnimator);
}

void PiggyBankCardUi::OnCreate() {
    _pigBnkInteractor = App::PiggyBankInteractor();
    Follow(*_pigBnkInteractor, this, &PiggyBankCardUi::Redraw);
    // The pack on sale depends on the number of breaks, so the panel needs the next tier's pack
    // after each one. When the bank is no longer open, as after the last break allowed, the card
    // hides itself instead.
    _pigBnkInteractor->BrokePiggyBank.Add(this, [this] {
        if (!_pigBnkInteractor->IsPiggyBankOpen()) {
            Owner().SetActive(false);
            return;
        }
        _buyPanel->Set(_pigBnkInteractor->GetCurrentPiggyTier().Pointer(), 1, Menu::BuyOptions::All,
                       widgets::Pivot::Center);
        Redraw();
    });
}

void PiggyBankCardUi::OnEnable() {
    // A bank that is switched off, not open yet or broken for good is not on sale.
    if (!_pigBnkInteractor->IsPiggyBankOpen()) {
        Owner().SetActive(false);
        return;
    }
    _buyPanel->Set(_pigBnkInteractor->GetCurrentPiggyTier().Pointer(), 1, Menu::BuyOptions::All,
                   widgets::Pivot::Center);
    Redraw();
    _countdown = Start(
        PiggyBankCountdown::Every(_pigBnkInteractor, _expireTimeContainer, _expireTimeLabel, engine::Colors::White));
}

void PiggyBankCardUi::OnDisable() {
    _countdown.Stop();
}

// The callbacks hold a raw pointer to this card, so they are taken off under the same key they
// were added with. The bank lives on the application root, which may already be gone at shutdown;
// hence the test of the application first.
void PiggyBankCardUi::OnDestroy() {
    if (App::Instance() && _pigBnkInteractor) {
        _pigBnkInteractor->StoredAmountChanged.RemoveAll(this);
        _pigBnkInteractor->AmountExpirationChanged.RemoveAll(this);
        _pigBnkInteractor->BrokePiggyBank.RemoveAll(this);
    }
}

// Runs on changes of amount and expiry, so it leaves the buy panel alone: neither of them changes
// the tier.
void PiggyBankCardUi::Redraw() {
    _amountLabel->SetText(std::to_string(_pigBnkInteractor->CurrentAmount()));
    PiggyBankCountdown::Show(*_pigBnkInteractor, _expireTimeContainer.Pointer(), _expireTimeLabel.Pointer(),
                             engine::Colors::White);
    PlayWhenFull(*_pigBnkInteractor, _piggyIsFullAnimator.Pointer());
}

void PiggyBankPopupUi::Describe(engine::Type<PiggyBankPopupUi>& type) {
    type.Base<PopupWindow>();
    type.Field("amountLabel", &PiggyBankPopupUi::_amountLabel).Required();
    type.Field("expireTimeContainer", &PiggyBankPopupUi::_expireTimeContainer);
    type.Field("expireTimeLabel", &PiggyBankPopupUi::_expireTimeLabel);
    type.Field("animatedFlashMask", &PiggyBankPopupUi::_animatedFlashMask);
    type.Field("expireTimeLabelColor", &PiggyBankPopupUi::_expireTimeLabelColor);
    type.Field("piggyIsFullAnimator", &PiggyBankPopupUi::_piggyIsFullAnimator);
    type.Field("piggyTitleLabel", &PiggyBankPopupUi::_piggyTitleLabel);
    type.Method("OnPressedClose", &PiggyBankPopupUi::OnPressedClose);
}

void PiggyBankPopupUi::OnCreate() {
    PopupWindow::OnCreate();
    _pigBnkInteractor = App::PiggyBankInteractor();
    // The component is optional, so OnLateEnable tests the reference before using it.
    _buyPanel = Get<BuyItemIap>();
    Follow(*_pigBnkInteractor, this, &PiggyBankPopupUi::Redraw);
    // A break ends this offer even when a further tier remains, so the popup leaves rather than
    // moving on to the next pack as the card does.
    _pigBnkInteractor->BrokePiggyBank.Add(this, [this] { Dismiss(false); });
}

void PiggyBankPopupUi::OnLateEnable() {
    PopupWindow::OnLateEnable();
    // With 3 of 3 breaks used, or 0 diamonds inside, there is nothing to sell. Returning here also
    // keeps the countdown from starting on a popup that is being dismissed.
    if (!_pigBnkInteractor->CanBreakPiggy() || _pigBnkInteractor->CurrentAmount() < 1) {
        Dismiss(false);
        return;
    }
    const engine::Ref<PiggyBankStoreItemData> tier = _pigBnkInteractor->GetCurrentPiggyTier();
    if (_buyPanel) {
        _buyPanel->Set(tier.Pointer(), 1);
    }
    if (const engine::Ref<Menu::PurchasePriceShowBehaviour> price = Get<Menu::PurchasePriceShowBehaviour>()) {
        // Without a tier the price display is given a null id.
        price->Show(tier ? tier->IapId() : nullptr, 1);
    }
    Redraw();
    _countdown = Start(
        PiggyBankCountdown::Every(_pigBnkInteractor, _expireTimeContainer, _expireTimeLabel, _expireTimeLabelColor));
}

void PiggyBankPopupUi::OnDisable() {
    _countdown.Stop();
    PopupWindow::OnDisable();
}

void PiggyBankPopupUi::OnDestroy() {
    if (App::Instance() && _pigBnkInteractor) {
        _pigBnkInteractor->StoredAmountChanged.RemoveAll(this);
        _pigBnkInteractor->AmountExpirationChanged.RemoveAll(this);
        _pigBnkInteractor->BrokePiggyBank.RemoveAll(this);
    }
}

void PiggyBankPopupUi::Redraw() {
    _amountLabel->SetText("+" + std::to_string(_pigBnkInteractor->CurrentAmount()));
    if (_animatedFlashMask) {
        if (const engine::Ref<widgets::Panel> panel = Get<widgets::Panel>()) {
            // One above the popup's own panel: a panel at depth 10 puts the mask at 11. The depth
            // is read again at each redraw, so the mask follows a panel that has moved.
            _animatedFlashMask->SetDepth(panel->Depth() + 1);
        }
    }
    PiggyBankCountdown::Show(*_pigBnkInteractor, _expireTimeContainer.Pointer(), _expireTimeLabel.Pointer(),
                             _expireTimeLabelColor);
    if (_piggyTitleLabel) {
        _piggyTitleLabel->SetKey(_pigBnkInteractor->IsFull() ? "PiggyBankIsFull" : "PiggyBankTitle");
        // The title's tweens start over with each redraw. The countdown does not disturb them,
        // because its ticks call only PiggyBankCountdown::Show.
        for (const engine::Ref<widgets::Tweener>& tweener : _piggyTitleLabel->Owner().GetAll<widgets::Tweener>()) {
            tweener->Restart();
        }
    }
    PlayWhenFull(*_pigBnkInteractor, _piggyIsFullAnimator.Pointer());
}

// Only this path asks CanDismiss; the break and the check for an empty bank dismiss the popup
// directly.
void PiggyBankPopupUi::OnPressedClose() {
    if (CanDismiss()) {
        Dismiss(false);
    }
}

void PiggyBankEndScreenUi::Describe(engine::Type<PiggyBankEndScreenUi>& type) {
    type.Base<Window>();
    type.Field("amountLabel", &PiggyBankEndScreenUi::_amountLabel).Required();
    type.Field("piggyIsFullAnimator", &PiggyBankEndScreenUi::_piggyIsFullAnimator).Required();
    type.Field("piggyDepositAnimator", &PiggyBankEndScreenUi::_piggyDepositAnimator).Required();
    type.Field("piggyGemsAnimator", &PiggyBankEndScreenUi::_piggyGemsAnimator).Required();
    type.Field("piggyBankPopup", &PiggyBankEndScreenUi::_piggyBankPopup);
    type.Method("CheckAndShow", &PiggyBankEndScreenUi::CheckAndShow);
    type.Method("AnimateAllGems", &PiggyBankEndScreenUi::AnimateAllGems);
    type.Method("ResetPiggyScale", &PiggyBankEndScreenUi::ResetPiggyScale);
    type.Method("ShowPiggyPopup", &PiggyBankEndScreenUi::ShowPiggyPopup);
}

void PiggyBankEndScreenUi::OnCreate() {
    Window::OnCreate();
    App::PiggyBankInteractor()->StoredAmountChanged.Add(this, &PiggyBankEndScreenUi::ShowAmount);
    _piggyGemsAnimator->GemFinishedMoving.Add(this, &PiggyBankEndScreenUi::OnGemLanded);
}

void PiggyBankEndScreenUi::OnDestroy() {
    if (App::Instance()) {
        if (const engine::Ref<PiggyBankInteractor> bank = App::PiggyBankInteractor()) {
            bank->StoredAmountChanged.RemoveAll(this);
        }
    }
}

void PiggyBankEndScreenUi::CheckAndShow() {
    const engine::Ref<PiggyBankInteractor> bank = App::PiggyBankInteractor();
    if (bank && bank->IsPiggyBankOpen() && bank->ShouldShowOnLevel()) {
        Show();
    }
}

void PiggyBankEndScreenUi::OnLateEnable() {
    Window::OnLateEnable();
    // Both animators are reset before ShowAmount, which may start the second one; in the other
    // order the reset would stop it again.
    _piggyDepositAnimator->StopAndReset();
    _piggyIsFullAnimator->StopAndReset();
    PiggyBankInteractor& bank = *App::PiggyBankInteractor();
    // When the popup is due, the label is not set to the old amount here and the full animation is
    // not started.
    if (bank.MustShowPiggyPopup()) {
        return;
    }
    ShowAmount(bank.OldAmount(), bank.CurrentAmount());
}

// Sets the number the gems start from. Going from 100 to 125 under a ceiling of 250 it shows 100,
// and OnGemLanded counts on to 125. Going from 240 to 250 fills the bank, so 250 stands there at
// once and the full animation takes over from the deposit one.
void PiggyBankEndScreenUi::ShowAmount(int old, int amount) {
    PiggyBankInteractor& bank = *App::PiggyBankInteractor();
    _amountLabel->SetNonAnimatedValue(bank.IsFull() ? amount : old);
    if (bank.IsFull()) {
        _piggyDepositAnimator->StopAndReset();
        _piggyIsFullAnimator->Play(widgets::Tweener::Style::PingPong);
    }
}

void PiggyBankEndScreenUi::AnimateAllGems() {
    _piggyGemsAnimator->Play();
}

void PiggyBankEndScreenUi::OnGemLanded() {
    const PiggyBankInteractor& bank = *App::PiggyBankInteractor();
    if (!bank.IsFull()) {
        _piggyDepositAnimator->Play(widgets::Tweener::Style::Once);
    }
    // The first gem starts the count, which is given the time between the first and the last
    // landing. Gems that land while it runs find the label animating and leave it alone, so the
    // count is not restarted for each of them.
    if (!_amountLabel->Animating()) {
        _amountLabel->SetValue(bank.CurrentAmount(), _piggyGemsAnimator->FirstToLastGemTime());
    }
}

// Has no effect while gems are still in flight, so the deposit animation is settled only after the
// last one.
void PiggyBankEndScreenUi::ResetPiggyScale() {
    if (_piggyGemsAnimator->AllGemsFinished()) {
        _piggyDepositAnimator->StretchAndReset();
    }
}

}  // namespace quorrel
