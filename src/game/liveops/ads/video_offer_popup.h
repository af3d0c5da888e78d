#pragma once

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel::Menu {

/// Among a level's popups: asks a player who watched the video last time, and is leaving without it now, once more
/// whether to watch it for the mission's pay again.
class VideoOfferPopup final : public PopupWindow {
public:
    static void Describe(engine::Type<VideoOfferPopup>& type);

    void OnWatchPressed();
    void OnCancelPressed() { Dismiss(); }

private:
    void OnLateEnable() override;

    engine::Ref<widgets::Label> _reward;
    engine::Ref<widgets::Sprite> _rewardSprite;
};

}  // namespace quorrel::Menu
