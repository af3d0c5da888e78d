/*
 * Adds a weapon to the base class's reward popup and moves the currency groups by an offset when
 * there is none. The flag _offsetApplied records whether the move is in force, so repeated calls
 * to Show with the same kind of prize don't shift the groups further.
 */
#include "game/pvp/meta/ui/pvp_reward_popup.h"

#include "engine/scene/type.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<PvpRewardPopup> registered;

}  // namespace

void PvpRewardPopup::Describe(engine::Type<PvpRewardPopup>& type) {
    type.Base<RankRewardsPopup>();
    type.Field("weaponName", &PvpRewardPopup::_weaponName);
    type.Field("weaponGroup", &PvpRewardPopup::_weaponGroup);
    type.Field("diamondGroup", &PvpRewardPopup::_diamondGroup);
    type.Field("coinGroup", &PvpRewardPopup::_coinGroup);
    type.Field("textureSetter", &PvpRewardPopup::_textureSetter);
    type.Field("smallViewOffSet", &PvpRewardPopup::_smallViewOffSet);
}

void PvpRewardPopup::MoveGroups(float direction) {
    for (const engine::Ref<engine::SceneObject>& group : {_diamondGroup, _coinGroup}) {
        if (group) {
            // The move is relative: with the default offset, a group at y 10 goes to 60 for
            // direction 1 and returns to 10 for -1. Calls therefore have to alternate, which Show
            // ensures.
            group->SetLocalPosition(group->LocalPosition() + _smallViewOffSet * direction);
        }
    }
}

void PvpRewardPopup::Show(int diamonds, int64_t coins, int position, engine::Ref<WeaponData> weapon,
                          std::function<void()> onCollect, bool showThumbnail, Placed placed) {
    RankRewardsPopup::Show(diamonds, coins, position, std::move(onCollect), placed);
    if (weapon) {
        if (_weaponName) {
            _weaponName->SetText(weapon->Title());
        }
        if (_offsetApplied) {
            MoveGroups(-1);
            _offsetApplied = false;
        }
    } else if (!_offsetApplied) {
        MoveGroups(1);
        _offsetApplied = true;
    }
    // The weapon is moved away last, because the branches above still read it.
    SetWeapon(std::move(weapon), showThumbnail);
}

void PvpRewardPopup::SetWeapon(engine::Ref<WeaponData> weapon, bool showThumbnail) {
    if (!_weaponGroup) {
        return;
    }
    // Only the thumbnail is drawn: a rifle without one shows its name alone.
    _weaponGroup->SetActive(static_cast<bool>(weapon));
    if (_textureSetter) {
        _textureSetter->Owner().SetActive(weapon && showThumbnail);
        if (weapon && showThumbnail) {
            _textureSetter->Setup(weapon);
        }
    }
}

}  // namespace quorrel::Menu
