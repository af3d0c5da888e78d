#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class ItemData;
}

namespace quorrel::Menu {

/// Tells the player of a gift that has been received already.
class GiftConfirmationPopup : public PopupWindow {
public:
    struct GiftItem {
        static void Describe(engine::Type<GiftItem>& type);

        engine::Ref<ItemData> data;
        engine::Ref<engine::SceneObject> icon;
    };

    static void Describe(engine::Type<GiftConfirmationPopup>& type);

    /// A currency has texts of its own, and needs no `contentKey`.
    void Show(const ItemData& item, std::string_view titleKey, std::string_view contentKey, int64_t amount);
    void OnClose() { Dismiss(false); }

private:
    void DescribeCurrency(const ItemData& currency, int64_t amount);

    std::vector<GiftItem> _items;
    engine::Ref<widgets::Label> _content;
    engine::Ref<widgets::Label> _powerupDescription;
    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _count;
};

}  // namespace quorrel::Menu
