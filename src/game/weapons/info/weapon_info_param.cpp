/*
 * Draws one attribute as a label and three bars: the present value, the value after an upgrade and
 * the maxed value. SetParams reads the same parameter from each set, and BarValue turns each value
 * into a length, so the bars share one scale.
 */
#include "game/weapons/info/weapon_info_param.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WeaponInfoParam> registered;

}  // namespace

void WeaponInfoParam::Describe(engine::Type<WeaponInfoParam>& type) {
    type.Field("parameterLabel", &WeaponInfoParam::_parameterLabel).Required();
    type.Field("upgradeParamLabel", &WeaponInfoParam::_upgradeParamLabel).Required();
    type.Field("parameterProgress", &WeaponInfoParam::_parameterProgress).Required();
    type.Field("upgradeParamProgress", &WeaponInfoParam::_upgradeParamProgress).Required();
    type.Field("maxedParamProgress", &WeaponInfoParam::_maxedParamProgress).Required();
    type.Field("paramType", &WeaponInfoParam::_paramType);
    type.Field("parameterText", &WeaponInfoParam::_parameterText).Required();
    type.Field("parameterMaxedText", &WeaponInfoParam::_parameterMaxedText).Required();
    type.Field("progressMinValue", &WeaponInfoParam::_progressMinValue);
    type.Field("progressMaxValue", &WeaponInfoParam::_progressMaxValue);
    type.Field("progressCurve", &WeaponInfoParam::_progressCurve);
}

void WeaponInfoParam::SetParams(const WeaponParams& current, const WeaponParams* upgraded, const WeaponParams* maxed) {
    const float value = ValueIn(current);
    // Without a maxed set this equals the present value, so the test below empties the maxed bar.
    // A part already at its maximum gets the same result.
    const float maxedValue = maxed ? ValueIn(*maxed) : value;
    _parameterLabel->SetText(maxed ? widgets::Localization::Format(_parameterMaxedText, Text(value), Text(maxedValue))
                                   : Text(value));
    _parameterProgress->SetValue(BarValue(value));
    _maxedParamProgress->SetValue(maxedValue == value ? 0 : BarValue(maxedValue));

    // No gain counts as no upgrade, which hides the label instead of showing a zero.
    if (!upgraded || ValueIn(*upgraded) == value) {
        SetNoUpgrade();
        return;
    }
    // An earlier call may have hidden the label through SetNoUpgrade.
    _upgradeParamLabel->Owner().SetActive(true);
    const float gain = ValueIn(*upgraded) - value;
    // Only a gain needs its sign added, as a negative number brings its own. Where less is better,
    // going from 2 to 1.5 gives -0.5 in the label although the bar grows.
    _upgradeParamLabel->SetText((gain > 0 ? "+" : "") + Text(gain));
    // The upgraded bar lies behind the present one, so that what an upgrade adds shows beyond it.
    _upgradeParamProgress->SetValue(BarValue(ValueIn(*upgraded)));
}

void WeaponInfoParam::SetNoMaxed() const {
    _maxedParamProgress->SetValue(0);
}

void WeaponInfoParam::SetNoUpgrade() const {
    _upgradeParamLabel->Owner().SetActive(false);
    _upgradeParamProgress->SetValue(0);
}

float WeaponInfoParam::BarValue(float value) const {
    // Where less is better, a value of 2 measures 0.5 and a value of 1 measures 1, so the minimum
    // and maximum are in these inverse units. Zero or less measures 0, which avoids dividing by
    // zero.
    const float measure = WeaponData::ParamLessIsBetter(_paramType) ? (value > 0 ? 1 / value : 0) : value;
    return _progressCurve.Evaluate((measure - _progressMinValue) / _progressMaxValue);
}

}  // namespace quorrel::Menu
