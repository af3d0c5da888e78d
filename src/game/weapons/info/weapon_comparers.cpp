/*
 * Sets the state of the single rows that hold a weapon against a mission's demands. Each kind of
 * row works out whether its demand is met and passes that to the shared SetStatus, which picks the
 * one icon to show. The stored status and the row's rank then serve whoever sorts the rows.
 */
#include "game/weapons/info/weapon_comparers.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {

const engine::Registered<AbstractWeaponComparer, WeaponInfoParamComparer, WeaponInfoComparer, WeaponTierComparer>
    registered;

void AbstractWeaponComparer::Describe(engine::Type<AbstractWeaponComparer>& type) {
    type.Field("okIcon", &AbstractWeaponComparer::_okIcon).Required();
    type.Field("recommendedIcon", &AbstractWeaponComparer::_recommendedIcon).Required();
    type.Field("requiredIcon", &AbstractWeaponComparer::_requiredIcon).Required();
}

// A demand that is met is Ok whether or not it was required; required only decides how an unmet
// one is shown. Exactly one of the three icons is on afterwards.
void AbstractWeaponComparer::SetStatus(bool met, bool required) {
    using enum WeaponParamStatus;
    const WeaponParamStatus unmet = required ? Required : Recommended;
    _status = met ? Ok : unmet;
    _okIcon->SetActive(_status == Ok);
    _recommendedIcon->SetActive(_status == Recommended);
    _requiredIcon->SetActive(_status == Required);
}

void WeaponInfoParamComparer::Describe(engine::Type<WeaponInfoParamComparer>& type) {
    type.Base<AbstractWeaponComparer>();
    type.Field("paramType", &WeaponInfoParamComparer::_paramType);
    type.Field("parameterLabel", &WeaponInfoParamComparer::_parameterLabel).Required();
    type.Field("parameterText", &WeaponInfoParamComparer::_parameterText).Required();
    type.Field("okColor", &WeaponInfoParamComparer::_okColor);
    type.Field("okUpgradeColor", &WeaponInfoParamComparer::_okUpgradeColor);
    type.Field("recommendedColor", &WeaponInfoParamComparer::_recommendedColor);
    type.Field("requiredColor", &WeaponInfoParamComparer::_requiredColor);
}

void WeaponInfoParamComparer::SetParams(const WeaponParams& current, const WeaponParams& recommended, bool required,
                                        const WeaponParams* upgraded) {
    const float wanted = recommended.GetParamValue(_paramType).value_or(0);
    // A parameter that the mission does not list counts as 0, and the row hides if that is the
    // parameter's default.
    Owner().SetActive(!WeaponData::ParamIsDefault(_paramType, wanted));

    const auto meets = [&](const WeaponParams& params) {
        return WeaponData::ParamIsEnough(_paramType, params.GetParamValue(_paramType).value_or(0), wanted);
    };
    // The current weapon is tried first, and a missing upgraded set is never read.
    SetStatus(meets(current) || (upgraded && meets(*upgraded)), required);
    if (Status() == WeaponParamStatus::Ok) {
        // The colour tells the two ways of being met apart: if 50 is wanted of a parameter where
        // more is better, a weapon at 55 gets _okColor, while one at 45 that the upgrade takes to
        // 50 gets _okUpgradeColor.
        _parameterLabel->SetColor(meets(current) ? _okColor : _okUpgradeColor);
    } else {
        _parameterLabel->SetColor(required ? _requiredColor : _recommendedColor);
    }
    _parameterLabel->SetText(widgets::Localization::Format(_parameterText, wanted));
}

void WeaponInfoComparer::Describe(engine::Type<WeaponInfoComparer>& type) {
    type.Base<AbstractWeaponComparer>();
    type.Field("category", &WeaponInfoComparer::_category);
    type.Field("orObject", &WeaponInfoComparer::_orObject).Required();
}

void WeaponInfoComparer::SetParams(WeaponCategory selected, const std::vector<WeaponCategory>& allowed, bool required) {
    // Visibility depends on the row's own category, but status on the weapon's. The visible
    // category rows therefore share one status: a weapon of any allowed category meets them all.
    Owner().SetActive(std::ranges::find(allowed, _category) != allowed.end());
    SetStatus(std::ranges::find(allowed, selected) != allowed.end(), required);
    // Clears the mark from an earlier layout. Whoever arranges the rows must mark the last one
    // after this call.
    SetIsLast(false);
}

void WeaponTierComparer::Describe(engine::Type<WeaponTierComparer>& type) {
    type.Base<AbstractWeaponComparer>();
    type.Field("labelMaxTier", &WeaponTierComparer::_labelMaxTier).Required();
}

void WeaponTierComparer::Setup(bool isRequirementMet, int regionMaxTier) {
    // The tier is passed as required, so this row is either Ok or Required and never Recommended.
    SetStatus(isRequirementMet, true);
    _labelMaxTier->SetText(std::to_string(regionMaxTier));
}

}  // namespace quorrel::Menu
