#include "game/clans/forms/clans_edit_window.h"

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/store/clan_store_packs.h"
#include "game/clans/view/clans_view.h"
#include "game/core/app.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/safe_buy_wrapper.h"
#include "widgets/controls/text_input.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClansEditWindow> registered;

/// The change that a paid update asked for, saved before it leaves, while its price waits on the answer.
constexpr const char* AskedKey = "ClanUpdate_Asked";
constexpr char Separator = '\x1f';

std::string ChangeOf(const Game::Clans::ClanInfo& clan) {
    return fmt::format("{1}{0}{2}{0}{3}{0}{4}{0}{5}{0}{6}", Separator, clan.Name(), clan.CountryCode(),
                       engine::EnumName(clan.Emblem()), engine::EnumName(clan.Color()), clan.Description(),
                       clan.AutoJoin());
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
    _clanBadge->SetBadge(engine::EnumName(formInfo->clanEmblem));
    _view->GetPlayerClanInfoFull(
        [self = engine::Ref<ClansEditWindow>(this)](const std::shared_ptr<Game::Clans::ClanInfoFull>& record) {
            if (self) {
                self->Start(self->InitializeForm(record ? std::optional(*record) : std::nullopt));
            }
        });
}

engine::Routine ClansEditWindow::InitializeForm(std::optional<Game::Clans::ClanInfoFull> record) {
    if (!record) {
        engine::Log::Error("Couldnt retrieve player clan info");
        Dismiss(false);
        co_return;
    }
    co_await engine::NextFrame();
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
    OnCountryItemClicked({});
    OnBadgeChosen(engine::EnumName(clan.Emblem()));
    SetRecruitPolicyButton();
    SetEditNameAvailability(HasEditClanNameItem());
}

bool ClansEditWindow::HasEditClanNameItem() const {
    const engine::Ref<ClanStoreItemsManager> packs = _view->Get<ClanStoreItemsManager>();
    const ClanEditNamePackData* pack = packs ? packs->EditClanNameItemPack() : nullptr;
    const engine::Ref<ClanEditNameItemData> wanted = pack ? pack->EditNameItem() : nullptr;
    if (!wanted || !App::User()) {
        return false;
    }
    const engine::Ref<ItemData> owned = App::User()->Inventory().FindUniqueId(wanted->UniqueId());
    return owned && owned->Amount() > 0;
}

void ClansEditWindow::SetEditNameAvailability(bool value) {
    _squadEditNameCollider->SetEnabled(value);
    _buyEditName->SetActive(!value);
    _editClanCost->SetActive(!value);
    _editClanFree->SetActive(value);
}

void ClansEditWindow::BuyEditName() {
    _editNameBuyPanel->BuyHardCurrency([self = engine::Ref<ClansEditWindow>(this)](BuyResult result) {
        if (self && result == BuyResult::Succeeded) {
            self->SetEditNameAvailability(self->HasEditClanNameItem());
        }
    });
}

void ClansEditWindow::OnUpdateSquadPressed() {
    if (!WasFormEdited()) {
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanFormNoChange"));
        return;
    }
    if (!formInfo->IsValid()) {
        _view->ShowDefaultMessage(GetFormMissingFieldsMessage(), [] {});
        return;
    }
    if (_editClanSafeBuy->PendingPurchaseResult()) {
        // A change paid for and never answered may still be made: a second payment could pay for one twice.
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanChangeUnanswered"), [] {});
        return;
    }
    if (HasEditClanNameItem()) {
        SendUpdate();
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
        self->SendUpdate();
    });
}

void ClansEditWindow::SendUpdate() {
    const ClanForm& form = *formInfo;
    if (_editClanSafeBuy->PendingPurchaseResult()) {
        CustomPrefs::SetString(
            AskedKey,
            ChangeOf(Game::Clans::ClanInfo(
                initialClanInfo->ClanId(), form.clanName, form.clanCountry ? form.clanCountry->CountryCode : "",
                form.clanEmblem, form.clanColor, form.clanDescription, form.autoJoin, form.allowApplication)));
        App::SaveGame();
    }
    _view->UpdateClan(initialClanInfo->ClanId(), form.clanName, form.clanCountry ? form.clanCountry->CountryCode : "",
                      form.clanEmblem, form.clanColor, form.clanDescription, form.autoJoin, form.allowApplication,
                      [self = engine::Ref<ClansEditWindow>(this)](Game::Clans::ClanActionMessages message,
                                                                  const std::optional<Game::Clans::ClanInfo>& clan) {
                          if (self) {
                              self->OnClanUpdateResult(message, clan);
                          }
                      });
}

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
    if (message == Game::Clans::ClanActionMessages::Unanswered) {
        // The price stays paid until the service's record settles it, at the next start.
        _view->ShowDefaultMessage(widgets::Localization::Get("ClanChangeUnanswered"), [] {});
        return;
    }
    CustomPrefs::DeleteKey(AskedKey);
    if (!clanInfo || message == Game::Clans::ClanActionMessages::Failed) {
        _editClanSafeBuy->MarkPurchaseResultIfPending(false);
        Dismiss(false);
        return;
    }
    _editClanSafeBuy->MarkPurchaseResultIfPending(true);
    if (HasEditClanNameItem()) {
        const engine::Ref<ClanEditNamePackData> pack = _view->Get<ClanStoreItemsManager>()->EditClanNameItemPack();
        const engine::Ref<ItemData> owned = App::User()->Inventory().FindUniqueId(pack->EditNameItem()->UniqueId());
        owned->SetAmount(owned->Amount() - 1);
    }
    SetEditNameAvailability(HasEditClanNameItem());
    _view->ShowClanDetails(clanInfo->ClanId());
}

}  // namespace quorrel::Menu

namespace quorrel::Menu {

void ClansEditWindow::SettleLeftOver(const StoreItemPackData& pack,
                                     const std::optional<Game::Clans::ClanInfoFull>& clan) {
    const bool made = clan && CustomPrefs::HasKey(AskedKey) && ChangeOf(*clan) == CustomPrefs::GetString(AskedKey);
    if (SafeBuyWrapper::SettleLeftOver(pack, made)) {
        CustomPrefs::DeleteKey(AskedKey);
        App::SaveGame();
    }
}

}  // namespace quorrel::Menu
