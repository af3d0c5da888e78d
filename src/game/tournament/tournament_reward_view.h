#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/ui/dialogs/rewards_popup.h"

namespace quorrel {
class BundleTextureSetter;
class WeaponData;
class WeaponView;
}  // namespace quorrel

namespace quorrel::Menu {

/// Shows the line of one currency of a reward, its icon beside its amount, only when the reward gives some of it: each
/// view of a reward that gives no diamonds shows its other gains alone rather than "0 gems". Returns whether it shows.
bool ShowRewardLine(engine::SceneObject& line, int64_t amount);

/// The popup of a tournament prize: a rank, clan or score reward with its coins, gems, energy and perhaps a weapon,
/// shown by its title and in 3D, or by its thumbnail where the prize asks for that, with its effects once the
/// thumbnail has come. It closes itself on collect, then runs the collect action; the back key closes it unpaid.
class TournamentRewardView : public RankRewardsPopup {
public:
    static void Describe(engine::Type<TournamentRewardView>& type);

    void Show(int diamonds, int64_t coins, int position, int energy, WeaponData* weapon,
              std::function<void()> onCollect, bool useThumbAsView, Placed placed = Placed::Player);

private:
    /// A reward without diamonds shows its coins' tile alone, in the middle.
    void ShowOnlyWhatIsGiven(int diamonds);
    void ShowWeapon(WeaponData* weapon, bool useThumbAsView);
    void OnThumbnailSet();

    engine::Ref<widgets::Label> _labelWeapon;
    engine::Ref<widgets::Label> _energyLabel;
    engine::Ref<engine::SceneObject> _energyIcon;
    engine::Ref<WeaponView> _weaponView;
    engine::Ref<BundleTextureSetter> _bundleTextureSetter;
    engine::Ref<engine::SceneObject> _weaponEffects;
    /// The frame's authored height, without a rifle.
    std::optional<int> _frameHeight;
};

}  // namespace quorrel::Menu
