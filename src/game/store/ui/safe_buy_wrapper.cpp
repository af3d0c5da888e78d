#include "game/store/ui/safe_buy_wrapper.h"

#include <charconv>
#include <limits>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<SafeBuyWrapper> registered;

int64_t Times(int64_t price, int quantity) {
    int64_t total = 0;
    return __builtin_mul_overflow(price, static_cast<int64_t>(quantity), &total) ? std::numeric_limits<int64_t>::max()
                                                                                 : total;
}

}  // namespace

void SafeBuyWrapper::Describe(engine::Type<SafeBuyWrapper>& type) {
    type.Field("storeItem", &SafeBuyWrapper::_storeItem);
    type.Field("quantity", &SafeBuyWrapper::_quantity);
    type.Method("SafeBuySoftCurrency", &SafeBuyWrapper::OnPressed<CurrencyType::SoftCurrency>);
    type.Method("SafeBuyHardCurrency", &SafeBuyWrapper::OnPressed<CurrencyType::HardCurrency>);
    type.Method("SafeBuyPvpCurrency", &SafeBuyWrapper::OnPressed<CurrencyType::PVPCurrency>);
}

engine::Ref<Menu::BuyPanel> SafeBuyWrapper::BuyPanel() {
    if (!_buyPanel) {
        _buyPanel = Get<Menu::BuyPanel>();
    }
    return _buyPanel;
}

void SafeBuyWrapper::SetItem(StoreItemPackData* pack) {
    _storeItem = pack;
    BuyPanel()->Set(pack, _quantity, BuyOptions::All, widgets::Pivot::Center);
}

void SafeBuyWrapper::SafeBuySoftCurrency(const BuyCallback& result) {
    SafeBuy(CurrencyType::SoftCurrency, _storeItem ? _storeItem->SoftCurrencyCost() : std::nullopt, result);
}

void SafeBuyWrapper::SafeBuyHardCurrency(const BuyCallback& result) {
    const std::optional<int> price = _storeItem ? _storeItem->HardCurrencyCost() : std::nullopt;
    SafeBuy(CurrencyType::HardCurrency, price ? std::optional<int64_t>(*price) : std::nullopt, result);
}

void SafeBuyWrapper::SafeBuyPvpCurrency(const BuyCallback& result) {
    const std::optional<int> price = _storeItem ? _storeItem->PVPCurrencyCost() : std::nullopt;
    SafeBuy(CurrencyType::PVPCurrency, price ? std::optional<int64_t>(*price) : std::nullopt, result);
}

void SafeBuyWrapper::SafeBuy(CurrencyType currency, std::optional<int64_t> unitPrice, const BuyCallback& result) {
    if (!unitPrice) {
        if (result) {
            result(BuyResult::FailedIap);
        }
        return;
    }
    // The price is remembered only once it has been paid: a purchase that the player declines at the confirmation
    // never reaches the store, and must leave nothing that a later failure could refund.
    const int64_t fullPrice = Times(*unitPrice, _quantity);
    const engine::Ref<SafeBuyWrapper> self(this);
    const auto answered = [self, fullPrice, currency, result](BuyResult answer) {
        if (self) {
            if (IsSuccess(answer)) {
                self->Remember(fullPrice, currency);
            } else {
                self->Forget();
            }
        }
        if (result) {
            result(answer);
        }
    };
    switch (currency) {
        case CurrencyType::SoftCurrency:
            BuyPanel()->BuySoftCurrency(answered);
            break;
        case CurrencyType::HardCurrency:
            BuyPanel()->BuyHardCurrency(answered);
            break;
        case CurrencyType::PVPCurrency:
            BuyPanel()->BuyPvpCurrency(answered);
            break;
    }
}

void SafeBuyWrapper::MarkPurchaseResultIfPending(bool success) {
    if (!PendingPurchaseResult()) {
        return;
    }
    if (!success) {
        switch (const int64_t price = FullPurchasePrice(); PurchaseCurrency()) {
            case CurrencyType::SoftCurrency:
                Wallet::Add(StoreCurrency::Soft, price);
                break;
            case CurrencyType::HardCurrency:
                Wallet::Add(StoreCurrency::Hard, price);
                break;
            case CurrencyType::PVPCurrency:
                Wallet::Add(StoreCurrency::PVP, price);
                break;
        }
    }
    Forget();
}

void SafeBuyWrapper::SavePurchasePrice(int64_t unitPrice, CurrencyType currency) {
    Remember(Times(unitPrice, _quantity), currency);
}

bool SafeBuyWrapper::PendingPurchaseResult() const {
    return _storeItem && engine::Settings().HasKey(PriceKey());
}

int64_t SafeBuyWrapper::FullPurchasePrice() const {
    const std::string text = _storeItem ? engine::Settings().GetString(PriceKey(), "0") : "0";
    int64_t price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    return error == std::errc() && end == text.data() + text.size() ? price : 0;
}

CurrencyType SafeBuyWrapper::PurchaseCurrency() const {
    // Anything but the three known values gives nothing back.
    const int stored = _storeItem ? engine::Settings().GetInt(CurrencyKey(), -1) : -1;
    return static_cast<CurrencyType>(stored);
}

std::string SafeBuyWrapper::PriceKey() const {
    return _storeItem->Name() + "_Key";
}

std::string SafeBuyWrapper::CurrencyKey() const {
    return _storeItem->Name() + "_CurrencyType_Key";
}

void SafeBuyWrapper::Remember(int64_t fullPrice, CurrencyType currency) {
    if (!_storeItem) {
        return;
    }
    engine::Settings().SetString(PriceKey(), std::to_string(fullPrice));
    engine::Settings().SetInt(CurrencyKey(), static_cast<int>(currency));
    engine::Settings().Save();
}

void SafeBuyWrapper::Forget() {
    if (!_storeItem) {
        return;
    }
    engine::Settings().DeleteKey(PriceKey());
    engine::Settings().DeleteKey(CurrencyKey());
    engine::Settings().Save();
}

}  // namespace quorrel::Menu
