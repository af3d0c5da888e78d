/*
 * Announces a city by name, plays two clips in turn and only then shows the button. SetInfo fills
 * in the name, OnStart sets off the fanfare, and OnDisable reports the closing.
 */
#include "game/campaign/new_city_popup.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {

const engine::Registered<NewCityPopup> registered;

void NewCityPopup::Describe(engine::Type<NewCityPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("cityName", &NewCityPopup::_cityName).Required();
    type.Field("buttonTap", &NewCityPopup::_buttonTap).Required();
    type.Field("titleClip", &NewCityPopup::_titleClip);
    type.Field("levelUp2Delay", &NewCityPopup::_levelUp2Delay);
    type.Field("cityClip", &NewCityPopup::_cityClip);
}

void NewCityPopup::SetInfo(const std::string& cityName) {
    _cityName->SetText(widgets::Localization::Exists(cityName) ? widgets::Localization::Get(cityName) : cityName);
}

void NewCityPopup::OnStart() {
    Start(PlayFanfare());
}

void NewCityPopup::OnDisable() {
    // There may be no screen manager, in which case only the base class's work is done.
    if (const auto screens = engine::Scenes::Find<GameScreen::ScreenManager>()) {
        screens->OnClosePopup();
    }
    PopupWindow::OnDisable();
}

engine::Routine NewCityPopup::PlayFanfare() {
    for (const Framework::AudioClipInfo* clip : {&_titleClip, &_cityClip}) {
        Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(), *clip);
        // The wait counts from the start of the clip, not its end. With a delay of 1.5 seconds,
        // the second clip starts at 1.5 and the button shows at 3.
        co_await engine::Seconds(_levelUp2Delay);
    }
    _buttonTap->SetActive(true);
}

}  // namespace quorrel
