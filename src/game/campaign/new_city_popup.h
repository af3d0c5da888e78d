#pragma once

#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// Announces, at the end of a level, the city that its win has opened. Its button shows after a short fanfare. It tells
/// the level's screen manager when it closes. Its template is "campaign/NewCityPopup".
class NewCityPopup final : public Menu::PopupWindow {
public:
    static void Describe(engine::Type<NewCityPopup>& type);

    /// A text key, or else the name itself.
    void SetInfo(const std::string& cityName);

private:
    void OnStart() override;
    void OnDisable() override;
    engine::Routine PlayFanfare();

    engine::Ref<widgets::Label> _cityName;
    engine::Ref<engine::SceneObject> _buttonTap;
    Framework::AudioClipInfo _titleClip;
    float _levelUp2Delay = 0;  // seconds after each clip
    Framework::AudioClipInfo _cityClip;
};

}  // namespace quorrel
