/*
 * Loads the player's clan into the shared form, charges for a change and sends it, and settles
 * changes whose answer was lost. A rename card pays if one is owned, otherwise coins do. Before
 * the request leaves, the wanted change is saved under `AskedKey`, which blocks another update
 * until it is cleared. An answer ends the update at once; without one, `SettleLeftOver` later
 * compares the saved change with the clan's record. `SentThisRun` keeps that comparison away from
 * a request still in progress.
 */
#include "game/clans/forms/clans_edit_window.h"

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/store/clan_store_packs.h"
#include "game/clans/view/clans_view.h"
#include "game/core/app.h"
#include "game/core/sent_this_run.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/late_answers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/safe_buy_wrapper.h"
#include "widgets/controls/text_input.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClansEditWindow> registered;

/// The change that an update asked for, saved before it leaves, while its price waits on the answer; and whether a
/// rename card paid for it instead of coins.
constexpr const char* AskedKey = "ClanUpdate_Asked";
// Only the presence of this key matters: `EndUpdate` tests for it and does not read the number
// stored.
constexpr const char* CardKey = "ClanUpdate_Card";
constexpr char Separator = '\x1f';

// Turns a clan into one string, used both to save the wanted change and to compare it with the
// clan's record later. Changing the fields, their order or the separator stops strings saved
// earlier from matching, and a change that was made would then be settled as not made.
std::string ChangeOf(const Game::Clans::ClanInfo& clan) {
    // Argument 0 is the separator, repeated between the fields. It keeps neighbours apart: name
    // "ab" with code "c" gives a different string from name "a" with code "bc". The last field is
    // written as true or false.
    return fmt::format("{1}{0}{2}{0}{3}{0}{4}{0}{5}{0}{6}", Separator, clan.Name(), clan.CountryCode(),
                       engine::EnumName(clan.Emblem()), engine::EnumName(clan.Color()), clan.Description(),
                       clan.AutoJoin());
}

// Finds the owned item whose unique id matches the one in the edit-name pack. Gives null when the
// pack, its item or the user is absent. Callers change the amount on the returned item itself.
engine::Ref<ItemData> RenameCards(const ClanStoreItemsManager& packs) {
    const ClanEditNamePackData* pack = packs.EditClanNameItemPack();
    const engine::Ref<ClanEditNameItemData> wanted = pack ? pack->EditNameItem() : nullptr;
    return wanted && App::User() ? App::User()->Inventory().FindUniqueId(wanted->UniqueId()) : nullptr;
}

/// Forgets what an update asked for, giving its rename card back unless `made`. Does not save.
void EndUpdate(const ClanStoreItemsManager* packs, bool made) {
    // The card is returned before `CardKey` is deleted, since that key is the proof that a card
    // paid. With 2 cards, sending leaves 1 and a refusal brings back 2; an update paid in coins
    // leaves the count alone.
    if (const engine::Ref<ItemData> cards = packs ? RenameCards(*packs) : nullptr;
        cards && !made && CustomPrefs::HasKey(CardKey)) {
        cards->SetAmount(cards->Amount() + 1);
    }
    CustomPrefs::DeleteKey(AskedKey);
    CustomPrefs::DeleteKey(CardKey);
    LateAnswers::Forget(AskedKey);
    SentThisRun::Remove(AskedKey);
}

}  // namespace

void ClansEditWindow::Describe(engine::Type<ClansEditWindow>& type) {
    type.Base<ClansCreateWindowBase>();
    type.Field("squadEditNameCollider", &ClansEditWindow::_squadEditNameCollider).Required();
    type.Field("buyEditName", &ClansEditWindow::_buyEditName).Required();
    type.Field("editClanSafeBuy", &ClansEditWindow::_editClanSafeBuy).Required();
    type.Field("editNameBuyPanel", &ClansEditWindow::_editNameBuyPanel).Required();
    type.Field("editClanCost", &ClansEditWindow::_editClanCost).Required();
    type.Field("editClanFree", &ClansEditWindow::_editClanFree).Required();
    type.Method("BuyEditName", &ClansEditWindow::BuyEditName);
    type.Method("OnUpdateSquadPressed", &ClansEditWindow::OnUpdateSquadPressed);
}

void ClansEditWindow::OnStart() {
    if (const engine::Ref<ClanStoreItemsManager> packs = _view->Get<ClanStoreItemsManager>()) {
        _editClanSafeBuy->SetItem(packs->UpdateClanItemPack());
        _editNameBuyPanel->Set(packs->EditClanNameItemPack(), 1, BuyOptions::All, widgets::Pivot::Center);
    }
}

void ClansEditWindow::OnEnable() {
    ClansCreateWindowBase::OnEnable();
    // Dereferences the form that the base class's `SetUp` creates, so the base call has to come
    // first. The clan's own emblem replaces this badge when the record arrives.
    _clanBadge->SetBadge(engine::EnumName(formInfo->clanEmblem));
    _view->GetPlayerClanInfoFull(
        [self = engine::Ref<ClansEditWindow>(this)](const std::shared_ptr<Game::Clans::ClanInfoFull>& record) {
            if (self) {
                self->Start(self->InitializeForm(record ? std::optional(*record) : std::nullopt));
            }
        });
}

// The record is taken by value so that the routine owns it across the frame it waits; a reference
// to the callback's data might not last that long.
engine::Routine ClansEditWindow::InitializeForm(std::optional<Game::Clans::ClanInfoFull> record) {
    if (!record) {
        engine::Log::Error("Couldnt retrieve player clan info");
        Dismiss(false);
        co_return;
    }
    co_await engine::NextFrame();
    // Until this is set, `WasFormEdited` returns false, so a press on update before the clan has
    // loaded sends nothing. The record has been moved from, so the lines below read
    // `initialClanInfo`.
    initialClanInfo = std::move(record);
    const Game::Clans::ClanInfoFull& clan = *initialClanInfo;
    formInfo->autoJoin = clan.AutoJoin();
    formInfo->allowApplication = clan.AllowApplication();
    formInfo->clanDescription = clan.Description();
    formInfo->clanColor = clan.Color();
    formInfo->clanEmblem = clan.Emblem();
    formInfo->clanCountry = FlagInfo(clan.CountryFlag());
    formInfo->clanName = clan.Name();
    _clanBadge->SetBadge(engine::EnumName(clan.Emblem()));
    squadNameInputField->SetValue(clan.Name());
    descriptionInputField->SetValue(clan.Description());
    // Replaces the country just loaded with China, when the game has it. A clan recorded under
    // another code therefore counts as edited before the player touches anything.
    OnCountryItemClicked({});
    OnBadgeChosen(engine::EnumName(clan.Emblem()));
    SetRecruitPolicyButton();
    SetEditNameAvailability(HasEditClanNameItem());
}

bool ClansEditWindow::HasEditClanNameItem() const {
    const engine::Ref<ClanStoreItemsManager> packs = _view->Get<ClanStoreItemsManager>();
    const engine::Ref<ItemData> owned = packs ? RenameCards(*packs) : nullptr;
    return owned && owned->Amount() > 0;
}

// With a card, the name can be edited and the free mark shows; without one, the buy button and the
// price show instead.
void ClansEditWindow::SetEditNameAvailability(bool value) {
    _squadEditNameCollider->SetEnabled(value);
    _buyEditName->SetActive(!value);
    _editClanCost->SetActive(!value);
    _editClanFree->SetActive(value);
}

void ClansEditWindow::BuyEditName() {
    _editNameBuyPanel->BuyHardCurrency([self = engine::Ref<ClansEditWindow>(this)](BuyResult result) {
        if (self && result == BuyResult::Succeeded) {
            // Counts the cards again rather than assuming that the purchase added one.
            self->SetEditNameAvailability(self->HasEditClanNameItem());
        }
    });
}

void ClansEditWindow::OnUpdateSquadPressed() {
    // A true result also means that the form and the loaded record both exist, which the
    // dereferences below and in `SendUpdate` depend on.
    if (!WasFormEdited()) {
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanFormNoChange"));
        return;
    }
    if (!formInfo->IsValid()) {
        _view->ShowDefaultMessage(GetFormMissingFieldsMessage(), [] {});
        return;
    }
    // Both tests are needed: an update paid with a card leaves no purchase in `_editClanSafeBuy`,
    // only the saved change.
    if (_editClanSafeBuy->PendingPurchaseResult() || CustomPrefs::HasKey(AskedKey)) {
        // A change paid for and never answered may still be made: a second payment could pay for one twice.
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanChangeUnanswered"), [] {});
        return;
    }
    // A card is used before coins are asked for, whichever field was changed.
    if (HasEditClanNameItem()) {
        SendUpdate(true);
        return;
    }
    _editClanSafeBuy->SafeBuySoftCurrency([self = engine::Ref<ClansEditWindow>(this)](BuyResult result) {
        if (!self) {
            return;
        }
        if (result != BuyResult::Succeeded) {
            // Nothing was taken, so any record is dropped without giving anything back.
            self->_editClanSafeBuy->MarkPurchaseResultIfPending(true);
            self->Dismiss(false);
            return;
        }
        self->SendUpdate(false);
    });
}

void ClansEditWindow::SendUpdate(bool withCard) {
    const ClanForm& form = *formInfo;
    // The card, or the coins already taken, pay for the change; what it asks for is saved with the payment before it
    // leaves, so that a stop, or an answer that never comes, can be settled from the squad's record.
    if (withCard) {
        // Relies on `HasEditClanNameItem` having just returned true: the packs and the card item
        // are dereferenced without a test, and an amount of at least 1 keeps the count from going
        // below zero.
        const engine::Ref<ItemData> cards = RenameCards(*_view->Get<ClanStoreItemsManager>());
        cards->SetAmount(cards->Amount() - 1);
        CustomPrefs::SetInt(CardKey, 1);
    }
    // Built from the same values that are sent below, so a clan record showing this change gives
    // the same string.
    CustomPrefs::SetString(
        AskedKey, ChangeOf(Game::Clans::ClanInfo(
                      initialClanInfo->ClanId(), form.clanName, form.clanCountry ? form.clanCountry->CountryCode : "",
                      form.clanEmblem, form.clanColor, form.clanDescription, form.autoJoin, form.allowApplication)));
    LateAnswers::Mark(AskedKey);
    SentThisRun::Add(AskedKey);
    // Saves the reduced card count and the wanted change together, before the request. Saved
    // later, a stop in between could leave a change made with no trace of what paid for it.
    App::SaveGame();
    _view->UpdateClan(initialClanInfo->ClanId(), form.clanName, form.clanCountry ? form.clanCountry->CountryCode : "",
                      form.clanEmblem, form.clanColor, form.clanDescription, form.autoJoin, form.allowApplication,
                      [self = engine::Ref<ClansEditWindow>(this)](Game::Clans::ClanActionMessages message,
                                                                  const std::optional<Game::Clans::ClanInfo>& clan) {
                          if (self) {
                              self->OnClanUpdateResult(message, clan);
                          }
                      });
}

// Compares the form with the record loaded when the window opened, so a value changed and then put
// back counts as no edit.
bool ClansEditWindow::WasFormEdited() const {
    if (!initialClanInfo || !formInfo) {
        return false;
    }
    const Game::Clans::ClanInfoFull& clan = *initialClanInfo;
    const ClanForm& form = *formInfo;
    const std::string countryCode = form.clanCountry ? form.clanCountry->CountryCode : "";
    return form.clanName != clan.Name() || form.autoJoin != clan.AutoJoin() || countryCode != clan.CountryCode() ||
           form.clanDescription != clan.Description() || form.clanEmblem != clan.Emblem() ||
           form.clanColor != clan.Color();
}

bool ClansEditWindow::WasNameEdited() const {
    return initialClanInfo && formInfo && formInfo->clanName != initialClanInfo->Name();
}

void ClansEditWindow::OnClanUpdateResult(Game::Clans::ClanActionMessages message,
                                         const std::optional<Game::Clans::ClanInfo>& clanInfo) {
    // `AskedKey` stays, so further updates are refused, but the mark for this run is removed so
    // that `SettleLeftOver` may look at the change.
    if (message == Game::Clans::ClanActionMessages::Unanswered) {
        // The price stays paid until the service's record settles it.
        SentThisRun::Remove(AskedKey);
        _editClanSafeBuy->MarkPurchaseUnanswered();
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanChangeUnanswered"), [] {});
        return;
    }
    // An answer without a clan counts as not made, so `clanInfo` can be dereferenced at the end.
    const bool made = clanInfo && message != Game::Clans::ClanActionMessages::Failed;
    EndUpdate(_view->Get<ClanStoreItemsManager>().Pointer(), made);
    _editClanSafeBuy->MarkPurchaseResultIfPending(made);
    if (!made) {
        Dismiss(false);
        return;
    }
    // Counted after `EndUpdate`, so it sees the final number. If the last card paid, the count is
    // 0 and the buy controls return.
    SetEditNameAvailability(HasEditClanNameItem());
    _view->ShowClanDetails(clanInfo->ClanId());
}

}  // namespace quorrel::Menu

namespace quorrel::Menu {

// True while a saved change has no request in progress in this run and its answer may still come,
// which is when `SettleLeftOver` may have to put off its decision.
bool ClansEditWindow::LeftOverWaits(const ClanStoreItemsManager& packs) {
    return packs.UpdateClanItemPack() && !SentThisRun::Contains(AskedKey) && CustomPrefs::HasKey(AskedKey) &&
           LateAnswers::MayStillCome(AskedKey);
}

void ClansEditWindow::SettleLeftOver(const ClanStoreItemsManager& packs,
                                     const std::optional<Game::Clans::ClanInfoFull>& clan) {
    if (SentThisRun::Contains(AskedKey) || !packs.UpdateClanItemPack()) {
        return;
    }
    // Worked out before `EndUpdate` deletes the saved string. No clan or no saved change gives
    // false.
    const bool made = clan && CustomPrefs::HasKey(AskedKey) && ChangeOf(*clan) == CustomPrefs::GetString(AskedKey);
    // A match is settled at once, but a mismatch proves nothing while the answer may still come.
    // If "Foxes" was asked for and the record still says "Wolves", the change waits; once the time
    // has passed it is settled as not made and a card that paid is returned.
    if (!made && LateAnswers::MayStillCome(AskedKey)) {
        return;
    }
    if (CustomPrefs::HasKey(AskedKey)) {
        EndUpdate(&packs, made);
        App::SaveGame();
    }
    // Reached without a saved change too, with `made` false, so a purchase left over with no
    // change recorded is settled as not made.
    SafeBuyWrapper::SettleLeftOver(*packs.UpdateClanItemPack(), made);
}

}  // namespace quorrel::Menu
