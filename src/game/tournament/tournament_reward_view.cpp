/*
 * Fills the reward popup and hides the parts for which there is no prize. Show passes the common
 * values to the base popup, then adjusts the tiles, the weapon and the energy line. ShowWeapon
 * chooses between the 3D view and a thumbnail, and for a thumbnail the effects wait until the
 * texture setter reports back through OnThumbnailSet. The view can be shown repeatedly, so each
 * step also undoes what an earlier call left.
 */
#include "game/tournament/tournament_reward_view.h"

#include "engine/scene/type.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/weapons/view/weapon_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/widget.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<TournamentRewardView> registered;
/// How far the coins' tile stands left of the middle beside the diamonds' tile.
constexpr float PairedTileOffset = 120.0f;  // pixels
/// What a prize rifle adds to the frame's height, for its band between the heading and the tiles.
constexpr int PrizeBandHeight = 160;  // pixels

}  // namespace

bool ShowRewardLine(engine::SceneObject& line, int64_t amount) {
    // A negative amount hides the line just as 0 does.
    const bool given = amount > 0;
    line.SetActive(given);
    return given;
}

void TournamentRewardView::Describe(engine::Type<TournamentRewardView>& type) {
    type.Base<RankRewardsPopup>();
    type.Field("labelWeapon", &TournamentRewardView::_labelWeapon);
    type.Field("energyLabel", &TournamentRewardView::_energyLabel);
    type.Field("energyIcon", &TournamentRewardView::_energyIcon);
    type.Field("weaponView", &TournamentRewardView::_weaponView);
    type.Field("bundleTextureSetter", &TournamentRewardView::_bundleTextureSetter);
    type.Field("weaponEffects", &TournamentRewardView::_weaponEffects);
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
        // An existing anchor keeps its relative part and only its pixels change; a tile without
        // one is anchored to the middle.
        widgets::Anchor middle = tile->GetAnchor(widgets::Edge::CenterX).value_or(widgets::Anchor{.relative = 0.5f});
        // Written in both cases, so a view shown first with diamonds and then without them moves
        // the coins back from -120 to 0.
        middle.pixels = paired ? -PairedTileOffset : 0.0f;
        tile->SetAnchor(widgets::Edge::CenterX, middle);
    }
}

void TournamentRewardView::Show(int diamonds, int64_t coins, int position, int energy, WeaponData* weapon,
                                std::function<void()> onCollect, bool useThumbAsView, Placed placed) {
    // onCollect is moved into the base call and must not be used after it.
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
    ShowWeapon(weapon, useThumbAsView);
    // The label and the icon are switched as a pair, and only when both are there.
    if (_energyLabel && _energyIcon) {
        const bool shown = energy > 0;
        _energyLabel->Owner().SetActive(shown);
        _energyIcon->SetActive(shown);
        if (shown) {
            _energyLabel->SetText(widgets::Localization::Format("EnergyFormat", energy));
        }
    }
}

void TournamentRewardView::ShowWeapon(WeaponData* weapon, bool useThumbAsView) {
    if (const engine::Ref<engine::SceneObject> frame = Owner().FindDescendant("Frame")) {
        if (const engine::Ref<widgets::Widget> widget = frame->Get<widgets::Widget>()) {
            // The height is read once, before the band is first added. Read on each call, a frame
            // of 500 would grow to 660 and then 820; with the stored 500 it is 660 every time a
            // weapon is shown.
            if (!_frameHeight) {
                _frameHeight = static_cast<int>(widget->Size().y);
            }
            widget->SetHeight(*_frameHeight + (weapon ? PrizeBandHeight : 0));
        }
    }
    if (_weaponView) {
        // A weapon appears either here or as the thumbnail below; without a weapon both are
        // switched off.
        const bool inThreeD = weapon && !useThumbAsView;
        _weaponView->Owner().SetActive(inThreeD);
        if (inThreeD) {
            _weaponView->SetWeapon(weapon);
        }
    }
    if (_weaponEffects) {
        // Effects left on by an earlier prize go off first. They come back only with a thumbnail,
        // so a rifle in the 3D view has none.
        _weaponEffects->SetActive(false);
    }
    if (!_bundleTextureSetter) {
        return;
    }
    // An earlier thumbnail may still be awaited. Without this removal its arrival could switch the
    // effects on for a prize shown in 3D.
    _bundleTextureSetter->TextureSet.Remove(this, &TournamentRewardView::OnThumbnailSet);
    const bool thumbnail = weapon && useThumbAsView;
    _bundleTextureSetter->Owner().SetActive(thumbnail);
    if (thumbnail) {
        // The handler is added before Setup, so it is not missed if the texture is reported during
        // that call.
        _bundleTextureSetter->TextureSet.Add(this, &TournamentRewardView::OnThumbnailSet);
        _bundleTextureSetter->Setup(engine::Ref<WeaponData>(weapon));
    }
}

void TournamentRewardView::OnThumbnailSet() {
    if (_weaponEffects) {
        _weaponEffects->SetActive(true);
    }
    // The handler serves one thumbnail; the next call of ShowWeapon adds it again if needed.
    _bundleTextureSetter->TextureSet.Remove(this, &TournamentRewardView::OnThumbnailSet);
}

}  // namespace quorrel::Menu
