/*
 * Presents one gift beside the picture that matches it, and adds it to the item's balance after a
 * watched video. `Show` keeps its own copy of the gift, `OnWatchVideo` asks for the video, and a
 * positive answer leads to `Pay`, which takes the copy out, raises the balance, saves and opens
 * the confirmation. `Pay` has nothing to give unless `Show` has stored a gift first.
 */
#include "game/liveops/ads/video_bonus_popup.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/economy_events.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<VideoBonusPopup> registered;

}  // namespace

void VideoBonusPopup::PowerupItem::Describe(engine::Type<PowerupItem>& type) {
    type.Field("Icon", &PowerupItem::Icon).Required();
    type.Field("ItemData", &PowerupItem::ItemData).Required();
}

void VideoBonusPopup::Describe(engine::Type<VideoBonusPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("powerupBonus", &VideoBonusPopup::_powerupBonus);
    type.Field("giftConfirmationPopup", &VideoBonusPopup::_giftConfirmationPopup).Required();
    type.Field("powerupDescription", &VideoBonusPopup::_powerupDescription).Required();
    type.Field("countLabel", &VideoBonusPopup::_countLabel).Required();
    type.Method("OnWatchVideo", &VideoBonusPopup::OnWatchVideo);
    type.Method("OnClose", &VideoBonusPopup::OnClose);
}

void VideoBonusPopup::Show(const VideoBonus::VideoGift& gift, VideoBonus& bonus) {
    engine::Log::Info("Item: {}", gift.Item ? gift.Item->Title() : "none");
    _videoGift = gift;
    // The loop runs through the whole list, without stopping at the match, so that an icon left on
    // by an earlier gift is switched off.
    for (const PowerupItem& entry : _powerupBonus) {
        const bool given = entry.ItemData == gift.Item;
        entry.Icon->SetActive(given);
        if (!given) {
            continue;
        }
        if (const engine::Ref<engine::SceneObject> parent = entry.Icon->Parent()) {
            parent->SetActive(true);
        }
        // An item that is no power-up, such as a currency, gives a null cast and so an empty
        // description.
        const auto powerup = gift.Item.As<Player::Powerup::PowerupData>();
        _powerupDescription->SetText(powerup ? powerup->Description() : "");
        _countLabel->SetText(engine::Format("{0}", gift.Amount));
    }
    // The bonus may let go of its gift here, because the payment later works from `_videoGift`.
    bonus.ShowedGift();
    PopupWindow::Show();
}

void VideoBonusPopup::OnWatchVideo() {
    App::Ads()->ShowIncentivizedVideo(Ads::Control::VideoLocation::VideoBonusPopup,
                                      [self = engine::Ref(this)](bool watched) {
                                          // The answer comes later, so the reference is tested
                                          // before the popup is used.
                                          if (self && watched) {
                                              self->Pay();
                                          }
                                      });
}

void VideoBonusPopup::Pay() {
    // One gift, paid once, however often the publisher answers.
    const std::optional<VideoBonus::VideoGift> gift = std::exchange(_videoGift, std::nullopt);
    // The exchange has emptied `_videoGift`, so a second answer stops here, as does a gift without
    // an item.
    if (!gift || !gift->Item) {
        return;
    }
    ItemData& item = *gift->Item;
    // With a balance of 100 and a gift of 500 the item is set to 600; the event below then reports
    // 500 as the change and reads the balance again for the total.
    item.SetLongAmount(item.LongAmount() + gift->Amount);
    const User::Profile& profile = *App::User();
    // The currencies are told apart by address, as the profile's own objects. A power-up is paid
    // without this event.
    if (&item == profile.HardCurrencyData() || &item == profile.SoftCurrencyData()) {
        Analytics::CurrencyVariation(&item == profile.HardCurrencyData() ? "Hard" : "Soft", "VideoBonusPopup",
                                     gift->Amount, item.LongAmount());
    }
    App::SaveGame();
    _giftConfirmationPopup->Show(item, "GiftCollected", "GiftPowerupConfirmation", gift->Amount);
    Dismiss();
}

}  // namespace quorrel::Menu
