/*
 * Fills a grid with one button per emblem picture and reports the name of the one tapped.
 * `OnStart` starts the routine that makes the buttons, and `_initialized` tells the enable and
 * disable handlers whether they exist yet. Enabling lays the grid out each time, as the
 * container's width may differ from the last time. A tap goes from the button's `Clicked` event to
 * `OnBadgeClicked` and from there to the owner's callback.
 */
#include "game/clans/badges/clan_edit_badge_popup.h"

#include <cmath>

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/clans/clan_emblem.h"
#include "game/core/utils/scene_objects.h"
#include "widgets/controls/button.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/layout/grid.h"
#include "widgets/widget.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClanEditBadgePopup> registered;

std::vector<std::string> EmblemNames() {
    std::vector<std::string> names;
    for (const engine::EnumTable::Entry& entry : engine::EnumTable::Of<ClanEmblem>().Entries()) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace

void ClanEditBadgePopup::Describe(engine::Type<ClanEditBadgePopup>& type) {
    type.Base<PopupWindow>();
    type.Field("container", &ClanEditBadgePopup::_container).Required();
    type.Field("holderTemplate", &ClanEditBadgePopup::_holderTemplate).Required();
    type.Field("buttonTemplate", &ClanEditBadgePopup::_buttonTemplate).Required();
    type.Field("gridBadges", &ClanEditBadgePopup::_gridBadges).Required();
}

void ClanEditBadgePopup::OnStart() {
    Start(InstantiateBadges());
}

void ClanEditBadgePopup::OnEnable() {
    if (_initialized) {
        SetTextures();
    }
    UpdateGrid();
}

void ClanEditBadgePopup::OnDisable() {
    PopupWindow::OnDisable();
    if (_initialized) {
        RemoveTextures();
    }
}

engine::Routine ClanEditBadgePopup::InstantiateBadges() {
    if (_initialized) {
        co_return;
    }
    const engine::Ref<widgets::ScrollView> scrollView = _gridBadges->Owner().GetInParents<widgets::ScrollView>();
    for (const std::string& name : EmblemNames()) {
        // Loaded before anything is created, so an emblem without a picture leaves no empty cell.
        const engine::Ref<engine::Texture> picture = ClanBadgeFactory::GetClanTexture(name);
        if (!picture) {
            continue;
        }
        const engine::Ref<ClanBadgeHolder> holder = widgets::AddChild(_gridBadges->Owner(), *_holderTemplate);
        VantorUtils::ResetLocal(holder->Owner());
        const engine::Ref<ClanBadgeButton> button = widgets::AddChild(holder->Owner(), *_buttonTemplate);
        holder->SetChild(*button);
        // The name is captured by value, since the loop's string is gone by the time of a tap.
        button->Button()->Clicked.Add(this, [this, name] { OnBadgeClicked(name); });
        button->SetTexture(picture);
        _badgeButtonInstances.push_back(button);
    }
    // Set before the wait, so that a popup disabled or enabled during that frame already counts
    // its buttons as made.
    _initialized = true;
    co_await engine::NextFrame();
    UpdateGrid();
    if (scrollView) {
        scrollView->ResetPosition();
    }
}

void ClanEditBadgePopup::SetTextures() {
    const std::vector<std::string> names = EmblemNames();
    // With 4 names, buttons 0, 1 and 2 take names 1, 2 and 3; the second bound keeps `index + 1`
    // inside the list.
    for (size_t index = 0; index < _badgeButtonInstances.size() && index + 1 < names.size(); ++index) {
        _badgeButtonInstances[index]->SetBadge(names[index + 1]);
    }
}

void ClanEditBadgePopup::RemoveTextures() {
    for (const engine::Ref<ClanBadgeButton>& button : _badgeButtonInstances) {
        button->SetBadge("");
    }
}

void ClanEditBadgePopup::UpdateGrid() {
    const float cellWidth = _gridBadges->CellWidth();
    // Guards the division; with no cell width the column count stays as it was. A container 650
    // wide with cells of 200 gives floor(3.25) = 3 columns.
    if (cellWidth > 0.0f) {
        _gridBadges->SetMaxPerLine(static_cast<int>(std::floor(static_cast<float>(_container->Width()) / cellWidth)));
    }
    _gridBadges->Reposition();
    _gridBadges->Owner().SetLocalPosition(engine::Vector3(0.0f));
}

void ClanEditBadgePopup::OnBadgeClicked(const std::string& badgeName) {
    Dismiss(false);
    if (onBadgeClicked) {
        onBadgeClicked(badgeName);
    }
}

}  // namespace quorrel::Menu
