#pragma once

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Tweener;
}  // namespace widgets

namespace quorrel {

class BundleTextureSetter;
class WeaponData;

namespace Menu {

/// One weapon in the arsenal's list. Its object has the toggle.
class ArsenalWeaponToggle : public engine::Component {
public:
    static void Describe(engine::Type<ArsenalWeaponToggle>& type);

    engine::Event<ArsenalWeaponToggle&> ToggleChanged;

    const engine::Ref<WeaponData>& Data() const { return _data; }
    void SetData(WeaponData* weapon);
    bool Value() const;
    /// Also refreshes the entry.
    void SetValue(bool value);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void UpdateUI();
    void UpdateUpgradesArrived() const;
    bool IsDiscountTimed() const;

    engine::Ref<widgets::Label> _titleLabel;
    engine::Ref<widgets::Label> _tierLabel;
    widgets::TextKey _tierText;
    engine::Ref<BundleTextureSetter> _thumbnail;
    engine::Ref<engine::SceneObject> _ownedObject;
    engine::Ref<widgets::Label> _discountLabel;
    engine::Ref<widgets::Label> _discountTimeLabel;
    engine::Ref<engine::SceneObject> _discountGroup;
    widgets::TextKey _discountText;
    engine::Ref<engine::SceneObject> _limitedAvailabilityGroup;
    engine::Ref<engine::SceneObject> _discountBG;
    engine::Ref<engine::SceneObject> _upgradesArrived;

    engine::Ref<WeaponData> _data;
};

}  // namespace Menu

/// A card that slides in with one special attribute of a weapon, for players in the test of overpowered weapons.
class HCWeaponAttributeDisplay : public engine::Component {
public:
    static void Describe(engine::Type<HCWeaponAttributeDisplay>& type);

    /// The keys of its texts are the attribute followed by "Title" and by "Desc".
    void Show(const std::string& attribute);
    void Hide() { _shouldShow = false; }

private:
    void OnUpdate() override;

    engine::Ref<widgets::Tweener> _tweener;
    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<widgets::Label> _labelDesc;
    bool _shouldShow = false;
    bool _isShown = false;
};

}  // namespace quorrel
