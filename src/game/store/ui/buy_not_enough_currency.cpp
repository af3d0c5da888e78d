/*
 * Turns a shortfall of currency into a choice of packs and runs the interrupted purchase again
 * afterwards. Show stores the need and the callback, then UpdateUI filters the cards that can be
 * bought, Recommend picks two of them, and ShowCards sets them up, with a cloned third card for
 * comparison where the offer has three. Balance changes and bought packs lead to Resume, which
 * closes the popup and then calls the callback. Cards switched from elsewhere only set a flag,
 * which OnUpdate turns into a rebuild.
 */
#include "game/store/ui/buy_not_enough_currency.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/device.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/optional_widgets.h"
#include "game/store/ui/store_item_pack.h"
#include "widgets/layout/grid.h"

namespace quorrel::Menu {

using engine::Ref;

/// The place at which the best card is compared with the poor choice.
constexpr size_t ThirdCard = 2;

const engine::Registered<BuyNotEnoughCurrency> registered;

void BuyNotEnoughCurrency::Describe(engine::Type<BuyNotEnoughCurrency>& type) {
    type.Base<PopupWindow>();
    type.Field("defaultBestPack", &BuyNotEnoughCurrency::_defaultBestPack).Required();
    type.Field("valueFitsText", &BuyNotEnoughCurrency::_valueFitsText);
    type.Field("sidePackagesSize", &BuyNotEnoughCurrency::_sidePackagesSize);
    type.Field("doubleCardSpacing", &BuyNotEnoughCurrency::_doubleCardSpacing);
    type.Field("boxHeight", &BuyNotEnoughCurrency::_boxHeight);
    type.Field("popupWidth", &BuyNotEnoughCurrency::_popupWidth);
    type.Field("bg", &BuyNotEnoughCurrency::_bg).Required();
    type.Field("poorChoicePack", &BuyNotEnoughCurrency::_poorChoicePack).Required();
    type.Field("shortfallLabel", &BuyNotEnoughCurrency::_shortfallLabel);
    type.Field("shortfallText", &BuyNotEnoughCurrency::_shortfallText);
    type.Method("OnGotCurrency", &BuyNotEnoughCurrency::OnGotCurrency);
}

void BuyNotEnoughCurrency::Show(StoreCurrency currency, int64_t amountNeeded, std::function<void()> gotCurrency) {
    PopupWindow::Show();
    _currency = currency;
    _amountNeeded = amountNeeded;
    _gotCurrency = std::move(gotCurrency);
    // Comes last, since NeedsMore depends on the currency and the amount stored above.
    UpdateUI();
}

void BuyNotEnoughCurrency::OnGotCurrency() {
    // The member is emptied before the call, so a second call does nothing, and a callback that
    // shows the popup again does not lose the new one.
    if (const auto gotCurrency = std::exchange(_gotCurrency, nullptr)) {
        gotCurrency();
    }
}

void BuyNotEnoughCurrency::UpdateUI() {
    // The old clone must be gone at once: AllCards gathers the children just below and would
    // otherwise count it as an ordinary card.
    engine::DestroyImmediate(_packageCloneInstance ? &_packageCloneInstance->Owner() : nullptr);
    Cards viable;
    for (const Ref<StoreItemPack>& card : AllCards()) {
        if (IsSuccess(App::Store()->CanBuy(card->Data(), StoreCurrency::Iap))) {
            viable.push_back(card);
        } else {
            card->Owner().SetActive(false);
        }
    }
    // An empty list must not reach Recommend, where size() - 1 would wrap around to a huge index.
    const bool threeCards = !viable.empty() && ShowCards(viable);
    const bool twoCardOffer = !BuyPanel::ShowTripleCurrencyOffer();
    // The width follows the layout, not just the number of cards. The two-card offer is wide
    // because of its own cell width, while a triple offer that finds no third card takes the
    // narrow size.
    _bg->SetSize({threeCards || twoCardOffer ? _popupWidth.Max : _popupWidth.Min, _boxHeight});
    const Ref<widgets::Grid> grid = Owner().GetInChildren<widgets::Grid>();
    if (twoCardOffer) {
        grid->SetCellWidth(_doubleCardSpacing);
    }
    grid->Reposition();
    const std::string shortfall = BigNumberFormatting::LongFormattingExtension::FormattedString(NeedsMore());
    OptionalWidgets::SetText(_shortfallLabel, widgets::Localization::Format(_shortfallText, shortfall));
    // Last, since it has just switched cards on and off itself.
    _needsUpdate = false;
}

void BuyNotEnoughCurrency::OnCreate() {
    PopupWindow::OnCreate();
    for (const Ref<StoreItemPack>& card : AllCards()) {
        // The flag gathers the changes of several cards into one rebuild in the next update.
        card->EnabledChanged.Add(this, [this] { _needsUpdate = true; });
    }
    const auto resumeIfEnough = [this](auto /*before*/, auto /*after*/) {
        // One handler serves the three balances, since NeedsMore reads the wanted currency itself.
        // A change in another currency merely repeats the test.
        if (NeedsMore() <= 0) {
            Resume();
        }
    };
    App::User()->SoftCurrencyChanged.Add(this, resumeIfEnough);
    App::User()->HardCurrencyChanged.Add(this, resumeIfEnough);
    App::User()->PVPCurrencyChanged.Add(this, resumeIfEnough);
    App::Store()->ItemBought.Add(this, [this](IBuyable& item, int /*quantity*/, StoreCurrency) {
        // Cards are gathered anew at each purchase, so the clone's own pack counts as well. Buying
        // one of the packs resumes even if the balance is still short.
        if (std::ranges::any_of(AllCards(), [&](const auto& card) { return card->Data().Pointer() == &item; })) {
            Resume();
        }
    });
}

void BuyNotEnoughCurrency::OnDisable() {
    PopupWindow::OnDisable();
    // Closing the popup forgets the purchase, so currency that arrives later does not start it.
    _gotCurrency = nullptr;
    if (_packageCloneInstance) {
        engine::Destroy(&_packageCloneInstance->Owner());
        _packageCloneInstance = nullptr;
    }
}

void BuyNotEnoughCurrency::OnUpdate() {
    PopupWindow::OnUpdate();
    if (_needsUpdate && Owner().IsActive()) {
        UpdateUI();
    }
}

BuyNotEnoughCurrency::Cards BuyNotEnoughCurrency::AllCards() const {
    // Inactive cards are included because UpdateUI switches cards off and must find them again
    // when the need changes.
    return Owner().GetAllInChildren<StoreItemPack>(engine::Inactive::Include);
}

// Needs a non-empty list sorted from small to large. With packs of 100, 500, 1200 and 3000, the
// usual best at place 2 and a need of 400, the result is places 1 and 2. A need of 1000 gives 2
// and 3, and one of 5000 gives 3 twice, since no pack covers it.
BuyNotEnoughCurrency::Recommendation BuyNotEnoughCurrency::Recommend(const Cards& viable) const {
    const size_t last = viable.size() - 1;
    // A card without a currency amount never covers the need, as an empty optional compares less
    // than any number.
    const auto covering = std::ranges::find_if(
        viable, [this](const Ref<StoreItemPack>& card) { return card->CurrencyAmount() >= NeedsMore(); });
    const size_t minimum = std::min<size_t>(covering - viable.begin(), last);
    // If the usual best pack cannot be bought, this equals the size of the list, and the pack
    // after the minimum is taken instead.
    const size_t usualBest = std::find(viable.begin(), viable.end(), _defaultBestPack) - viable.begin();
    return {minimum, minimum < usualBest && usualBest <= last ? usualBest : std::min(minimum + 1, last)};
}

int BuyNotEnoughCurrency::PacksToCover(int64_t amount, bool& clamped) const {
    // The amount must be above zero, which ShowCards tests. A need of 2500 with packs of 1000
    // gives 3, and one of 12000 gives 12, cut to 10 with `clamped` set. The range is applied
    // before the cast, so a huge quotient cannot overflow the int.
    const double packs = std::ceil(static_cast<double>(NeedsMore()) / static_cast<double>(amount));
    const double quantity = std::clamp(packs, 1.0, static_cast<double>(MaxPacksAtOnce));
    clamped = quantity != packs;
    return static_cast<int>(quantity);
}

bool BuyNotEnoughCurrency::ShowCards(const Cards& viable) {
    const auto [minimum, best] = Recommend(viable);
    // A third card needs a pack above the minimum, so that the best pack and the minimum differ.
    const bool threeCards = BuyPanel::ShowTripleCurrencyOffer() && minimum + 1 < viable.size();
    // Only the largest pack can fall short of the need, so only it is bought several at once.
    bool clamped = false;
    const std::optional<int64_t> bestAmount = viable[best]->CurrencyAmount();
    const int bestQuantity =
        best + 1 == viable.size() && bestAmount && *bestAmount > 0 ? PacksToCover(*bestAmount, clamped) : 1;
    // The note is left out when the quantity was cut to the allowed range, as with 12 packs cut to
    // 10.
    const bool noted =
        BuyPanel::ShowNoteCurrencyOffer() && engine::Device().platform == engine::Platform::IPhone && !clamped;
    for (size_t index = 0; index < viable.size(); ++index) {
        StoreItemPack& card = *viable[index];
        card.Owner().SetLocalScale(engine::Vector3(threeCards && index == minimum ? _sidePackagesSize : 1.0f));
        // Minimum and best are the same place when only the last pack is left to offer, and then a
        // single card shows.
        card.Owner().SetActive(index == minimum || index == best);
        card.SetIsBestValue(index == best);
        card.SetQuantity(index == best ? bestQuantity : 1);
        card.SetNoteText(noted && index == minimum ? widgets::Localization::Get(_valueFitsText) : "");
    }
    if (threeCards) {
        AddComparison(viable, best);
    }
    return threeCards;
}

void BuyNotEnoughCurrency::AddComparison(const Cards& viable, size_t best) {
    // With three cards, best lies above minimum and so is at least 1, which keeps this index in
    // range.
    const StoreItemPack& model = *viable[best - 1];
    _packageCloneInstance =
        engine::Instantiate(model, {.parent = model.Owner().Parent(), .position = {}, .rotation = {}});
    StoreItemPack& card = *_packageCloneInstance;
    // It gives less than the best pack, so it goes before it, and the cards read from small to large.
    card.Owner().SetSiblingIndex(viable[best]->Owner().SiblingIndex());
    // At the third place the clone offers the separate poor-choice pack. Elsewhere it carries the
    // best pack's own data and shows the comparative value.
    card.SetData(best == ThirdCard ? _poorChoicePack : viable[best]->Data());
    card.SetShowComparativeValue(best != ThirdCard);
    card.SetIsBestValue(false);
    card.SetNoteText("");
    card.Owner().SetLocalScale(engine::Vector3(_sidePackagesSize));
    // The model may be a card that ShowCards has just switched off, as with minimum 0 and best 2,
    // so the clone is switched on explicitly.
    card.Owner().SetActive(true);
    card.UpdateUI();
}

void BuyNotEnoughCurrency::Resume() {
    // The handlers stay attached while the popup is closed, so balance changes also arrive then
    // and must do nothing.
    if (!Owner().IsActive()) {
        return;
    }
    // It goes first, since the purchase may open it again.
    const auto gotCurrency = std::exchange(_gotCurrency, nullptr);
    // Switching off leads to OnDisable, which clears the member, so the callback is taken into a
    // local before.
    Owner().SetActive(false);
    if (gotCurrency) {
        gotCurrency();
    }
}

}  // namespace quorrel::Menu
