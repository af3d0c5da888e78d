#pragma once

#include "game/liveops/banners/weapon_startup_banner.h"

namespace widgets {
class Picture;
}

namespace quorrel {
class TimeLimitedEventData;
}

namespace quorrel::Menu {

class Arsenal;
class Screen;

/// The startup banner of the running time-limited event: the rifle that its last week pays turns in 3D over the
/// event's own picture, and accepting opens the arsenal on the event's rifles. With the events closed to the player,
/// no running event or no prize on its last week, it does not show. A picture still downloading is waited for.
class EventBanner : public WeaponStartupBanner {
public:
    static void Describe(engine::Type<EventBanner>& type);

    BannerType Type() const override { return BannerType::Event; }
    engine::Json Parameters() const override;
    void Show() override;
    void OnAccept() override;

    const engine::Ref<TimeLimitedEventData>& CurrentEvent() const { return _currentEvent; }
    /// Puts the event's picture behind the rifle once it is loaded; until then each frame asks again.
    void UpdateBackgroundTexture();

private:
    void Present() override;
    void OnUpdate() override;

    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Picture> _backgroundTexture;

    engine::Ref<TimeLimitedEventData> _currentEvent;
    bool _backgroundTextureSet = false;
};

}  // namespace quorrel::Menu
