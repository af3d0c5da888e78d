#pragma once

#include <array>

#include "game/ui/windows/window.h"
#include "game/weapons/weapon_params.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

class Arsenal;
class Control;
class Screen;

/// One choice of the categories screen. Its object has the button.
class ArsenalCategoryButton : public engine::Component {
public:
    static void Describe(engine::Type<ArsenalCategoryButton>& type);

    engine::Event<ArsenalCategoryButton&> Clicked;

    quorrel::WeaponCategory WeaponCategory() const { return _category; }
    bool IsSpecial() const { return _isSpecial; }

private:
    void OnCreate() override;

    quorrel::WeaponCategory _category = quorrel::WeaponCategory::None;
    bool _isSpecial = false;
};

/// The window before the arsenal, in which its category is chosen. It marks where upgrades have arrived.
class ArsenalCategories : public Window {
public:
    static void Describe(engine::Type<ArsenalCategories>& type);

    void UpdateUI();
    void UpdateUpgradesArrived();
    /// Puts a badge with the discount, 0 to 1, on that category alone. `None` means that there is no sale.
    void ShowSale(WeaponCategory category, float discount) const;

private:
    static constexpr size_t CategoryCount = 4;

    void OnCreate() override;
    void OnEnable() override;
    void OnPause(bool paused) override;
    void OnWillDismiss() override;

    void OnCategoryClicked(ArsenalCategoryButton& button);

    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _arsenalScreen;
    // These three are in the order of the categories.
    std::array<engine::Ref<engine::SceneObject>, CategoryCount> _categoryDiscounts;
    std::array<engine::Ref<widgets::Label>, CategoryCount> _categoryDiscountLabels;
    std::array<engine::Ref<engine::SceneObject>, CategoryCount> _upgradesArrived;
    widgets::TextKey _discountText;
    engine::Ref<engine::SceneObject> _specialCategory;
    engine::Ref<engine::SceneObject> _upgradesArrivedSpecial;
};

}  // namespace quorrel::Menu
