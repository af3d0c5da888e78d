#pragma once

#include "engine/base/vector.h"
#include "game/ui/dialogs/rewards_popup.h"

namespace widgets {
class Label;
}

namespace quorrel {
class BundleTextureSetter;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Menu {

/// The arena's weekly prize: its gems and tokens, and its rifle if it has one, shown as a thumbnail. Without a rifle
/// the currencies move into its place.
class PvpRewardPopup : public RankRewardsPopup {
public:
    static void Describe(engine::Type<PvpRewardPopup>& type);

    void Show(int diamonds, int64_t coins, int position, engine::Ref<WeaponData> weapon,
              std::function<void()> onCollect, bool showThumbnail, Placed placed = Placed::Player);
    void SetWeapon(engine::Ref<WeaponData> weapon, bool showThumbnail);

private:
    void MoveGroups(float direction);

    engine::Ref<widgets::Label> _weaponName;
    engine::Ref<engine::SceneObject> _weaponGroup;
    engine::Ref<engine::SceneObject> _diamondGroup;
    engine::Ref<engine::SceneObject> _coinGroup;
    engine::Ref<BundleTextureSetter> _textureSetter;
    engine::Vector3 _smallViewOffSet{0, 50, 0};
    bool _offsetApplied = false;
};

}  // namespace quorrel::Menu
