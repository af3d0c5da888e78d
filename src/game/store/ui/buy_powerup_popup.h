#pragma once

#include <functional>

#include "game/ui/windows/window.h"

namespace quorrel::Player::Powerup {
class PowerupData;
}

namespace quorrel::Menu {

class BuyThanks;
class StoreItemPack;

/// Sells, in a level, a power-up that the player has run out of: only the cards whose packs hold one show. The mission
/// stands still while it is open and goes back to sniping when it closes. A failed or cancelled purchase leaves it
/// open.
class BuyPowerupPopup : public PopupWindow {
public:
    static void Describe(engine::Type<BuyPowerupPopup>& type);

    /// `gotPowerup` runs once, when one of its packs is bought; it may be empty.
    void Show(Player::Powerup::PowerupData& powerup, std::function<void()> gotPowerup);
    void OnGotPowerup();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void FilterCards();
    std::vector<engine::Ref<StoreItemPack>> Cards() const;

    engine::Ref<BuyThanks> _buyThanks;

    std::function<void()> _gotPowerup;
    bool _needsUpdate = false;
    engine::Ref<Player::Powerup::PowerupData> _powerup;
    float _originalTimeScale = 0;
};

}  // namespace quorrel::Menu
