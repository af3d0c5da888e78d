/*
 * Shows a short notice about a gear hit by tinting a label and an icon and playing tweeners in,
 * then out. ShowHit fixes the colour from the share of layers gone and starts the Notice routine,
 * whose handle is kept so that a newer hit or Dismiss can stop it. The routine reads that colour
 * from a member, so the colour has to be set before it starts.
 */
#include "game/pvp/match/hud/gear_hit_indicator.h"

#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/gear/gear/gear_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<GearHitIndicator> registered;

}  // namespace

void GearHitIndicator::Describe(engine::Type<GearHitIndicator>& type) {
    // The code uses this field, the icon and the label without a null check, so the scene has to
    // fill them in.
    type.Field("tweenerParent", &GearHitIndicator::_tweenerParent).Required();
    type.Field("damagedColor", &GearHitIndicator::_damagedColor);
    type.Field("brokenColor", &GearHitIndicator::_brokenColor);
    type.Field("hitIndicatorIcon", &GearHitIndicator::_hitIndicatorIcon).Required();
    type.Field("labelHitIndicator", &GearHitIndicator::_labelHitIndicator).Required();
    type.Field("helmTexture", &GearHitIndicator::_helmTexture);
    type.Field("bodyArmorTexture", &GearHitIndicator::_bodyArmorTexture);
    type.Field("enemyHitKey", &GearHitIndicator::_enemyHitKey);
    type.Field("playerHitKey", &GearHitIndicator::_playerHitKey);
    type.Field("enemyGearDestroyedKey", &GearHitIndicator::_enemyGearDestroyedKey);
    type.Field("playerGearDestroyedKey", &GearHitIndicator::_playerGearDestroyedKey);
    type.Field("gearKey", &GearHitIndicator::_gearKey);
    type.Method("Dismiss", &GearHitIndicator::Dismiss);
}

// Keeps the notice invisible until the first hit.
void GearHitIndicator::OnCreate() {
    if (const engine::Ref<widgets::Widget> widget = Owner().Get<widgets::Widget>()) {
        widget->SetAlpha(0);
    }
}

void GearHitIndicator::ShowHit(Player::Gear::GearSlot slot, int layers, int damage, bool enemy) {
    if (const engine::Ref<widgets::Widget> widget = Owner().Get<widgets::Widget>()) {
        widget->SetAlpha(0);
    }
    // A hit during an earlier notice replaces it. Left running, the old routine would play the
    // tweeners out in the middle of the new notice.
    _notice.Stop();
    // A piece with no layers left to count is as good as broken, rather than a division by nothing.
    const float gone = layers > 0 ? engine::Clamp01(static_cast<float>(damage) / static_cast<float>(layers)) : 1.0f;
    // With 1 of 4 layers gone the share is 0.25, a quarter of the way from the damaged colour to
    // the broken one. Damage above the layer count is clamped to 1.
    _currentColor = engine::Lerp(_damagedColor, _brokenColor, gone);
    // The notice runs on this object, so it must be out before it can start.
    Owner().SetActive(true);
    _notice = Start(Notice(slot, layers, damage, enemy));
}

engine::Routine GearHitIndicator::Notice(Player::Gear::GearSlot slot, int layers, int damage, bool enemy) {
    // With 0 layers and 0 damage this holds too, in step with the full share ShowHit gives such a
    // piece.
    const bool broken = damage >= layers;
    const widgets::TextKey& key =
        broken ? (enemy ? _enemyGearDestroyedKey : _playerGearDestroyedKey) : (enemy ? _enemyHitKey : _playerHitKey);
    _labelHitIndicator->SetText(
        widgets::Localization::Format(key, engine::ToLower(widgets::Localization::Get(_gearKey))));
    _labelHitIndicator->SetColor(_currentColor);
    _hitIndicatorIcon->SetColor(_currentColor);
    Owner().SetActive(true);
    // Slots other than these two clear the texture, so no picture from an earlier notice stays on
    // the icon.
    _hitIndicatorIcon->SetTexture(slot == Player::Gear::GearSlot::BodyArmor ? _bodyArmorTexture
                                  : slot == Player::Gear::GearSlot::HeadTop ? _helmTexture
                                                                            : nullptr);
    PlayTweeners(true);
    co_await engine::Seconds(ShowSeconds);
    PlayTweeners(false);
}

void GearHitIndicator::PlayTweeners(bool forward) {
    for (const engine::Ref<widgets::Tweener>& tweener :
         _tweenerParent->Owner().GetAllInChildren<widgets::Tweener>(engine::Inactive::Include)) {
        // Only the way in starts from the beginning. The way out runs back from wherever the
        // tweeners stand.
        if (forward) {
            tweener->ResetToBeginning();
        }
        tweener->Play(forward);
    }
}

// Cuts the notice off at once, without playing it out. The routine is stopped first so that it
// cannot start the tweeners again after they are reset.
void GearHitIndicator::Dismiss() {
    _notice.Stop();
    for (const engine::Ref<widgets::Tweener>& tweener :
         _tweenerParent->Owner().GetAllInChildren<widgets::Tweener>(engine::Inactive::Include)) {
        tweener->ResetToBeginning();
    }
    if (const engine::Ref<widgets::Widget> widget = Owner().Get<widgets::Widget>()) {
        widget->SetAlpha(0);
    }
}

}  // namespace quorrel::Game::Multiplayer
