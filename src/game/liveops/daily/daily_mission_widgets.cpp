/*
 * Fills two pieces of the daily mission's interface with values held elsewhere. The result layout
 * is passive: a caller hands the numbers to SetInfo, which formats them into labels. The time gate
 * instead polls the application's daily mission and trusted clock on each update, so nothing has
 * to tell it that the mission has become playable.
 */
#include "game/liveops/daily/daily_mission_widgets.h"

#include <cmath>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/services/time/trusted_clock.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<DailyMissionPopupTimeLayout> registeredLayout;
const engine::Registered<Menu::DailyTimeGateDisplay> registeredGate;

constexpr size_t Thresholds = 3;

}  // namespace

void DailyMissionPopupTimeLayout::Describe(engine::Type<DailyMissionPopupTimeLayout>& type) {
    type.Field("playerTime", &DailyMissionPopupTimeLayout::_playerTime).Required();
    type.Field("discounts", &DailyMissionPopupTimeLayout::_discounts);
    type.Field("times", &DailyMissionPopupTimeLayout::_times);
}

void DailyMissionPopupTimeLayout::SetInfo(float playerTime, const std::vector<int>& discounts, int lowerThreshold,
                                          int upperThreshold) {
    _playerTime->SetText(Localization::Format("DailyMissionPopUpPlayerTimeFormat", std::floor(playerTime)));
    // Stops at the shorter of the two lists: four discounts on three labels set the first three.
    for (size_t i = 0; i < discounts.size() && i < _discounts.size(); ++i) {
        _discounts[i]->SetText(Localization::Format("DailyMissionPopUpDiscountFormat", discounts[i]));
    }
    // The labels are taken by position, from the highest tier down, and with fewer than three none
    // is touched. Thresholds of 30 and 60 put 60 in the first, 30 and 60 in the second and 30 in
    // the third.
    if (_times.size() >= Thresholds) {
        _times[0]->SetText(Localization::Format("DailyMissionPopUpMaxTierFormat", upperThreshold));
        _times[1]->SetText(Localization::Format("DailyMissionPopUpMidTierFormat", lowerThreshold, upperThreshold));
        _times[2]->SetText(Localization::Format("DailyMissionPopUpMinTierFormat", lowerThreshold));
    }
}

namespace Menu {

void DailyTimeGateDisplay::Describe(engine::Type<DailyTimeGateDisplay>& type) {
    type.Field("remainingTimeObject", &DailyTimeGateDisplay::_remainingTimeObject);
    type.Field("remainingTimeLabel", &DailyTimeGateDisplay::_remainingTimeLabel);
}

void DailyTimeGateDisplay::OnUpdate() {
    const engine::Ref<DailyMission> daily = App::DailyMission();
    if (!daily) {
        return;
    }
    // Describe does not require either reference, so each is tested before use.
    if (_remainingTimeObject) {
        _remainingTimeObject->SetActive(!daily->CanPlayDailyMission());
    }
    if (_remainingTimeLabel) {
        // A countdown needs a validated clock; until then the label shows the offline text.
        _remainingTimeLabel->SetText(App::DateTime().Validated() ? daily->FormatedTimeLeft()
                                                                 : Localization::Get("OfflineTopBar"));
    }
}

}  // namespace Menu
}  // namespace quorrel
