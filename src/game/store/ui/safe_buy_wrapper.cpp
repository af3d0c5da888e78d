/*
 * Keeps a record of what was paid in a game currency for an action still to be confirmed, and
 * hands the money back if the action fails. SafeBuy works out the total and lets the buy panel
 * take the payment; on a successful answer it writes the price through PendingPrice before the
 * caller's callback runs. The record is keyed by the pack's name, so the static functions can
 * settle it without a component. Two marks go with it: SentThisRun tells this run's payments from
 * leftovers, and LateAnswers holds back a refund while the request may still be carried out.
 */
#include "game/store/ui/safe_buy_wrapper.h"

#include <charconv>
#include <limits>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/sent_this_run.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/late_answers.h"
#include "game/persistence/settings_file.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<SafeBuyWrapper> registered;

// Caps the total at the largest int64_t when the product overflows, instead of wrapping round. A
// price of 250 for 3 units gives 750.
int64_t Times(int64_t price, int quantity) {
    int64_t total = 0;
    return __builtin_mul_overflow(price, static_cast<int64_t>(quantity), &total) ? std::numeric_limits<int64_t>::max()
                                                                                 : total;
}

/// The pending price of one pack, in the save. An older version kept it in the device's settings: such a price is
/// read where it is, and moved into the save before anything is settled, so that no stop can settle it twice.
class PendingPrice {
public:
    // Both keys derive from the pack's name: a pack named "Clan" uses "Clan_Key" and
    // "Clan_CurrencyType_Key". Changing a suffix would orphan prices already stored.
    explicit PendingPrice(std::string_view pack)
        : _pack(pack), _priceKey(_pack + "_Key"), _currencyKey(_pack + "_CurrencyType_Key") {}

    bool Exists() const { return CustomPrefs::HasKey(_priceKey) || engine::Settings().HasKey(_priceKey); }

    int64_t Price() const {
        const std::string text =
            Legacy() ? engine::Settings().GetString(_priceKey, "0") : CustomPrefs::GetString(_priceKey, "0");
        int64_t price = 0;
        // The whole text must be a number. "12x" stops before its end and counts as 0, as does a
        // number too large for int64_t.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
        return error == std::errc() && end == text.data() + text.size() ? price : 0;
    }

    /// Anything but the three known values gives nothing back.
    CurrencyType Currency() const {
        return static_cast<CurrencyType>(Legacy() ? engine::Settings().GetInt(_currencyKey, -1)
                                                  : CustomPrefs::GetInt(_currencyKey, -1));
    }

    /// Saves the game, and with it the payment already taken.
    void Remember(int64_t fullPrice, CurrencyType currency) {
        // The price, its currency and both marks are set before the one save, so the stored game
        // holds them together. The device's copy is dropped only after that save.
        CustomPrefs::SetString(_priceKey, std::to_string(fullPrice));
        CustomPrefs::SetInt(_currencyKey, static_cast<int>(currency));
        LateAnswers::Mark(_pack);
        SentThisRun::Add(_pack);
        App::SaveGame();
        DropLegacy();
    }

    /// Gives the price back unless `success`, and forgets it, in one save.
    void Settle(bool success) {
        // Has to come first: afterwards Legacy() is false, so Price() and Currency() below read
        // from the save that is about to change.
        Adopt();
        // With no price there is nothing to refund, which makes a second call for the same
        // purchase harmless to the balance.
        if (!CustomPrefs::HasKey(_priceKey)) {
            return;
        }
        if (!success) {
            switch (const int64_t price = Price(); Currency()) {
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
        // The refund above and the removal of the keys reach the disk in the same save. Saving
        // between them would let a stop leave both the returned money and a price that could be
        // returned again.
        CustomPrefs::DeleteKey(_priceKey);
        CustomPrefs::DeleteKey(_currencyKey);
        LateAnswers::Forget(_pack);
        SentThisRun::Remove(_pack);
        App::SaveGame();
    }

    void Forget() { Settle(true); }

    bool PaidInThisRun() const { return SentThisRun::Contains(_pack); }

private:
    // The save wins when both places hold a price, so the device's value counts only while the
    // save has none.
    bool Legacy() const { return !CustomPrefs::HasKey(_priceKey) && engine::Settings().HasKey(_priceKey); }

    /// The save takes the device's price before the device forgets it; a stop in between leaves both, and the save's
    /// is the one read.
    void Adopt() {
        if (Legacy()) {
            CustomPrefs::SetString(_priceKey, engine::Settings().GetString(_priceKey, "0"));
            CustomPrefs::SetInt(_currencyKey, engine::Settings().GetInt(_currencyKey, -1));
            App::SaveGame();
        }
        DropLegacy();
    }

    void DropLegacy() const {
        // Checks the two keys separately, so a currency left without its price is cleared too. The
        // settings are written only when there was something to delete.
        if (engine::Settings().HasKey(_priceKey) || engine::Settings().HasKey(_currencyKey)) {
            engine::Settings().DeleteKey(_priceKey);
            engine::Settings().DeleteKey(_currencyKey);
            SaveStoredSettings();
        }
    }

    // Must stay declared before the two keys, which are built from it in the constructor; members
    // are initialised in order of declaration.
    std::string _pack;
    std::string _priceKey;
    std::string _currencyKey;
};

}  // namespace

void SafeBuyWrapper::Describe(engine::Type<SafeBuyWrapper>& type) {
    type.Field("storeItem", &SafeBuyWrapper::_storeItem);
    type.Field("quantity", &SafeBuyWrapper::_quantity);
    // Binds each name to OnPressed, which takes no arguments, rather than to the public method of
    // the same name, which takes a callback.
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

// Hands the panel the current _quantity, the same number that SafeBuy multiplies the unit price
// by.
void SafeBuyWrapper::SetItem(StoreItemPackData* pack) {
    _storeItem = pack;
    BuyPanel()->Set(pack, _quantity, BuyOptions::All, widgets::Pivot::Center);
}

void SafeBuyWrapper::SafeBuySoftCurrency(const BuyCallback& result) {
    SafeBuy(CurrencyType::SoftCurrency, _storeItem ? _storeItem->SoftCurrencyCost() : std::nullopt, result);
}

// The cost is an int and is widened here, so the multiplication by the quantity is done in 64
// bits. A missing pack or price stays empty, and SafeBuy turns it into FailedIap.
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
    // The answer may come after this component is gone. The callback therefore tests the reference
    // before using the pack, and still passes the answer on to the caller.
    const engine::Ref<SafeBuyWrapper> self(this);
    const auto answered = [self, fullPrice, currency, result](BuyResult answer) {
        if (self && self->_storeItem) {
            PendingPrice pending(self->_storeItem->Name());
            if (IsSuccess(answer)) {
                pending.Remember(fullPrice, currency);
            } else {
                pending.Forget();
            }
        }
        // Called last, so that the caller can already settle the pending price from inside its
        // callback.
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

// Settles at once, without asking LateAnswers: the owner calls this with the server's actual
// answer.
void SafeBuyWrapper::MarkPurchaseResultIfPending(bool success) {
    if (_storeItem) {
        PendingPrice(_storeItem->Name()).Settle(success);
    }
}

void SafeBuyWrapper::SavePurchasePrice(int64_t unitPrice, CurrencyType currency) {
    if (_storeItem) {
        PendingPrice(_storeItem->Name()).Remember(Times(unitPrice, _quantity), currency);
    }
}

// Removes only the mark of this run. The price and the LateAnswers mark stay, so SettleLeftOver
// refuses a refund until the request can no longer be carried out.
void SafeBuyWrapper::MarkPurchaseUnanswered() {
    if (_storeItem) {
        SentThisRun::Remove(_storeItem->Name());
    }
}

bool SafeBuyWrapper::SettleLeftOver(const StoreItemPackData& pack, bool success) {
    PendingPrice pending(pack.Name());
    // Success is settled even while a late answer may come, because it returns no money. Only a
    // failure has to wait, since a refund followed by a late success would give the action away
    // for free.
    if (pending.PaidInThisRun() || (!success && LateAnswers::MayStillCome(pack.Name()))) {
        return false;
    }
    pending.Settle(success);
    // Also true when no price was pending, so it does not prove that money was returned.
    return true;
}

bool SafeBuyWrapper::LeftOverWaits(const StoreItemPackData& pack) {
    const PendingPrice pending(pack.Name());
    return pending.Exists() && !pending.PaidInThisRun() && LateAnswers::MayStillCome(pack.Name());
}

bool SafeBuyWrapper::PendingPurchaseResult() const {
    return _storeItem && PendingPrice(_storeItem->Name()).Exists();
}

int64_t SafeBuyWrapper::FullPurchasePrice() const {
    return _storeItem ? PendingPrice(_storeItem->Name()).Price() : 0;
}

// Without a pack this is -1, the same value that a missing currency key gives.
CurrencyType SafeBuyWrapper::PurchaseCurrency() const {
    return _storeItem ? PendingPrice(_storeItem->Name()).Currency() : static_cast<CurrencyType>(-1);
}

}  // namespace quorrel::Menu
