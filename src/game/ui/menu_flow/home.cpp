/*
 * Runs the title window: its picture, play button, news mark and video offer. Enabling refreshes
 * the mark and the offer and tries the picture; each update then retries the picture until it is
 * set, and lets the play button follow the state of the manifest. The news mark is also refreshed
 * when the remote configuration changes.
 */
#include "game/ui/menu_flow/home.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/news/news.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"
#include "widgets/picture.h"

namespace quorrel::Menu {

const engine::Registered<Home> registered;

void Home::Describe(engine::Type<Home>& type) {
    type.Base<Window>();
    type.Field("homePicture", &Home::_homePicture).Required();
    type.Field("playButton", &Home::_playButton).Required();
    type.Field("control", &Home::_control).Required();
    type.Field("optionsNoSocial", &Home::_optionsNoSocial).Required();
    type.Field("newsMark", &Home::_newsMark);
    type.Field("watchVideoButton", &Home::_watchVideoButton).Required();
    type.Method("OnOptionsPressed", &Home::OnOptionsPressed);
}

void Home::OnCreate() {
    Window::OnCreate();
    // Off from the start, until an update finds the manifest ready.
    _playButton->SetEnabled(false);
    Ovix::Modules::RemoteConfig::Changed().Add(this, &Home::UpdateNewsMark);
}

void Home::OnEnable() {
    UpdateNewsMark();
    _watchVideoButton->SetActive(App::ShowVideoBonusOnMenu());
    if (ShowCityPicture()) {
        _homePictureSet = true;
    } else if (!_homePictureSet) {
        // Needed only while no picture has been set; OnUpdate keeps checking for the result.
        App::User()->Regions().Top()->Cache();
    }
}

void Home::OnUpdate() {
    // The flag is tested first, so the region is no longer looked up once the picture is set.
    _homePictureSet = _homePictureSet || ShowCityPicture();
    _playButton->SetEnabled(App::Bundles()->ManifestReady());
}

bool Home::ShowCityPicture() {
    const engine::Ref<RegionData> region = App::User()->Regions().Top();
    if (!region->HasCustomHomePicture()) {
        // Counts as done, since the picture already in place stays; otherwise OnUpdate would ask
        // again on every frame.
        return true;
    }
    const engine::Ref<engine::Texture> picture = region->HomePicture();
    if (picture) {
        _homePicture->SetTexture(picture);
    }
    return picture != nullptr;
}

void Home::UpdateNewsMark() {
    if (_newsMark) {
        _newsMark->SetActive(News::HasUnreadNews());
    }
}

void Home::OnOptionsPressed() {
    _control->ShowScreen(_optionsNoSocial);
}

}  // namespace quorrel::Menu
