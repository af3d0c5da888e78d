/*
 * Fills in and opens the window that confirms a gift. Show sets the icons, count, description and
 * texts before it opens the window, so nothing is left over from an earlier gift. Currencies get
 * their own wording and may hide the count, while other items use the caller's text with their
 * title put in.
 */
#include "game/ui/menu_flow/gift_confirmation_popup.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/persistence/items/item_data.h"
#include "game/shooter/powerups/powerup_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;

const engine::Registered<GiftConfirmationPopup> registered;

void GiftConfirmationPopup::GiftItem::Describe(engine::Type<GiftItem>& type) {
    type.Field("Data", &GiftItem::data).Required();
    type.Field("Icon", &GiftItem::icon).Required();
}

void GiftConfirmationPopup::Describe(engine::Type<GiftConfirmationPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("items", &GiftConfirmationPopup::_items);
    type.Field("content", &GiftConfirmationPopup::_content).Required();
    type.Field("powerupDescription", &GiftConfirmationPopup::_powerupDescription).Required();
    type.Field("title", &GiftConfirmationPopup::_title).Required();
    type.Field("count", &GiftConfirmationPopup::_count).Required();
    type.Method("OnClose", &GiftConfirmationPopup::OnClose);
}

void GiftConfirmationPopup::Show(const ItemData& item, std::string_view titleKey, std::string_view contentKey,
                                 int64_t amount) {
    for (const GiftItem& gift : _items) {
        // Matched by address: an item that is in none of the entries leaves all icons hidden.
        gift.icon->SetActive(gift.data == &item);
    }
    // Turned on again each time, because DescribeCurrency may have hidden it for an earlier gift.
    _count->Owner().SetActive(true);
    _count->SetText("x " + std::to_string(amount));
    const auto* powerup = dynamic_cast<const Player::Powerup::PowerupData*>(&item);
    _powerupDescription->Owner().SetActive(powerup);
    if (powerup) {
        _powerupDescription->SetText(powerup->Description());
    }
    if (dynamic_cast<const CurrencyItemData*>(&item)) {
        DescribeCurrency(item, amount);
    } else {
        _content->SetText(Localization::Format(contentKey, item.Title()));
    }
    _title->SetText(Localization::Get(titleKey));
    Window::Show();
}

// A name that contains "Hard" takes the singular text for 1 and the plural for 2; other names take
// the soft text whatever the amount. An amount of 99 still shows the separate count, and 100 hides
// it.
void GiftConfirmationPopup::DescribeCurrency(const ItemData& currency, int64_t amount) {
    constexpr int64_t LeastUncounted = 100;
    const char* hardKey = amount < 2 ? "VideoCurrencyContent" : "VideoCurrencyContents";
    _content->SetText(
        Localization::Format(engine::Contains(currency.Name(), "Hard") ? hardKey : "VideoCurrencySoft", amount));
    _count->Owner().SetActive(amount < LeastUncounted);
}

}  // namespace quorrel::Menu
