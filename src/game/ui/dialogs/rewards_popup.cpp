/*
 * Keeps a callback from `Show` until the player collects, then dismisses the popup and runs it.
 * The rank variant hands the callback to the base `Show` and then fills its labels with the coins,
 * the diamonds and the place.
 */
#include "game/ui/dialogs/rewards_popup.h"

#include "engine/scene/type.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {

const engine::Registered<RewardsPopup, RankRewardsPopup> registered;

void RewardsPopup::Describe(engine::Type<RewardsPopup>& type) {
    type.Base<PopupWindow>();
    type.Method("OnCollect", &RewardsPopup::OnCollect);
}

void RewardsPopup::Show(std::function<void()> onCollect) {
    Window::Show();
    _onCollectAction = std::move(onCollect);
}

void RewardsPopup::OnCollect() {
    Dismiss(false);
    // The member is emptied before the call. A second click finds nothing to run, and an action
    // that calls `Show` again does not lose its new callback.
    if (const auto action = std::exchange(_onCollectAction, nullptr)) {
        action();
    }
}

void RankRewardsPopup::Describe(engine::Type<RankRewardsPopup>& type) {
    type.Base<RewardsPopup>();
    type.Field("labelInfo", &RankRewardsPopup::_labelInfo);
    type.Field("labelDiamonds", &RankRewardsPopup::_labelDiamonds).Required();
    type.Field("labelCoins", &RankRewardsPopup::_labelCoins).Required();
    type.Field("coinsFormat", &RankRewardsPopup::_coinsFormat);
}

void RankRewardsPopup::Show(int diamonds, int64_t coins, int position, std::function<void()> onCollect, Placed placed) {
    RewardsPopup::Show(std::move(onCollect));
    _labelCoins->SetText(widgets::Localization::Format(_coinsFormat, coins));
    _labelDiamonds->SetText(widgets::Localization::Format("HardCurrency", diamonds));
    // Position 3 with `Placed::Squad` is formatted by "SquadPosition"; otherwise by
    // "TournamentPosition".
    if (_labelInfo) {
        _labelInfo->SetText(
            widgets::Localization::Format(placed == Placed::Squad ? "SquadPosition" : "TournamentPosition", position));
    }
}

}  // namespace quorrel::Menu
