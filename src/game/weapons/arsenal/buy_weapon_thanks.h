#pragma once

#include "game/core/audio/audio_clip_info.h"
#include "game/store/ui/buy_popups.h"

namespace quorrel {
class RifleView;
class WeaponData;
class WeaponPresenter;
}  // namespace quorrel

namespace quorrel::Menu {

class Control;
class Screen;

/// Presents a weapon that the player has gained. Its entrance plays on real time, so it also works in a paused level.
class BuyWeaponThanks : public BuyThanks {
public:
    static void Describe(engine::Type<BuyWeaponThanks>& type);

    /// `dismissed` runs once, when the popup closes; with `goToHub` the menus then show the hub.
    void Show(WeaponData& weapon, const std::string& title, const std::string& note, bool goToHub,
              std::function<void()> dismissed = {}, const std::optional<std::string>& titleKey = {});
    /// Plays the entrance again.
    void ShowWeapon();
    /// Equips the weapon if the player may, and closes.
    void Equip();

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine ShowEquipButton();

    engine::Ref<engine::SceneObject> _equipButton;
    float _equipButtonDelay = 0;  // real seconds
    engine::Ref<Control> _control;
    engine::Ref<Screen> _hub;
    engine::Ref<RifleView> _rifleView;
    Framework::AudioClipInfo _openSound;
    engine::Ref<WeaponPresenter> _weaponView;

    engine::Ref<WeaponData> _weapon;
    bool _goToHub = false;
};

}  // namespace quorrel::Menu
