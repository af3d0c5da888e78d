/*
 * Runs a button that pays currency for a watched video. Enabling the component shows or hides the
 * button by whether a video is ready; a press locks it and requests the video. The answer goes
 * through `OnAnswer`, which pays or logs the failure and then sets the button by whether another
 * video is ready.
 */
#include "game/liveops/ads/video_currency.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/config/remote_config.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "widgets/controls/button.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<VideoCurrency> registered;

bool VideoReady() {
    return App::Ads()->HasAvailableIncentivized();
}

}  // namespace

const VideoCurrency::VideoCurrencyConfig VideoCurrency::VideoCurrencyConfig::Default{};

void VideoCurrency::VideoCurrencyConfig::Describe(engine::Type<VideoCurrencyConfig>& type) {
    type.Field("Enabled", &VideoCurrencyConfig::Enabled);
    type.Field("HardCurrencyReward", &VideoCurrencyConfig::HardCurrencyReward);
}

// A null answer from the remote configuration gives the built-in values, with a reward of 1. The
// result is a copy, so callers hold no pointer into the configuration.
VideoCurrency::VideoCurrencyConfig VideoCurrency::GetConfig() {
    const std::shared_ptr<VideoCurrencyConfig> config =
        Ovix::Modules::RemoteConfig::Get<VideoCurrencyConfig>("VideoCurrency");
    return config ? *config : VideoCurrencyConfig::Default;
}

void VideoCurrency::Describe(engine::Type<VideoCurrency>& type) {
    type.Field("watchButton", &VideoCurrency::_watchButton).Required();
    type.Field("giftConfirmationPopup", &VideoCurrency::_giftConfirmationPopup);
    type.Field("currencyData", &VideoCurrency::_currencyData).Required();
    type.Field("hideWhenNotAvailable", &VideoCurrency::_hideWhenNotAvailable);
    type.Field("location", &VideoCurrency::_location);
    type.Method("OnClickShowVideo", &VideoCurrency::OnClickShowVideo);
    type.Method("OnClickDisabledButton", &VideoCurrency::OnClickDisabledButton);
    type.Method("SetButtonEnabled", &VideoCurrency::SetButtonEnabled);
}

void VideoCurrency::OnEnable() {
    const bool ready = VideoReady();
    // This switches the button's whole object, while `SetButtonEnabled` changes only whether the
    // button, if shown, is enabled.
    _watchButton->Owner().SetActive(ready);
    if (_hideWhenNotAvailable) {
        Analytics::LogAdsError("button_disable");
    } else {
        SetButtonEnabled(ready);
    }
}

void VideoCurrency::SetButtonEnabled(bool enabled) {
    _watchButton->SetEnabled(enabled);
}

void VideoCurrency::OnClickShowVideo() {
    // Readiness was last looked at when the component was enabled or a video was answered, so it
    // may have changed by the time of the press. Without a video nothing is requested and the
    // button is disabled.
    if (!VideoReady()) {
        Analytics::LogAdsError("button_enabled_but_no_ads");
        SetButtonEnabled(false);
        return;
    }
    // Locked before the request, so that a second press cannot ask for another video while the
    // first is pending; `OnAnswer` decides when it opens again.
    SetButtonEnabled(false);
    App::Ads()->ShowIncentivizedVideo(_location, [self = engine::Ref(this)](bool watched) {
        if (self) {
            self->OnAnswer(watched);
        }
    });
}

void VideoCurrency::OnClickDisabledButton() {
    Analytics::LogAdsError("no_video_incentivized");
}

void VideoCurrency::OnAnswer(bool watched) {
    if (watched) {
        Pay();
    } else {
        Analytics::LogAdsError("fail_show_video");
    }
    // Runs after success and failure alike; without it the button would stay locked by the press.
    SetButtonEnabled(VideoReady());
}

void VideoCurrency::Pay() {
    // The reward is read when it is paid, not when the video starts, so a configuration that
    // changes in between already counts.
    const int reward = GetConfig().HardCurrencyReward;
    _currencyData->SetLongAmount(_currencyData->LongAmount() + reward);
    // The event is sent only when the paid item is the profile's hard currency; another item set
    // in `currencyData` is paid without it.
    if (_currencyData == App::User()->HardCurrencyData()) {
        Analytics::CurrencyVariation("Hard", "VideoWatched", reward, App::User()->HardCurrency());
    }
    App::SaveGame();
    // `Describe` does not require this popup, so it may be null. The payment is already saved by
    // then and does not depend on it.
    if (_giftConfirmationPopup) {
        _giftConfirmationPopup->Show(*_currencyData, "VideoWatched", "VideoCurrencyContent", reward);
    }
}

}  // namespace quorrel::Menu
