#pragma once

#include <string>
#include <vector>

#include "game/ui/windows/window.h"

namespace quorrel::Menu {

class OneTimeOfferMenuPopup;

/// A popup of the menus that announces an offer once on this device. Derived popups say what accepting does.
class MenuOneTimeOffer : public PopupWindow {
public:
    static void Describe(engine::Type<MenuOneTimeOffer>& type);

    virtual const std::string& ID() const { return _id; }
    virtual void OnAccept() { Dismiss(false); }
    virtual void OnDecline() { Dismiss(false); }

protected:
    engine::Ref<OneTimeOfferMenuPopup> _parentPopup;

private:
    std::string _id;
};

/// Holds the menus' one-time announcements, and shows the one of an id only if this device has never shown it. The
/// marks live in the stored settings, apart from the save.
class OneTimeOfferMenuPopup : public engine::Component {
public:
    static void Describe(engine::Type<OneTimeOfferMenuPopup>& type);

    static constexpr const char* ShownKeyPrefix = "MenuOneTimeOffer_";

    /// The host of the running menus, or none.
    static engine::Ref<OneTimeOfferMenuPopup> Instance() { return instance; }

    /// Hides them all, then shows the first of that id that was never shown.
    void Show(const std::string& bannerID);
    /// Lets every held popup show once more.
    void Reset();

private:
    void OnCreate() override { instance = this; }
    void OnDestroy() override;

    static inline engine::Ref<OneTimeOfferMenuPopup> instance;
    std::vector<engine::Ref<MenuOneTimeOffer>> _banners;
};

}  // namespace quorrel::Menu
