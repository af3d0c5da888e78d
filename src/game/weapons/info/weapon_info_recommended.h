#pragma once

#include <string>

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Grid;
class Label;
}  // namespace widgets

namespace quorrel {
class LevelData;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Menu {

/// A grid that compares the equipped weapon with what the selected level asks for, the worst shortfall first.
/// Every child of the grid is an `AbstractWeaponComparer`.
class WeaponInfoRecommended : public engine::Component {
public:
    static void Describe(engine::Type<WeaponInfoRecommended>& type);

    /// The part whose next upgrade counts as made; empty for none.
    const std::string& SelectedUpgradePartName() const { return _selectedUpgradePartName; }
    void SetSelectedUpgradePartName(const std::string& partName);
    widgets::Grid& GetGrid() const;

private:
    void OnCreate() override;
    void OnEnable() override;

    void UpdateUI();
    void FillRows(const WeaponData& weapon, const LevelData& level) const;
    void ArrangeRows() const;

    engine::Ref<engine::SceneObject> _hideWhenEmpty;
    engine::Ref<engine::SceneObject> _paramsRoot;
    engine::Ref<engine::SceneObject> _normalMissionObject;
    engine::Ref<engine::SceneObject> _repetitionMissionObject;
    engine::Ref<engine::SceneObject> _specialMissionObject;
    engine::Ref<widgets::Label> _recommendedLabel;
    widgets::TextKey _recommendedText;
    widgets::TextKey _requiredText;
    bool _alignCenter = false;

    std::string _selectedUpgradePartName;
};

}  // namespace quorrel::Menu
