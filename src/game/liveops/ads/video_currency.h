#pragma once

#include "engine/scene/component.h"
#include "game/liveops/ads/ads_control.h"

namespace widgets {
class Button;
}

namespace quorrel {
class ItemData;
}

namespace quorrel::Menu {

class GiftConfirmationPopup;

/// A button of the menus that pays a little currency for each video watched to its end. It shows only while a video is
/// ready when the screen opens, and it never pays without the publisher's word that the video was watched.
class VideoCurrency final : public engine::Component {
public:
    /// The remote configuration's section "VideoCurrency".
    struct VideoCurrencyConfig {
        static void Describe(engine::Type<VideoCurrencyConfig>& type);
        static const VideoCurrencyConfig Default;

        bool Enabled = true;
        int HardCurrencyReward = 1;
    };

    static void Describe(engine::Type<VideoCurrency>& type);
    static VideoCurrencyConfig GetConfig();

    void OnClickShowVideo();
    void OnClickDisabledButton();
    void SetButtonEnabled(bool enabled);

private:
    void OnEnable() override;
    void OnAnswer(bool watched);
    void Pay();

    engine::Ref<widgets::Button> _watchButton;
    engine::Ref<GiftConfirmationPopup> _giftConfirmationPopup;
    engine::Ref<ItemData> _currencyData;
    bool _hideWhenNotAvailable = false;
    Ads::Control::VideoLocation _location = Ads::Control::VideoLocation::Home;
};

}  // namespace quorrel::Menu
