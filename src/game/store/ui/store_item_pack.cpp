/*
 * Draws a shop card: the amount of currency in a pack, its price, and how it compares with a
 * reference pack. UpdateUI resets the labels, builds a Comparison when both packs have product
 * information, and lets ShowLayout fill the labels for the current test group. ShowLayout answers
 * whether the off label is to be seen, and the final Bind positions the buy panel accordingly. The
 * bargain figures all come from Comparison, so the layouts agree on when a pack is a bargain.
 */
#include "game/store/ui/store_item_pack.h"

#include <cmath>

#include "engine/base/scalar.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/core/utils/numbers.h"
#include "game/persistence/items/item_data.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/optional_widgets.h"
#include "widgets/sprite.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;
using BigNumberFormatting::LongFormattingExtension::FormattedString;
using engine::Ref;
using OptionalWidgets::SetShown;
using OptionalWidgets::SetText;

const engine::Registered<StoreItemPack, PackContents> registered;

// Takes the first currency item in the pack. A null pack, or one without currency, gives an empty
// result rather than 0.
std::optional<int64_t> AmountOf(const StoreItemPackData* pack) {
    const auto* line = pack != nullptr ? pack->GetFirstItemOfType<CurrencyItemData>() : nullptr;
    return line != nullptr ? std::optional(line->Amount()) : std::nullopt;
}

bool HasProductInfo(StoreItemPackData* pack) {
    return pack != nullptr && pack->IapId() != nullptr && pack->IapId()->GetProductInfo(1) != nullptr;
}

/// 5 is "4.99".
std::string JustBelow(double price) {
    return engine::ToText(price - 0.01, "0.00");
}

}  // namespace

/// The card's pack beside its reference. Tiers are prices in whole units of money.
struct StoreItemPack::Comparison {
    /// What the amount would cost at the reference's rate.
    int64_t FairPrice() const { return referenceAmount == 0 ? 0 : referenceTier * amount / referenceAmount; }
    /// What the price would buy at that rate.
    int64_t FairAmount() const { return referenceTier == 0 ? 0 : referenceAmount * tier / referenceTier; }
    // Take a reference of 100 for tier 1 and a pack of 1200 for tier 10. FairPrice is 1 * 1200 /
    // 100 = 12 and FairAmount is 100 * 10 / 1 = 1000, so 10 < 12 makes it a bargain. Division
    // drops the fraction: 250 at that rate has a fair price of 2, so tier 2 is no bargain.
    bool IsBargain() const { return referenceTier >= 1 && FairPrice() >= 1 && tier < FairPrice(); }
    /// In whole hundredths.
    float Saving() const {
        // Valid only after IsBargain, which guarantees a FairPrice of at least 1 to divide by.
        // With 12 against 10 it is 200 / 12 = 16.67, rounded to 17 and returned as 0.17.
        const double percent = static_cast<double>(FairPrice() - tier) * 100 / static_cast<double>(FairPrice());
        return static_cast<float>(engine::Round(percent)) / 100;
    }

    // Compare fills these fields by position, so their order must match its initialiser.
    int64_t amount;
    int tier;
    int64_t referenceAmount;
    int referenceTier;
};

void StoreItemPack::Describe(engine::Type<StoreItemPack>& type) {
    type.Field("data", &StoreItemPack::_data).Required();
    type.Field("referenceData", &StoreItemPack::_referenceData);
    type.Field("currencyAmountLabel", &StoreItemPack::_currencyAmountLabel);
    type.Field("currencySprite", &StoreItemPack::_currencySprite);
    type.Field("currencyText", &StoreItemPack::_currencyText);
    type.Field("bestValueObject", &StoreItemPack::_bestValueObject);
    type.Field("bestValueLocalizationKey", &StoreItemPack::_bestValueLocalizationKey);
    type.Field("bestValueString", &StoreItemPack::_bestValueString);
    type.Field("noteLabel", &StoreItemPack::_noteLabel);
    type.Field("offLabel", &StoreItemPack::_offLabel);
    type.Field("buyPanelLabel", &StoreItemPack::_buyPanelLabel);
    type.Field("percentageMoreText", &StoreItemPack::_percentageMoreText);
    type.Field("iapLabel", &StoreItemPack::_iapLabel);
    type.Field("iapValueFormatText", &StoreItemPack::_iapValueFormatText);
    type.Field("isPackage", &StoreItemPack::_isPackage);
    type.Field("packageValue", &StoreItemPack::_packageValue);
    type.Field("alternativeTopLabelGroup", &StoreItemPack::_alternativeTopLabelGroup);
    type.Field("alternativeTopLabelMain", &StoreItemPack::_alternativeTopLabelMain);
    type.Field("alternativeTopLabelSub", &StoreItemPack::_alternativeTopLabelSub);
    type.Field("alternativeTopSprite", &StoreItemPack::_alternativeTopSprite);
    type.Field("referenceBuyPanel", &StoreItemPack::_referenceBuyPanel);
}

// An item that is not a currency logs an error and gives an empty name. ContentsText tests for
// that first and shows the item's title instead.
std::string StoreItemPack::GetSpriteNameForData(const LongItemData& item) {
    const std::optional<StoreCurrency> currency = Wallet::CurrencyOf(item);
    if (!currency) {
        engine::Log::Error("Data is not a valid currency");
        return {};
    }
    return currency == StoreCurrency::Hard   ? "DiamondIcon"
           : currency == StoreCurrency::Soft ? "CoinIcon"
                                             : "pvpCurrency";
}

void StoreItemPack::UpdateUI() {
    SetText(_buyPanelLabel, Localization::Get("BuyIAPButton"));
    // Undoes what ShowHeader may have changed in an earlier pass, since the test group can change
    // while the card lives.
    SetShown(_currencyAmountLabel, true);
    SetShown(_alternativeTopLabelGroup, false);
    bool withOffLine = false;
    if (const std::optional<int64_t> amount = CurrencyAmount(); amount && _currencyAmountLabel) {
        const std::optional<Comparison> pack = Compare();
        // The comparative mode comes before the layouts: it shows what the price would buy at the
        // reference's rate, 1000 in place of 1200, and leaves the off label hidden.
        if (pack && _showComparativeValue) {
            _currencyAmountLabel->SetText(AmountText(std::to_string(pack->FairAmount())));
        } else if (pack && _offLabel) {
            withOffLine = ShowLayout(*pack);
        } else {
            _currencyAmountLabel->SetText(AmountText(std::to_string(*amount)) + Times());
        }
    }
    SetShown(_offLabel, withOffLine);
    // Binds again after ShowLayout, which binds with a centred pivot before it is known whether
    // the off label will be shown.
    Bind(withOffLine);
    // Runs last, so a package's value replaces whatever the layout put in the best-value label.
    if (_isPackage && App::DisplayPackageValues()) {
        SetIsBestValue(true);
        SetText(_bestValueString, Localization::Format("TimesValue", _packageValue));
    }
}

std::string StoreItemPack::ContentsText(const StoreItemPackData& pack, int quantity) {
    std::vector<std::string> lines;
    for (const StoreItemPackData::PackItem& line : pack.Items()) {
        const LongItemData& item = *line.Item();
        // Each line is multiplied by the quantity, so 500 coins bought twice are listed as 1000.
        const std::string amount = FormattedString(line.Amount() * quantity);
        lines.push_back(Wallet::CurrencyOf(item) ? "[:" + GetSpriteNameForData(item) + "] " + amount
                                                 : item.Title() + " ×" + amount);
    }
    return engine::Join(lines, "    ");
}

std::optional<int64_t> StoreItemPack::CurrencyAmount() const {
    return AmountOf(_data);
}

void StoreItemPack::SetQuantity(int quantity) {
    // Stores the new quantity before comparing, because UpdateUI reads it through Times() and
    // Bind(). An unchanged quantity causes no redraw.
    if (std::exchange(_quantity, quantity) != quantity) {
        UpdateUI();
    }
}

void StoreItemPack::SetIsBestValue(bool best) {
    SetShown(_bestValueObject, best);
}

std::string StoreItemPack::NoteText() const {
    return _noteLabel ? _noteLabel->Text() : "";
}

void StoreItemPack::SetNoteText(const std::string& text) {
    SetText(_noteLabel, text);
}

Ref<BuyPanel> StoreItemPack::BuyPanel() const {
    return Get<Menu::BuyPanel>();
}

void StoreItemPack::OnEnable() {
    UpdateUI();
    // Comes after UpdateUI, so that whoever reacts to it finds the card already filled in.
    EnabledChanged();
}

void StoreItemPack::OnStart() {
    // The layout depends on the player's test group, so a new group needs a full redraw.
    App::PricingTest().OnPricingGroupChanged.Add(this, &StoreItemPack::UpdateUI);
}

std::optional<StoreItemPack::Comparison> StoreItemPack::Compare() const {
    // Later code uses the product information of both packs without checking it again and relies
    // on this test. A pack without currency counts as amount 0, which FairPrice and FairAmount
    // turn into 0 rather than a division by zero.
    if (!HasProductInfo(_data) || !HasProductInfo(_referenceData)) {
        return {};
    }
    return Comparison{AmountOf(_data).value_or(0), _data->IapId()->ExpectedPriceTier(),
                      AmountOf(_referenceData).value_or(0), _referenceData->IapId()->ExpectedPriceTier()};
}

std::string StoreItemPack::AmountText(const std::string& amount) const {
    return Localization::Format(_currencyText, amount);
}

std::string StoreItemPack::Times() const {
    return _quantity > 1 ? " ×" + std::to_string(_quantity) : "";
}

void StoreItemPack::Bind(bool withOffLine) const {
    BuyPanel()->Set(_data, _quantity, BuyOptions::All, withOffLine ? widgets::Pivot::Left : widgets::Pivot::Center);
}

// Returns whether the off label is shown. UpdateUI calls it only when the amount label and the off
// label exist and the pack holds a currency item, so the dereferences and front() below have
// something to work on.
bool StoreItemPack::ShowLayout(const Comparison& pack) {
    for (const Ref<widgets::Sprite>& icon : {_currencySprite, _alternativeTopSprite}) {
        if (icon) {
            icon->SetSpriteName(GetSpriteNameForData(*_data->Items().front().Item()));
        }
    }
    // The starting text for all the layouts: ShowHeader then hides this label, and ShowFreeExtra
    // overwrites it.
    _currencyAmountLabel->SetText(AmountText(FormattedString(pack.amount)) + Times());
    // Some layouts read the panel's price.
    Bind(false);
    switch (App::DifferentStoreLayouts()) {
        case ABTestHepta::B:
            return false;
        case ABTestHepta::C:
            SetText(_bestValueString, Localization::Get(_bestValueLocalizationKey));
            // An empty key hides the best-value object; a filled one changes only the text and
            // leaves its visibility as it was.
            if (_bestValueLocalizationKey.empty()) {
                SetIsBestValue(false);
            }
            return false;
        case ABTestHepta::D:
            ShowHeader(pack);
            return false;
        case ABTestHepta::E:
            return ShowOldAmount(pack);
        case ABTestHepta::F:
            return ShowOldPrice(pack);
        case ABTestHepta::G:
            return ShowFreeExtra(pack);
        default:
            // The label is emptied when there is no bargain. Otherwise the saving goes into the
            // format as a fraction, such as 0.17.
            _offLabel->SetText(pack.IsBargain() ? Localization::Format(_percentageMoreText, pack.Saving()) : "");
            return pack.IsBargain();
    }
}

// Moves the amount from the usual label to the header group. For a bargain the line below carries
// the fair amount, 1000 under 1200 in the example at IsBargain.
void StoreItemPack::ShowHeader(const Comparison& pack) {
    SetShown(_currencyAmountLabel, false);
    SetShown(_alternativeTopLabelGroup, true);
    SetText(_alternativeTopLabelMain, AmountText(FormattedString(pack.amount)));
    SetText(_alternativeTopLabelSub,
            pack.IsBargain() ? "[f7][s]" + AmountText(std::to_string(pack.FairAmount())) + "[/s]" : "");
}

bool StoreItemPack::ShowOldAmount(const Comparison& pack) {
    SetText(_iapLabel, pack.IsBargain() ? "[s]" + FormattedString(pack.FairAmount()) + "[/s]" : "");
    // Set even without a bargain, but the false returned below makes UpdateUI hide it.
    _offLabel->SetText(FormattedString(pack.amount));
    SetText(_buyPanelLabel, BuyPanel()->GetIapLabelString());
    return pack.IsBargain();
}

bool StoreItemPack::ShowOldPrice(const Comparison& pack) {
    if (_referenceBuyPanel) {
        _referenceBuyPanel->Set(_referenceData);
    }
    // A reference below tier 1 can never make a bargain, so the card shows its own price here and
    // the next test returns.
    if (pack.referenceTier < 1) {
        SetText(_iapLabel, BuyPanel()->GetIapLabelString());
    }
    const std::string price = _data->IapId()->GetProductInfo(1)->Price();
    const std::string referencePrice = _referenceData->IapId()->GetProductInfo(1)->Price();
    if (!pack.IsBargain() || price.empty() || referencePrice.empty()) {
        return false;
    }
    // Uses the store's own price text for the reference and falls back to its tier when the text
    // cannot be parsed.
    const double unitPrice = VantorUtils::ParseCurrencyNumber(referencePrice).value_or(pack.referenceTier);
    // IsBargain has already ruled out a reference amount of 0. A reference price of 0.99 for 100
    // makes 1200 cost 11.88, rounded up to 12.
    const double fairPrice =
        std::ceil(static_cast<double>(pack.amount) * unitPrice / static_cast<double>(pack.referenceAmount));
    if (App::ShowDollarPrices()) {
        // Dollar prices are made from whole numbers less a cent: 12 and tier 10 become "11.99" and
        // "9.99". The other branch shows the store's own price text.
        SetText(_iapLabel, "$[s]" + JustBelow(fairPrice) + "[-]");
        _offLabel->SetText("$" + JustBelow(pack.tier));
    } else {
        SetText(_iapLabel,
                "[s]" + Localization::Format(_iapValueFormatText, engine::ToText(fairPrice, "0.00")) + "[-]");
        _offLabel->SetText(Localization::Format(_iapValueFormatText, price));
    }
    return true;
}

bool StoreItemPack::ShowFreeExtra(const Comparison& pack) {
    _currencyAmountLabel->SetText(AmountText(std::to_string(pack.amount)));
    SetText(_buyPanelLabel,
            App::ShowDollarPrices() ? "$[s]" + JustBelow(pack.tier) + "[-]" : BuyPanel()->GetIapLabelString());
    SetText(_iapLabel, pack.IsBargain() ? std::to_string(pack.FairAmount()) : "");
    // The extra is the amount beyond the fair one, 1200 - 1000 = 200. Without a bargain it can be
    // zero or negative, and the false returned below keeps it hidden.
    _offLabel->SetText(
        engine::Format("+{0} {1}", pack.amount - pack.FairAmount(), Localization::Get("SoftCurrencyFree")));
    return pack.IsBargain();
}

void PackContents::OnEnable() {
    // Needs a StoreItemPack with data among the parents, as neither is checked. The text is made
    // on enabling and does not follow later changes of the card's quantity.
    Get<widgets::Label>()->SetText(StoreItemPack::ContentsText(*Owner().GetInParents<StoreItemPack>()->Data()));
}

}  // namespace quorrel::Menu
