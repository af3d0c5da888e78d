#pragma once

#include <optional>
#include <vector>

#include "game/liveops/ads/video_bonus.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

class GiftConfirmationPopup;

/// Shows the video bonus's gift, and gives it for a video watched to its end. Showing it uses the gift up; a video
/// closed early leaves the popup open and pays nothing.
class VideoBonusPopup final : public PopupWindow {
public:
    /// The picture of one thing that can be given.
    struct PowerupItem {
        static void Describe(engine::Type<PowerupItem>& type);

        engine::Ref<engine::SceneObject> Icon;
        engine::Ref<ItemData> ItemData;
    };

    static void Describe(engine::Type<VideoBonusPopup>& type);

    void Show(const VideoBonus::VideoGift& gift, VideoBonus& bonus);
    void OnWatchVideo();
    void OnClose() { Dismiss(); }

private:
    void Pay();

    std::vector<PowerupItem> _powerupBonus;
    engine::Ref<GiftConfirmationPopup> _giftConfirmationPopup;
    engine::Ref<widgets::Label> _powerupDescription;
    engine::Ref<widgets::Label> _countLabel;
    std::optional<VideoBonus::VideoGift> _videoGift;
};

}  // namespace quorrel::Menu
