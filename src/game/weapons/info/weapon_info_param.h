#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"
#include "game/weapons/weapon_params.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class ProgressBar;
}  // namespace widgets

namespace quorrel::Menu {

/// The bar of one attribute: its value now, after the next upgrade and with every ordinary upgrade. A longer bar is
/// always the better weapon, and bars keep to the values' proportions: where less is better, as with reload time, the
/// bar fills by the inverse, so that half the time makes twice the bar.
class WeaponInfoParam : public engine::Component {
public:
    static void Describe(engine::Type<WeaponInfoParam>& type);

    /// `upgraded` and `maxed` may be none.
    void SetParams(const WeaponParams& current, const WeaponParams* upgraded, const WeaponParams* maxed);
    void SetNoMaxed() const;
    void SetNoUpgrade() const;

private:
    float ValueIn(const WeaponParams& params) const { return params.GetParamValue(_paramType).value_or(0); }
    float BarValue(float value) const;
    std::string Text(float value) const { return widgets::Localization::Format(_parameterText, value); }

    engine::Ref<widgets::Label> _parameterLabel;
    engine::Ref<widgets::Label> _upgradeParamLabel;
    engine::Ref<widgets::ProgressBar> _parameterProgress;
    engine::Ref<widgets::ProgressBar> _upgradeParamProgress;
    engine::Ref<widgets::ProgressBar> _maxedParamProgress;
    WeaponParam _paramType = WeaponParam::Level;
    widgets::TextKey _parameterText;
    widgets::TextKey _parameterMaxedText;
    float _progressMinValue = 0;
    float _progressMaxValue = 1;
    engine::Curve _progressCurve;
};

}  // namespace quorrel::Menu
