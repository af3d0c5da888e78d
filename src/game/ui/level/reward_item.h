/*
 * Declares a row component whose caller passes a title and a number together; the row keeps only
 * references to its two labels, not the item.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel::GameScreen {

/// A row of a list of rewards.
class RewardItem : public engine::Component {
public:
    struct Item {
        std::string title;
        int value = 0;
    };

    static void Describe(engine::Type<RewardItem>& type);

    void SetInfo(const Item& item);

private:
    engine::Ref<widgets::Label> _rewardTitle;
    engine::Ref<widgets::Label> _rewardValue;
};

}  // namespace quorrel::GameScreen
