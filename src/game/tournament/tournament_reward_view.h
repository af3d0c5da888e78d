#pragma once

#include <cstdint>
#include <functional>

#include "game/ui/dialogs/rewards_popup.h"

namespace quorrel {
class WeaponData;
}

namespace quorrel::Menu {

/// Shows the line of one currency of a reward, its icon beside its amount, only when the reward gives some of it: each
/// view of a reward that gives no diamonds shows its other gains alone rather than "0 gems". Returns whether it shows.
bool ShowRewardLine(engine::SceneObject& line, int64_t amount);

/// The popup of a tournament prize: a rank, clan or score reward with its coins, gems, energy and perhaps a weapon,
/// shown by its title. It closes itself on collect, then runs the collect action; the back key closes it unpaid.
class TournamentRewardView : public RankRewardsPopup {
public:
    static void Describe(engine::Type<TournamentRewardView>& type);

    void Show(int diamonds, int64_t coins, int position, int energy, WeaponData* weapon,
              std::function<void()> onCollect, bool useThumbAsView, Placed placed = Placed::Player);

private:
    /// A reward without diamonds shows its coins' tile alone, in the middle.
    void ShowOnlyWhatIsGiven(int diamonds);

    engine::Ref<widgets::Label> _labelWeapon;
    engine::Ref<widgets::Label> _energyLabel;
    engine::Ref<engine::SceneObject> _energyIcon;
};

}  // namespace quorrel::Menu
