#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace engine {
class Texture;
}

namespace widgets {
class Label;
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel::Player::Gear {
enum class GearSlot;
}

namespace quorrel::Game::Multiplayer {

/// A notice, for a second and a half, that a piece of gear took a hit or broke: the player's own or an enemy's, in a
/// colour between that of a dent and that of a break by how much of the piece is gone. A helmet and body armour show
/// their picture. The widget on its object, and the tweeners below `tweenerParent`, carry it in and out.
class GearHitIndicator : public engine::Component {
public:
    static constexpr float ShowSeconds = 1.5f;

    static void Describe(engine::Type<GearHitIndicator>& type);

    /// `damage` of the piece's `layers` are gone; at all of them it is broken. No layers at all counts as broken.
    void ShowHit(Player::Gear::GearSlot slot, int layers, int damage, bool enemy);
    void Dismiss();
    const engine::Color& CurrentColor() const { return _currentColor; }

private:
    void OnCreate() override;
    engine::Routine Notice(Player::Gear::GearSlot slot, int layers, int damage, bool enemy);
    void PlayTweeners(bool forward);

    engine::Ref<widgets::Widget> _tweenerParent;
    engine::Color _damagedColor = engine::Colors::White;
    engine::Color _brokenColor = engine::Colors::White;
    engine::Ref<widgets::Picture> _hitIndicatorIcon;
    engine::Ref<widgets::Label> _labelHitIndicator;
    engine::Ref<engine::Texture> _helmTexture;
    engine::Ref<engine::Texture> _bodyArmorTexture;
    widgets::TextKey _enemyHitKey;
    widgets::TextKey _playerHitKey;
    widgets::TextKey _enemyGearDestroyedKey;
    widgets::TextKey _playerGearDestroyedKey;
    widgets::TextKey _gearKey;

    engine::Color _currentColor = engine::Colors::White;
    engine::RoutineHandle _notice;
};

}  // namespace quorrel::Game::Multiplayer
