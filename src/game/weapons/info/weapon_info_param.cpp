#include "game/weapons/info/weapon_info_param.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

/// Damage has no ceiling, so its bar is drawn to a scale of its own: the present rating lies between these two, and
/// the upgrades take a tenth of the bar.
constexpr float EmptyBarDamage = -1000;
constexpr float FullBarDamage = 4600;
constexpr float BarsPerUpgradeTrack = 10;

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
    const float maxedValue = maxed ? ValueIn(*maxed) : value;
    if (_paramType == WeaponParam::Damage) {
        NormaliseDamage(value, maxedValue);
    }
    _parameterLabel->SetText(maxed ? widgets::Localization::Format(_parameterMaxedText, Text(value), Text(maxedValue))
                                   : Text(value));
    _parameterProgress->SetValue(BarValue(value));
    _maxedParamProgress->SetValue(maxedValue == value ? 0 : BarValue(maxedValue));

    if (!upgraded || ValueIn(*upgraded) == value) {
        SetNoUpgrade();
        return;
    }
    _upgradeParamLabel->Owner().SetActive(true);
    const float gain = ValueIn(*upgraded) - value;
    _upgradeParamLabel->SetText((gain > 0 ? "+" : "") + Text(gain));
    const bool shrinks = WeaponData::ParamLessIsBetter(_paramType);
    (shrinks ? _parameterProgress : _upgradeParamProgress)->SetValue(BarValue(ValueIn(*upgraded)));
    (shrinks ? _upgradeParamProgress : _parameterProgress)->SetValue(BarValue(value));
}

void WeaponInfoParam::SetNoMaxed() const {
    _maxedParamProgress->SetValue(0);
}

void WeaponInfoParam::SetNoUpgrade() const {
    _upgradeParamLabel->Owner().SetActive(false);
    _upgradeParamProgress->SetValue(0);
}

void WeaponInfoParam::NormaliseDamage(float current, float maxed) {
    const float span = BarsPerUpgradeTrack * std::max(1.0f, maxed - current);
    _progressMinValue = current - (current - EmptyBarDamage) * span / (FullBarDamage - EmptyBarDamage);
    _progressMaxValue = _progressMinValue + span;
}

float WeaponInfoParam::BarValue(float value) const {
    if (_paramType == WeaponParam::Damage) {
        return (value - _progressMinValue) / (_progressMaxValue - _progressMinValue);
    }
    return _progressCurve.Evaluate((value - _progressMinValue) / _progressMaxValue);
}

}  // namespace quorrel::Menu
