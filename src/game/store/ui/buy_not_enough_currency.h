#pragma once

#include <functional>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/store/currency.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Widget;
}  // namespace widgets

namespace quorrel {
class StoreItemPackData;
}

namespace quorrel::Menu {

class StoreItemPack;

/// Recommends packs for a price that the player cannot pay. Its cards lie in a grid, the smallest first. It closes by
/// itself and lets the purchase run again once the player has enough, or has bought one of its packs. With no pack
/// that can be bought it shows no card. When even the largest pack falls short, its card buys as many of it as cover
/// the need, up to ten at once.
class BuyNotEnoughCurrency : public PopupWindow {
public:
    static void Describe(engine::Type<BuyNotEnoughCurrency>& type);

    /// `gotCurrency` is called at most once, and not if the player closes the popup.
    void Show(StoreCurrency currency, int64_t amountNeeded, std::function<void()> gotCurrency);
    void OnGotCurrency();
    void UpdateUI();

    StoreCurrency Currency() const { return _currency; }
    /// The balance to reach.
    int64_t AmountNeeded() const { return _amountNeeded; }
    int64_t NeedsMore() const { return _amountNeeded - Wallet::Balance(_currency); }

private:
    using Cards = std::vector<engine::Ref<StoreItemPack>>;

    static constexpr int MaxPacksAtOnce = 10;

    /// Places among the cards that can be bought.
    struct Recommendation {
        size_t minimum = 0;
        size_t best = 0;
    };

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

    Cards AllCards() const;
    Recommendation Recommend(const Cards& viable) const;
    /// How many packs of that amount cover the need, 1 to `MaxPacksAtOnce`; `clamped` when that range cut it.
    int PacksToCover(int64_t amount, bool& clamped) const;
    /// Whether there are three cards.
    bool ShowCards(const Cards& viable);
    void AddComparison(const Cards& viable, size_t best);
    void Resume();

    engine::Ref<StoreItemPack> _defaultBestPack;
    widgets::TextKey _valueFitsText;
    float _sidePackagesSize = 0.8f;
    float _doubleCardSpacing = 0;
    int _boxHeight = 0;
    VantorUtils::Range _popupWidth;
    engine::Ref<widgets::Widget> _bg;
    engine::Ref<StoreItemPackData> _poorChoicePack;
    engine::Ref<widgets::Label> _shortfallLabel;
    widgets::TextKey _shortfallText;

    engine::Ref<StoreItemPack> _packageCloneInstance;
    bool _needsUpdate = false;
    StoreCurrency _currency = StoreCurrency::Iap;
    int64_t _amountNeeded = 0;
    std::function<void()> _gotCurrency;
};

}  // namespace quorrel::Menu
