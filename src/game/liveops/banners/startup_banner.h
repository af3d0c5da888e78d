#pragma once

#include <vector>

#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/liveops/banners/startup_banner_control.h"
#include "game/ui/windows/window.h"

namespace quorrel::Menu {

class StartupBannersPopup;

/// One banner view of the startup banners popup: it shows itself for its kind, or declines to, and reports what the
/// player does with it to `StartupBannerControl`.
class StartupBanner : public engine::Component {
public:
    using BannerType = StartupBannerControl::BannerType;

    static void Describe(engine::Type<StartupBanner>& type);

    virtual int Version() const { return _version; }
    virtual BannerType Type() const = 0;
    /// What the banner's analytics carry: an object.
    virtual engine::Json Parameters() const = 0;
    /// Activates the view and reports it shown. A kind with nothing to present leaves it inactive.
    virtual void Show();
    virtual void OnAccept();
    /// Reports the decline and closes the popup.
    virtual void OnDecline();

protected:
    void CloseParent() const;

    engine::Ref<StartupBannersPopup> _parentPopup;
    int _version = 0;
};

/// The popup that holds one banner view per kind and shows the views of the kind it is given. It takes itself away
/// when none of them has anything to show, and the turn then passes to the next kind.
class StartupBannersPopup : public PopupWindow {
public:
    static void Describe(engine::Type<StartupBannersPopup>& type);

    using Window::Show;
    void Show(StartupBannerControl::BannerType type);

    const std::vector<engine::Ref<StartupBanner>>& Banners() const { return _banners; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<StartupBanner>> _banners;
};

}  // namespace quorrel::Menu
