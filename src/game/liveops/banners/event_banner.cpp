/*
 * Presents the running event through its final prize weapon. `Show` finds the event and the prize,
 * stores both and only then activates the view; `Present` writes the texts from them. The
 * background may arrive later, so `OnUpdate` keeps asking until `_backgroundTextureSet` says the
 * matter is settled. Accepting hands the arsenal the event's weapons with the prize selected.
 */
#include "game/liveops/banners/event_banner.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/liveops/events/time_limited_sub_event_data.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<EventBanner> registered;

}  // namespace

void EventBanner::Describe(engine::Type<EventBanner>& type) {
    type.Base<WeaponStartupBanner>();
    type.Field("arsenalScreen", &EventBanner::_arsenalScreen).Required();
    type.Field("arsenal", &EventBanner::_arsenal).Required();
    type.Field("title", &EventBanner::_title).Required();
    type.Field("backgroundTexture", &EventBanner::_backgroundTexture).Required();
}

// Both names are empty strings until `Show` has stored an event and a prize.
engine::Json EventBanner::Parameters() const {
    return engine::Json::Object{{"weapon", _weapon ? _weapon->Name() : std::string()},
                                {"event_name", _currentEvent ? _currentEvent->Name() : std::string()}};
}

void EventBanner::Show() {
    const engine::Ref<TimeLimitedEventInteractor> interactor = App::TimeLimitedEventInteractor();
    // Returning early leaves the view inactive, which is how the popup learns that this kind has
    // nothing to present.
    if (!interactor || !interactor->Enabled() || !interactor->CurrentEvent()) {
        return;
    }
    const engine::Ref<TimeLimitedEventData> event = interactor->CurrentEvent();
    // The banner promises the event's final prize, whichever week is running.
    engine::Ref<WeaponData> prize = event->Subevents().empty() ? nullptr : event->Subevents().back().PrizeWeapon();
    if (!prize) {
        return;
    }
    // A different event drops the old picture and reopens the search, so that its texts never
    // stand over the previous event's background. The same event keeps the picture it already has.
    if (event != _currentEvent) {
        _backgroundTextureSet = false;
        _backgroundTexture->SetTexture(nullptr);
    }
    _currentEvent = event;
    // Both fields must be set before the base `Show`, which reports `Parameters()` built from
    // them.
    _weapon = std::move(prize);
    StartupBanner::Show();
}

void EventBanner::Present() {
    _title->SetText(widgets::Localization::Format("StartupBannerEventTitle", _currentEvent->ScreenTitle()));
    _weaponTitle->SetText(_weapon->Title() + " " + _weapon->WeaponCategoryText());
    UpdateBackgroundTexture();
}

// The flag means that no more asking is needed, either because the picture is in place or because
// the event has none. Calling this again after that costs one test.
void EventBanner::UpdateBackgroundTexture() {
    if (_backgroundTextureSet || !_currentEvent) {
        return;
    }
    // An event without a picture is settled at once, or each frame would ask in vain.
    if (!_currentEvent->HasBannerTexture()) {
        _backgroundTextureSet = true;
        return;
    }
    // A null picture leaves the flag false, so the next update tries again.
    if (engine::Ref<engine::Texture> picture = _currentEvent->StartupBannerTexture()) {
        _backgroundTexture->SetTexture(std::move(picture));
        _backgroundTextureSet = true;
    }
}

void EventBanner::OnUpdate() {
    UpdateBackgroundTexture();
    WeaponStartupBanner::OnUpdate();
}

void EventBanner::OnAccept() {
    StartupBanner::OnAccept();
    Arsenal::Weapons weapons;
    for (engine::Ref<WeaponData>& weapon : _currentEvent->AllWeapons()) {
        // Empty entries are left out, so the arsenal's list holds only real weapons.
        if (weapon) {
            weapons.push_back(std::move(weapon));
        }
    }
    // The World Ops weapon, if there is one, goes to the end of the list.
    if (const engine::Ref<WeaponData>& worldOps = _currentEvent->WorldOpsWeapon()) {
        weapons.push_back(worldOps);
    }
    // The selection and the list are handed over before the screen opens.
    _arsenal->SetSelectedWeapon(_weapon);
    _arsenal->SetWeaponShowList(std::move(weapons));
    _control->ShowScreen(_arsenalScreen);
    CloseParent();
}

}  // namespace quorrel::Menu
