/*
 * Fills one reward row: SetInfo writes an item's title and its value, as a plain decimal number,
 * into two labels that the scene must supply.
 */
#include "game/ui/level/reward_item.h"

#include "engine/scene/type.h"
#include "widgets/label.h"

namespace quorrel::GameScreen {

const engine::Registered<RewardItem> registered;

void RewardItem::Describe(engine::Type<RewardItem>& type) {
    type.Field("rewardTitle", &RewardItem::_rewardTitle).Required();
    type.Field("rewardValue", &RewardItem::_rewardValue).Required();
}

void RewardItem::SetInfo(const Item& item) {
    _rewardTitle->SetText(item.title);
    _rewardValue->SetText(std::to_string(item.value));
}

}  // namespace quorrel::GameScreen
