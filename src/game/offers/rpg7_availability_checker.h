#pragma once

#include "engine/scene/component.h"

namespace quorrel {

class LevelData;
class WeaponData;

/// Ties the rocket launcher to one campaign level: it is available once the level is completed, and the first win of
/// that level gives it a discount and makes its offer due among the popups after the win. It sits on the application
/// root (`App::RPG7AvailabilityChecker()`). The flag lives in memory: a game that ends before the popup loses it, and
/// the discount with it.
class RPG7AvailabilityChecker : public engine::Component {
public:
    static void Describe(engine::Type<RPG7AvailabilityChecker>& type);

    bool ShouldShowOffer() const { return _shouldShowOffer; }
    const engine::Ref<WeaponData>& Weapon() const { return _rpg7Weapon; }
    /// The offer popup has just shown.
    void OnPopupShow();

private:
    void OnStart() override;
    void OnDestroy() override;

    void UpdateAvailability() const;
    void OnWillWin();

    engine::Ref<LevelData> _the500Level;
    engine::Ref<WeaponData> _rpg7Weapon;
    float _levelWonDiscount = 0;  // a fraction
    bool _shouldShowOffer = false;
};

}  // namespace quorrel
