#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "widgets/localization.h"
#include "widgets/widget.h"

namespace widgets {
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class LongItemData;
class StoreItemPackData;
}  // namespace quorrel

namespace quorrel::Menu {

class BuyPanel;

/// The card of one pack, on the same object as the buy panel that sells it. It shows how much currency the pack gives,
/// and how much better that is than the reference pack, in the way of the edition's store layout. Any of its labels
/// may be missing.
class StoreItemPack : public engine::Component {
public:
    static void Describe(engine::Type<StoreItemPack>& type);

    /// It was switched on or off.
    engine::Event<> EnabledChanged;

    /// Logs an error and gives nothing for an item that is no currency.
    static std::string GetSpriteNameForData(const LongItemData& item);
    /// What that many of the pack hold, one line after another: a currency as its icon and amount, anything else as
    /// its title and amount.
    static std::string ContentsText(const StoreItemPackData& pack, int quantity = 1);

    void UpdateUI();
    const engine::Ref<StoreItemPackData>& Data() const { return _data; }
    /// These two show at the next refresh. The comparative value is what the price buys at the reference's rate.
    void SetData(engine::Ref<StoreItemPackData> data) { _data = std::move(data); }
    void SetShowComparativeValue(bool show) { _showComparativeValue = show; }
    /// That of the pack's first line of currency, if it has one.
    std::optional<int64_t> CurrencyAmount() const;
    int Quantity() const { return _quantity; }
    void SetQuantity(int quantity);
    bool IsBestValue() const { return _bestValueObject && _bestValueObject->IsActive(); }
    void SetIsBestValue(bool best);
    std::string NoteText() const;
    void SetNoteText(const std::string& text);
    engine::Ref<Menu::BuyPanel> BuyPanel() const;

private:
    struct Comparison;

    void OnEnable() override;
    void OnDisable() override { EnabledChanged(); }
    void OnStart() override;

    std::optional<Comparison> Compare() const;
    std::string AmountText(const std::string& amount) const;
    /// " ×3" for a card that buys three packs at once; nothing for one.
    std::string Times() const;
    void Bind(bool withOffLine) const;
    /// These say whether the advertising line shows.
    bool ShowLayout(const Comparison& pack);
    void ShowHeader(const Comparison& pack);
    bool ShowOldAmount(const Comparison& pack);
    bool ShowOldPrice(const Comparison& pack);
    bool ShowFreeExtra(const Comparison& pack);

    engine::Ref<StoreItemPackData> _data;
    engine::Ref<StoreItemPackData> _referenceData;
    engine::Ref<widgets::Label> _currencyAmountLabel;
    engine::Ref<widgets::Sprite> _currencySprite;
    widgets::TextKey _currencyText{"Price"};
    engine::Ref<engine::SceneObject> _bestValueObject;
    widgets::TextKey _bestValueLocalizationKey;
    engine::Ref<widgets::Label> _bestValueString;
    engine::Ref<widgets::Label> _noteLabel;
    engine::Ref<widgets::Label> _offLabel;
    engine::Ref<widgets::Label> _buyPanelLabel;
    widgets::TextKey _percentageMoreText{"PackSaving"};
    engine::Ref<widgets::Label> _iapLabel;
    widgets::TextKey _iapValueFormatText{"IAPValueFormat"};
    bool _isPackage = false;
    float _packageValue = 1;
    engine::Ref<engine::SceneObject> _alternativeTopLabelGroup;
    engine::Ref<widgets::Label> _alternativeTopLabelMain;
    engine::Ref<widgets::Label> _alternativeTopLabelSub;
    engine::Ref<widgets::Sprite> _alternativeTopSprite;
    engine::Ref<Menu::BuyPanel> _referenceBuyPanel;

    int _quantity = 1;
    bool _showComparativeValue = false;
};

/// Lists, in the label on its object, what the pack of the card above it holds.
class PackContents : public engine::Component {
private:
    void OnEnable() override;
};

}  // namespace quorrel::Menu
