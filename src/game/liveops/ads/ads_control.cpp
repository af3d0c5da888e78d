/*
 * Connects game events to the advert module and plays rewarded videos and interstitials through
 * ZanthoManager. Menu, test-group and level events switch the one-time advert, and billing's
 * initialized event starts the providers. Both kinds of show stop the menu music first and start
 * it again when the answer arrives. The paying flag and the video count go through Save and Load.
 */
#include "game/liveops/ads/ads_control.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/liveops/ads/ads_module.h"
#include "game/publisher/zantho_manager.h"
#include "game/services/analytics/application_events.h"
#include "game/store/billing/billing_module.h"

namespace quorrel::Ads {
namespace {

const engine::Registered<Control> registered;

void StopMusic() {
    if (const engine::Ref<MenuMusic> music = App::MenuMusic()) {
        music->Stop();
    }
}

void PlayMusic() {
    if (const engine::Ref<MenuMusic> music = App::MenuMusic()) {
        music->Play();
    }
}

}  // namespace

void Control::Describe(engine::Type<Control>&) {}

void Control::OnCreate() {
    // The one-time advert of another game may open in the menus, as the player's test group says, and never in a level.
    const auto followTest = [] { Ovix::Modules::Ads::SetActiveOneTimeAd(App::IsSplashPromoEnabled()); };
    App::MenusLoaded.Add(this, followTest);
    App::OnABTestsChanged.Add(this, followTest);
    App::LevelLoaded.Add(this, [](const std::string&, int) { Ovix::Modules::Ads::SetActiveOneTimeAd(false); });
    // Providers wait for billing because the advert rules ask it whether the player pays. Caching
    // comes second, since it works on the lists that InitializeProviders fills.
    Ovix::Modules::Iap::InitializedEvent().Add(this, [](const Ovix::Modules::Iap::IapEvent&) {
        Ovix::Modules::Ads::InitializeProviders();
        Ovix::Modules::Ads::CacheInterstitial();
    });
}

void Control::OnDestroy() {
    App::MenusLoaded.RemoveAll(this);
    App::OnABTestsChanged.RemoveAll(this);
    App::LevelLoaded.RemoveAll(this);
    Ovix::Modules::Iap::InitializedEvent().RemoveAll(this);
}

bool Control::HasAvailableIncentivized() const {
    const engine::Ref<ZanthoManager> sdk = ZanthoManager::Instance();
    return sdk && sdk->VideoIsReady();
}

void Control::ShowIncentivizedVideo(VideoLocation, Completion completed) {
    StopMusic();
    const engine::Ref<ZanthoManager> sdk = ZanthoManager::Instance();
    if (!sdk) {
        // Deferred even though the answer is known, so that the asker never gets its callback
        // inside its own call.
        CallAfter(0, [this, completed = std::move(completed)] { OnAnswer(false, completed); });
        return;
    }
    // The reference is tested when the answer arrives, because this component may be destroyed
    // while the video plays.
    sdk->ShowAdVideo([this, self = engine::Ref<Control>(this), completed = std::move(completed)](bool watched) {
        if (self) {
            OnAnswer(watched, completed);
        }
    });
}

void Control::OnAnswer(bool watched, const Completion& completed) {
    PlayMusic();
    // The callback still reads the old total: after four watched videos, TotalVideosWatched gives
    // 4 inside it and 5 afterwards.
    if (completed) {
        completed(watched);
    }
    if (watched) {
        ++_totalVideosWatched;
    }
}

bool Control::TryShowInterstitial(InterstitialLocation) {
    const engine::Ref<ZanthoManager> sdk = ZanthoManager::Instance();
    if (!sdk || !sdk->InterstitialIsReady()) {
        return false;
    }
    StopMusic();
    // Captures nothing of this component, so the music returns even if the component is gone by
    // then.
    sdk->ShowInterstitialAd([](bool shown) {
        if (!shown) {
            Analytics::LogAdsError("no_video_interstitial");
        }
        PlayMusic();
    });
    return true;
}

SaveValue Control::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::PayingUser, _payingUser);
    object.Set(SaveTag::TotalVideos, _totalVideosWatched);
    return object;
}

// Tags missing from the save leave their fields as they are. The paying flag goes through
// SetPayingUser, so a saved false cannot clear a true set earlier in this run.
void Control::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (object.Has(SaveTag::PayingUser)) {
        SetPayingUser(object[SaveTag::PayingUser].AsBool());
    }
    if (object.Has(SaveTag::TotalVideos)) {
        _totalVideosWatched = object[SaveTag::TotalVideos].AsInt();
    }
}

}  // namespace quorrel::Ads
