/*
 * Lists what the selected mission asks of a weapon and shows how the equipped one measures up. A
 * change of weapon, upgrade, level or previewed part runs UpdateUI, which sets the mission's
 * heading, has FillRows give each row its status and visibility, and then has ArrangeRows lay out
 * the rows. That order matters, because the layout sorts by the new statuses and depends on which
 * rows are left.
 */
#include "game/weapons/info/weapon_info_recommended.h"

#include <ranges>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/info/weapon_comparers.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;
using engine::SceneObject;

const engine::Registered<WeaponInfoRecommended> registered;

// The fields passed here are optional, so a layout may leave out the objects it does not need.
void ShowIfSet(SceneObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

// Compares status first and rank second, both descending. Required rows lead, then recommended,
// then met ones; within one status the tier comes before the categories and those before the
// parameters. Equal rows yield false both ways, as a sort needs. Every row sorted must have a
// comparer, since neither is tested.
bool ComesFirst(const SceneObject& first, const SceneObject& second) {
    const AbstractWeaponComparer& a = *first.Get<AbstractWeaponComparer>();
    const AbstractWeaponComparer& b = *second.Get<AbstractWeaponComparer>();
    return std::pair(a.Status(), a.Rank()) > std::pair(b.Status(), b.Rank());
}

}  // namespace

// No field is marked Required: those that may be none are tested before use, and without a
// paramsRoot the grid is looked for on the component's own object.
void WeaponInfoRecommended::Describe(engine::Type<WeaponInfoRecommended>& type) {
    type.Field("hideWhenEmpty", &WeaponInfoRecommended::_hideWhenEmpty);
    type.Field("paramsRoot", &WeaponInfoRecommended::_paramsRoot);
    type.Field("normalMissionObject", &WeaponInfoRecommended::_normalMissionObject);
    type.Field("repetitionMissionObject", &WeaponInfoRecommended::_repetitionMissionObject);
    type.Field("specialMissionObject", &WeaponInfoRecommended::_specialMissionObject);
    type.Field("recommendedLabel", &WeaponInfoRecommended::_recommendedLabel);
    type.Field("recommendedText", &WeaponInfoRecommended::_recommendedText);
    type.Field("requiredText", &WeaponInfoRecommended::_requiredText);
    type.Field("alignCenter", &WeaponInfoRecommended::_alignCenter);
}

void WeaponInfoRecommended::OnCreate() {
    App::User()->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData*) { UpdateUI(); });
    App::User()->Inventory().ItemUpgradeChanged.Add(this,
                                                    [this](ItemData&, const std::string&, int, int) { UpdateUI(); });
    App::OnSelectedLevelChanged.Add(this, &WeaponInfoRecommended::UpdateUI);
    // Set once, before the first layout, so that Reposition can use it.
    GetGrid().SetCustomSort(ComesFirst);
}

void WeaponInfoRecommended::OnEnable() {
    UpdateUI();
    // Again when the window has its size.
    CallAfter(0, [this] { UpdateUI(); });
}

void WeaponInfoRecommended::SetSelectedUpgradePartName(const std::string& partName) {
    if (std::exchange(_selectedUpgradePartName, partName) != partName) {
        UpdateUI();
    }
}

widgets::Grid& WeaponInfoRecommended::GetGrid() const {
    return *(_paramsRoot ? *_paramsRoot : Owner()).Get<widgets::Grid>();
}

void WeaponInfoRecommended::UpdateUI() {
    if (App::Quitting() || !Owner().IsActive()) {
        return;
    }
    // Without a kind the three comparisons are false, so all three headings hide.
    const std::optional<LevelData::Type> kind = App::User()->Regions().SelectedLevelType();
    ShowIfSet(_normalMissionObject, kind == LevelData::Type::Normal);
    ShowIfSet(_repetitionMissionObject, kind == LevelData::Type::Repetition);
    ShowIfSet(_specialMissionObject, kind == LevelData::Type::Special);

    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    const Ref<LevelData> level = App::SelectedLevel();
    // Shown before the rows are filled and laid out, then hidden again at the end if no row is
    // left.
    ShowIfSet(_hideWhenEmpty, weapon && level);
    if (!weapon || !level) {
        return;
    }
    if (_recommendedLabel) {
        _recommendedLabel->SetKey((level->RequirementsBlockProgress() ? _requiredText : _recommendedText).key);
    }
    FillRows(*weapon, *level);
    ArrangeRows();
    ShowIfSet(_hideWhenEmpty, !GetGrid().ChildList().empty());
}

void WeaponInfoRecommended::FillRows(const WeaponData& weapon, const LevelData& level) const {
    const WeaponParams current = weapon.UpgradedParams();
    // The next step of the selected part counts too, so picking a part can turn an unmet parameter
    // row into a met one before anything is bought.
    const WeaponParams upgraded = weapon.GetUpgradedParamsForPart(_selectedUpgradePartName, 1);
    const bool required = level.RequirementsBlockProgress();
    // Goes through all the children and not ChildList, so that a row hidden for one mission can
    // return for the next.
    for (SceneObject* row : GetGrid().Owner().Children()) {
        if (const Ref<WeaponInfoParamComparer> param = row->Get<WeaponInfoParamComparer>()) {
            param->SetParams(current, level.WeaponRequirements(), required, &upgraded);
        } else if (const Ref<WeaponInfoComparer> category = row->Get<WeaponInfoComparer>()) {
            category->SetParams(weapon.WeaponCategory(), level.AllowedWeaponCategories(), required);
        } else if (const Ref<WeaponTierComparer> tier = row->Get<WeaponTierComparer>()) {
            // The other two kinds of row decide their own visibility; the tier row leaves it to
            // this line. It shows only where tiers are enforced and the level is a progress level.
            row->SetActive(App::BlockUseWeaponTiers() && level.IsProgressLevel());
            tier->Setup(weapon.IsTierUsable(), App::User()->CurrentProgressTier());
        }
    }
}

void WeaponInfoRecommended::ArrangeRows() const {
    widgets::Grid& grid = GetGrid();
    const Ref<widgets::ScrollView> scroll = grid.Owner().GetInParents<widgets::ScrollView>(engine::Inactive::Include);
    // Taken after FillRows, so that it reflects the rows the current mission uses.
    const std::vector<Ref<SceneObject>> rows = grid.ChildList();
    if (_alignCenter) {
        const float width = grid.CellWidth() * static_cast<float>(rows.size());
        const widgets::Pivot pivot =
            width > grid.Get<widgets::Widget>()->Size().x ? widgets::Pivot::Left : widgets::Pivot::Center;
        grid.SetPivot(pivot);
        scroll->SetContentPivot(pivot);
    }
    grid.Reposition();
    // Walks from the end to the first category row and marks it, so that no "or" trails after it.
    // Parameter and tier rows on the way are passed over. FillRows has cleared the mark on every
    // category row beforehand.
    for (const SceneObject* row : std::views::reverse(rows)) {
        if (const Ref<WeaponInfoComparer> category = row->Get<WeaponInfoComparer>()) {
            category->SetIsLast(true);
            break;
        }
    }
    // Comes last, because the scroll position depends on the pivot and on where the rows now lie.
    scroll->ResetPosition();
}

}  // namespace quorrel::Menu
