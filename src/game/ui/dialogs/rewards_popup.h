#pragma once

#include <cstdint>
#include <functional>

#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

/// Offers a reward to collect. The action runs at most once for each `Show`, and not at all if the back key closes it.
class RewardsPopup : public PopupWindow {
public:
    static void Describe(engine::Type<RewardsPopup>& type);

    void Show(std::function<void()> onCollect);
    void OnCollect();

private:
    std::function<void()> _onCollectAction;
};

/// The reward for a place in a ranking, the player's own or the squad's.
class RankRewardsPopup : public RewardsPopup {
public:
    enum class Placed { Player, Squad };

    static void Describe(engine::Type<RankRewardsPopup>& type);

    void Show(int diamonds, int64_t coins, int position, std::function<void()> onCollect,
              Placed placed = Placed::Player);

private:
    /// May be none.
    engine::Ref<widgets::Label> _labelInfo;
    engine::Ref<widgets::Label> _labelDiamonds;
    engine::Ref<widgets::Label> _labelCoins;
    /// What the coins are: the arena pays its tokens there.
    widgets::TextKey _coinsFormat{"SoftCurrency"};
};

}  // namespace quorrel::Menu
