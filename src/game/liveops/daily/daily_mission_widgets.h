#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// One tier's line of the daily mission's result: the player's time, the discount of each tier and their thresholds.
class DailyMissionPopupTimeLayout final : public engine::Component {
public:
    static void Describe(engine::Type<DailyMissionPopupTimeLayout>& type);

    /// Labels beyond the discounts given are left as they are; discounts beyond the labels are not shown.
    void SetInfo(float playerTime, const std::vector<int>& discounts, int lowerThreshold, int upperThreshold);

private:
    engine::Ref<widgets::Label> _playerTime;
    std::vector<engine::Ref<widgets::Label>> _discounts;
    std::vector<engine::Ref<widgets::Label>> _times;
};

namespace Menu {

/// Shows how long until the next daily mission, while the present one cannot be played.
class DailyTimeGateDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<DailyTimeGateDisplay>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _remainingTimeObject;
    engine::Ref<widgets::Label> _remainingTimeLabel;
};

}  // namespace Menu
}  // namespace quorrel
