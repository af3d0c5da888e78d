#pragma once

#include <string>

#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class WeaponData;
}

namespace quorrel::Menu {

class WeaponInfoRecommended;

/// The window with a weapon's name and a bar for each of its attributes, shared by the hub, the arsenal and the upgrade
/// screen. It follows the equipped weapon until it is given another.
class WeaponInfo : public Window {
public:
    static void Describe(engine::Type<WeaponInfo>& type);

    const engine::Ref<WeaponData>& SelectedWeapon() const { return _selectedWeapon; }
    void SetSelectedWeapon(WeaponData* weapon);
    /// The part whose next upgrade the bars preview; empty for none.
    const std::string& SelectedUpgradePartName() const { return _selectedUpgradePartName; }
    void SetSelectedUpgradePartName(const std::string& partName);
    /// Whether it lists what the selected mission asks for.
    bool ShowMissionRecommended() const { return _showMissionRecommended; }
    void SetShowMissionRecommended(bool show);
    bool ShowMaxUpgrades() const { return _showMaxUpgrades; }
    void SetShowMaxUpgrades(bool show);

private:
    void OnCreate() override;
    void OnEnable() override;

    template <class Field, class Value>
    void Change(Field& field, const Value& value);
    void UpdateUI();

    engine::Ref<widgets::Label> _weaponNameLabel;
    engine::Ref<engine::SceneObject> _info;
    engine::Ref<WeaponInfoRecommended> _recommended;

    engine::Ref<WeaponData> _selectedWeapon;
    std::string _selectedUpgradePartName;
    bool _showMissionRecommended = false;
    bool _showMaxUpgrades = false;
};

}  // namespace quorrel::Menu
