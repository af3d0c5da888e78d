// The rows of the grid that compares a weapon with what a mission asks for.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/weapons/weapon_params.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

enum class WeaponParamStatus { Ok = -1, Recommended = 0, Required = 1 };

/// A row, with an icon for each status that it can have.
class AbstractWeaponComparer : public engine::Component {
public:
    static void Describe(engine::Type<AbstractWeaponComparer>& type);

    WeaponParamStatus Status() const { return _status; }
    /// Among rows of one status, the higher comes first.
    virtual int Rank() const { return 0; }

protected:
    void SetStatus(bool met, bool required);

private:
    engine::Ref<engine::SceneObject> _okIcon;
    engine::Ref<engine::SceneObject> _recommendedIcon;
    engine::Ref<engine::SceneObject> _requiredIcon;
    WeaponParamStatus _status = WeaponParamStatus::Ok;
};

/// One parameter. It hides if the mission asks nothing of it.
class WeaponInfoParamComparer : public AbstractWeaponComparer {
public:
    static void Describe(engine::Type<WeaponInfoParamComparer>& type);

    /// It also counts as met if `upgraded`, which may be none, meets it.
    void SetParams(const WeaponParams& current, const WeaponParams& recommended, bool required,
                   const WeaponParams* upgraded);

private:
    WeaponParam _paramType = WeaponParam::Level;
    engine::Ref<widgets::Label> _parameterLabel;
    widgets::TextKey _parameterText;
    engine::Color _okColor;
    engine::Color _okUpgradeColor;
    engine::Color _recommendedColor;
    engine::Color _requiredColor;
};

/// One category. It shows only if the mission names it.
class WeaponInfoComparer : public AbstractWeaponComparer {
public:
    static void Describe(engine::Type<WeaponInfoComparer>& type);

    void SetParams(WeaponCategory selected, const std::vector<WeaponCategory>& allowed, bool required);
    /// The last has no "or" after it.
    void SetIsLast(bool last) const { _orObject->SetActive(!last); }
    int Rank() const override { return 1; }

private:
    WeaponCategory _category = WeaponCategory::None;
    engine::Ref<engine::SceneObject> _orObject;
};

/// The highest tier that the player may use.
class WeaponTierComparer : public AbstractWeaponComparer {
public:
    static void Describe(engine::Type<WeaponTierComparer>& type);

    void Setup(bool isRequirementMet, int regionMaxTier);
    int Rank() const override { return 2; }

private:
    engine::Ref<widgets::Label> _labelMaxTier;
};

}  // namespace quorrel::Menu
