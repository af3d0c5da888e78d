#pragma once

#include <vector>

#include "game/core/audio/audio_clip_info.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel::Player::Powerup {
class PowerupData;
}

namespace quorrel::Menu {

/// A reminder of what one power-up does, with its icon and texts. A power-up that no detail names shows no icon and
/// leaves the texts as they were.
class PowerupRemainderPopup : public PopupWindow {
public:
    struct PowerupDetail {
        static void Describe(engine::Type<PowerupDetail>& type);

        engine::Ref<Player::Powerup::PowerupData> Powerup;
        engine::Ref<engine::SceneObject> Icon;
        widgets::TextKey DescriptionKey;
        widgets::TextKey ContentKey;
    };

    static void Describe(engine::Type<PowerupRemainderPopup>& type);

    void Show(const Player::Powerup::PowerupData& powerup);
    void OnClose();

protected:
    void OnEnable() override;

private:
    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _content;
    engine::Ref<widgets::Label> _description;
    std::vector<PowerupDetail> _details;
    Framework::AudioClipInfo _openSound;
    Framework::AudioClipInfo _okSound;
};

}  // namespace quorrel::Menu
