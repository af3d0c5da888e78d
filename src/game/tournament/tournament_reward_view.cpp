#include "game/tournament/tournament_reward_view.h"

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/widget.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<TournamentRewardView> registered;
/// How far the coins' tile stands left of the middle beside the diamonds' tile.
constexpr float PairedTileOffset = 120.0f;  // pixels

}  // namespace

bool ShowRewardLine(engine::SceneObject& line, int64_t amount) {
    const bool given = amount > 0;
    line.SetActive(given);
    return given;
}

void TournamentRewardView::Describe(engine::Type<TournamentRewardView>& type) {
    type.Base<RankRewardsPopup>();
    type.Field("labelWeapon", &TournamentRewardView::_labelWeapon);
    type.Field("energyLabel", &TournamentRewardView::_energyLabel);
    type.Field("energyIcon", &TournamentRewardView::_energyIcon);
}

void TournamentRewardView::ShowOnlyWhatIsGiven(int diamonds) {
    const engine::Ref<engine::SceneObject> gems = Owner().FindDescendant("Diamonds");
    const engine::Ref<engine::SceneObject> coins = Owner().FindDescendant("Coins");
    if (!gems || !coins) {
        return;
    }
    const bool paired = ShowRewardLine(*gems, diamonds);
    // Alone, the coins' tile takes the middle.
    if (const engine::Ref<widgets::Widget> tile = coins->Get<widgets::Widget>()) {
        widgets::Anchor middle = tile->GetAnchor(widgets::Edge::CenterX).value_or(widgets::Anchor{.relative = 0.5f});
        middle.pixels = paired ? -PairedTileOffset : 0.0f;
        tile->SetAnchor(widgets::Edge::CenterX, middle);
    }
}

void TournamentRewardView::Show(int diamonds, int64_t coins, int position, int energy, WeaponData* weapon,
                                std::function<void()> onCollect, bool /*useThumbAsView*/, Placed placed) {
    RankRewardsPopup::Show(diamonds, coins, position, std::move(onCollect), placed);
    // Score rewards are won by no rank: their energy takes the rank's line.
    if (const engine::Ref<engine::SceneObject> info = Owner().FindDescendant("Info")) {
        info->SetActive(position >= 1);
    }
    ShowOnlyWhatIsGiven(diamonds);
    if (_labelWeapon) {
        _labelWeapon->Owner().SetActive(weapon != nullptr);
        if (weapon) {
            _labelWeapon->SetText(weapon->Title());
        }
    }
    if (_energyLabel && _energyIcon) {
        const bool shown = energy > 0;
        _energyLabel->Owner().SetActive(shown);
        _energyIcon->SetActive(shown);
        if (shown) {
            _energyLabel->SetText(widgets::Localization::Format("EnergyFormat", energy));
        }
    }
}

}  // namespace quorrel::Menu
