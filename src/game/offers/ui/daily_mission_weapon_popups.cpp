/*
 * Fills and runs two popups around a daily mission. The introduction gets its texts and weapon
 * from SetInfo, but names and presents the weapon only when it is enabled, so SetInfo has to come
 * first. ViewTimer and OnClose share one flag, which keeps the popup open for its minimum time.
 * The offer fills the inherited weapon popup, then turns on the one layout that matches the
 * result's tier.
 */
#include "game/offers/ui/daily_mission_weapon_popups.h"

#include "engine/scene/type.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/liveops/daily/daily_mission_widgets.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<DailyMissionWeaponPopup, DailyMissionWeaponOffer> registered;

}  // namespace

void DailyMissionWeaponPopup::Describe(engine::Type<DailyMissionWeaponPopup>& type) {
    type.Base<Window>();
    type.Field("title", &DailyMissionWeaponPopup::_title).Required();
    type.Field("weaponName", &DailyMissionWeaponPopup::_weaponName).Required();
    type.Field("content", &DailyMissionWeaponPopup::_content).Required();
    type.Field("minViewTime", &DailyMissionWeaponPopup::_minViewTime);
    type.Field("openSound", &DailyMissionWeaponPopup::_openSound);
    type.Field("okSound", &DailyMissionWeaponPopup::_okSound);
    type.Field("weaponView", &DailyMissionWeaponPopup::_weaponView).Required();
    type.Method("OnClose", &DailyMissionWeaponPopup::OnClose);
}

void DailyMissionWeaponPopup::SetInfo(const DailyMissionData& level, WeaponData& weapon) {
    // Wins count from 0, so after 2 wins the title says 3.
    _title->SetText(widgets::Localization::Format("DailyMissionPopupTitle", level.NumberOfWins() + 1));
    // A negative seed would name no text.
    const int content = (level.RepetitionSeed() % ContentCount + ContentCount) % ContentCount + 1;
    // A seed of 7 gives text 2 (remainder 1, plus 1); a seed of -1 gives text 3 (-1 + 3 = 2, plus
    // 1).
    _content->SetText(widgets::Localization::Get("DailyMissionPopupContent" + std::to_string(content)));
    _weapon = &weapon;
}

void DailyMissionWeaponPopup::SetInfo(const std::string& titleKey, const std::string& contentKey) {
    _title->SetText(widgets::Localization::Get(titleKey));
    _content->SetText(widgets::Localization::Get(contentKey));
}

void DailyMissionWeaponPopup::OnLateEnable() {
    Window::OnLateEnable();
    _openSound.Play();
    // Without a minimum time the flag keeps its initial true, and the popup can be closed at once.
    if (_minViewTime > 0) {
        Start(ViewTimer());
    }
    if (_weapon) {
        _weaponName->SetText(_weapon->Title() + " " + _weapon->WeaponCategoryText());
    }
    _weaponView->SetCameraOn(true);
    _weaponView->Present(_weapon.Pointer());
}

engine::Routine DailyMissionWeaponPopup::ViewTimer() {
    _canDismiss = false;
    // Real time, so that a paused or slowed game does not stretch the wait.
    co_await engine::RealSeconds(_minViewTime);
    _canDismiss = true;
}

void DailyMissionWeaponPopup::OnClose() {
    if (!_canDismiss) {
        return;
    }
    _okSound.Play();
    Owner().SetActive(false);
}

void DailyMissionWeaponOffer::Describe(engine::Type<DailyMissionWeaponOffer>& type) {
    type.Base<OneTimeOfferPopup>();
    type.Field("missionTime", &DailyMissionWeaponOffer::_missionTime);
    type.Field("layouts", &DailyMissionWeaponOffer::_layouts);
}

void DailyMissionWeaponOffer::SetInfo(WeaponData& weapon, const std::string& title,
                                      const DailyMission::DailyMissionResult& result) {
    WeaponOfferPopup::SetInfo(weapon, 0);
    if (_title) {
        _title->SetText(title);
    }
    // A tier outside 0 to 2 hides each layout visited here, and a list shorter than three is
    // walked to its end.
    for (int i = 0; i < TierCount && i < static_cast<int>(_layouts.size()); ++i) {
        _layouts[i]->SetActive(i == result.Tier);
        if (i != result.Tier) {
            continue;
        }
        // A layout without this component is still shown, but gets no times.
        if (const engine::Ref<DailyMissionPopupTimeLayout> layout = _layouts[i]->Get<DailyMissionPopupTimeLayout>()) {
            layout->SetInfo(result.Timeleft, result.Discounts, result.MinTier, result.MaxTier);
        }
    }
}

}  // namespace quorrel::Menu
