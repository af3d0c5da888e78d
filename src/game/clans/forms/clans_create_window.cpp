/*
 * Takes the hard-currency price for a new clan, sends the filled form to the view and settles the
 * payment by the answer. A press on the button checks the form and any unsettled purchase, then
 * the purchase result leads to the request, and the request's answer decides what becomes of the
 * purchase record. The form comes from the base class; the record is kept by `_safeBuy`, and each
 * outcome handled here marks it.
 */
#include "game/clans/forms/clans_create_window.h"

#include "engine/scene/type.h"
#include "game/clans/store/clan_store_packs.h"
#include "game/clans/view/clans_view.h"
#include "game/store/ui/safe_buy_wrapper.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClansCreateWindow> registered;

}  // namespace

void ClansCreateWindow::Describe(engine::Type<ClansCreateWindow>& type) {
    type.Base<ClansCreateWindowBase>();
    type.Field("safeBuy", &ClansCreateWindow::_safeBuy).Required();
    type.Method("OnCreateSquadPressed", &ClansCreateWindow::OnCreateSquadPressed);
}

void ClansCreateWindow::OnStart() {
    if (const engine::Ref<ClanStoreItemsManager> packs = _view->Get<ClanStoreItemsManager>()) {
        _safeBuy->SetItem(packs->CreateClanItemPack());
    }
}

void ClansCreateWindow::OnCreateSquadPressed() {
    // `formInfo` is empty until the base class has set the form up, so a press before that gets
    // the heading alone.
    if (!formInfo || !formInfo->IsValid()) {
        _view->ShowDefaultMessage(GetFormMissingFieldsMessage(), [] {});
        return;
    }
    if (_safeBuy->PendingPurchaseResult()) {
        // A founding paid for and never answered may still found a squad: a second payment could pay for one twice.
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanFoundingUnanswered"), [] {});
        return;
    }
    _safeBuy->SafeBuyHardCurrency([self = engine::Ref<ClansCreateWindow>(this)](BuyResult result) {
        if (self) {
            self->OnBought(result);
        }
    });
}

void ClansCreateWindow::OnBought(BuyResult result) {
    if (result != BuyResult::Succeeded) {
        // Nothing was taken, so any record is dropped without giving anything back.
        _safeBuy->MarkPurchaseResultIfPending(true);
        return;
    }
    // `OnCreateSquadPressed` refused to buy without a form, so one exists here. The values sent
    // are those the form holds now, after payment.
    const ClanForm& form = *formInfo;
    _view->CreateClan(form.clanName, form.clanCountry ? form.clanCountry->CountryCode : "", form.clanEmblem,
                      form.clanColor, form.clanDescription, form.autoJoin, form.allowApplication,
                      [self = engine::Ref<ClansCreateWindow>(this)](Game::Clans::ClanActionMessages message,
                                                                    const std::optional<Game::Clans::ClanInfo>& clan) {
                          if (self) {
                              self->OnClanCreateResult(message, clan);
                          }
                      });
}

void ClansCreateWindow::OnClanCreateResult(Game::Clans::ClanActionMessages message,
                                           const std::optional<Game::Clans::ClanInfo>& clanInfo) {
    if (message == Game::Clans::ClanActionMessages::Unanswered) {
        // The price stays paid until the service's record settles it.
        _safeBuy->MarkPurchaseUnanswered();
        _view->SettleWhenTooLate();
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanFoundingUnanswered"), [] {});
        return;
    }
    // An answer that names no clan counts as a refusal even if its message is not `Failed`, so
    // `clanInfo` can be dereferenced below.
    if (message == Game::Clans::ClanActionMessages::Failed || !clanInfo) {
        _safeBuy->MarkPurchaseResultIfPending(false);
        return;
    }
    // The purchase is marked as delivered before the window moves on to the new clan's details.
    _safeBuy->MarkPurchaseResultIfPending(true);
    _view->ShowClanDetails(clanInfo->ClanId());
}

}  // namespace quorrel::Menu
