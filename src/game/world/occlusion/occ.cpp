/*
 * Maps the viewpoint to a grid cell late in each frame and, when the cell changes, hides
 * everything and then shows the ids that the new cell sees. A cell may be stored as its
 * differences from another cell, which `CheckCellVisibility` resolves by recursion. `Validate`
 * establishes what the rest relies on without checking again: ids in range and in order, a cell
 * for each grid place, and references that come to an end.
 */
#include "game/world/occlusion/occ.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/world/occlusion/renderer_group.h"

namespace quorrel {
namespace {

const engine::Registered<Occ> registered;

bool AscendBelow(const std::vector<int>& ids, int limit) {
    // In a sorted list the first and last ids bound the rest. With a limit of 5, {0, 3, 4} passes
    // and {0, 5} does not; an empty list passes.
    return ids.empty() || (std::ranges::is_sorted(ids) && ids.front() >= 0 && ids.back() < limit);
}

bool ReferencesEnd(const std::vector<Occ::Cell>& cells, const Occ::Cell& start) {
    const Occ::Cell* cell = &start;
    for (size_t steps = 0; cell->HasRef; ++steps) {
        // A chain that visits no cell twice follows fewer references than there are cells. Having
        // followed as many as there are cells and still finding another proves a circle: two cells
        // that refer to each other stop at step 2.
        if (steps == cells.size() || cell->RefCell < 0 || cell->RefCell >= std::ssize(cells)) {
            return false;
        }
        cell = &cells[cell->RefCell];
    }
    return true;
}

}  // namespace

void Occ::Grid::Describe(engine::Type<Grid>& type) {
    type.Field("Width", &Grid::Width);
    type.Field("Length", &Grid::Length);
    type.Field("Height", &Grid::Height);
}

void Occ::Cell::Describe(engine::Type<Cell>& type) {
    type.Field("VisibleList", &Cell::VisibleList);
    type.Field("InvisibleList", &Cell::InvisibleList);
    type.Field("HasRef", &Cell::HasRef);
    type.Field("RefCell", &Cell::RefCell);
}

void Occ::Describe(engine::Type<Occ>& type) {
    type.Field("renderers", &Occ::_renderers);
    type.Field("rendererGroups", &Occ::_rendererGroups);
    type.Field("cellSize", &Occ::_cellSize);
    type.Field("grid", &Occ::_grid);
    type.Field("cells", &Occ::_cells);
    type.Field("occEnabled", &Occ::_occEnabled);
}

void Occ::Validate() const {
    if (!IsBaked()) {
        return;
    }
    // The cell size is a divisor in `EvaluatePosition`, and each grid count less one is the upper
    // end of a clamp there, so none of them may be zero.
    if (_cellSize <= 0 || std::min({_grid.Width, _grid.Length, _grid.Height}) < 1 ||
        _grid.CellCount() != std::ssize(_cells)) {
        throw engine::Error("the baked cells do not fill the grid");
    }
    for (const Cell& cell : _cells) {
        if (!AscendBelow(cell.VisibleList, RendererCount()) || !AscendBelow(cell.InvisibleList, RendererCount())) {
            throw engine::Error("a cell's ids are unknown or out of order");
        }
        if (!ReferencesEnd(_cells, cell)) {
            throw engine::Error("a cell's references leave the grid or run in a circle");
        }
    }
}

void Occ::OnLateUpdate() {
    if (const engine::SceneObject* viewpoint = _occEnabled ? Viewpoint() : nullptr) {
        EvaluatePosition(viewpoint->Position());
    }
}

engine::Ref<engine::SceneObject> Occ::Viewpoint() const {
    // An explicit target wins, then the level's current camera, then the main camera.
    if (_currentTargetCamera) {
        return _currentTargetCamera;
    }
    const LevelController* level = LevelController::Instance();
    const engine::Camera* camera = level && level->CurrentCamera() ? level->CurrentCamera() : engine::Camera::Main();
    return camera ? &camera->Owner() : nullptr;
}

void Occ::EvaluatePosition(const engine::Vector3& position) {
    if (!IsBaked()) {
        return;
    }
    const engine::Vector3 offset = (position - Owner().Position()) / _cellSize;
    // Rounds instead of cutting off, because the origin is the middle of the first cell. With
    // cells of 10 metres, an offset of 14 falls in cell 1, 16 in cell 2 and -30 in cell 0.
    const auto nearest = [](float cells, int count) { return std::clamp(engine::RoundToInt(cells), 0, count - 1); };
    const int row = nearest(offset.z, _grid.Length) + nearest(offset.y, _grid.Height) * _grid.Length;
    // The index runs fastest along x. In a grid of 3 by 3 by 3, x 1, z 2 and y 1 give row 2 + 1 *
    // 3 = 5 and cell 1 + 5 * 3 = 16.
    const int cell = nearest(offset.x, _grid.Width) + row * _grid.Width;
    // Renderers are touched only on a change of cell, so what `ResetVisibility` shows stays shown
    // until the viewpoint enters another cell.
    if (cell != _currentCell) {
        _currentCell = cell;
        ApplyVisibility(cell);
    }
}

void Occ::ApplyVisibility(int cell) const {
    // The lists name only what is seen, so the rest has to be switched off first.
    ShowAll(false);
    for (const int id : CheckCellVisibility(cell)) {
        Show(id, true);
    }
}

std::vector<int> Occ::CheckCellVisibility(int index) const {
    const Cell& cell = _cells.at(index);
    // Without a reference, `InvisibleList` plays no part.
    if (!cell.HasRef) {
        return cell.VisibleList;
    }
    std::vector<int> kept;
    // Both set operations need ascending input and give ascending output, so the result can serve
    // the next cell up the chain. If the referenced cell sees {1, 2, 5}, this one hides {2} and
    // adds {3}, the result is {1, 3, 5}.
    std::ranges::set_difference(CheckCellVisibility(cell.RefCell), cell.InvisibleList, std::back_inserter(kept));
    std::vector<int> visible;
    std::ranges::set_union(kept, cell.VisibleList, std::back_inserter(visible));
    return visible;
}

int Occ::EstimateSize() const {
    size_t ids = 0;
    for (const Cell& cell : _cells) {
        ids += cell.VisibleList.size() + cell.InvisibleList.size();
    }
    return static_cast<int>(ids * sizeof(uint16_t));
}

void Occ::Show(int id, bool shown) const {
    // Ids past the renderers go on into the groups: with 10 renderers, id 12 is group 2. Entries
    // that are gone are skipped in both lists.
    if (id < std::ssize(_renderers)) {
        if (engine::Renderer* renderer = _renderers[id]) {
            renderer->SetEnabled(shown);
        }
    } else if (const RendererGroup* group = _rendererGroups[id - _renderers.size()]) {
        group->SetRenderersEnabled(shown);
    }
}

void Occ::ShowAll(bool shown) const {
    for (int id = 0; id < RendererCount(); ++id) {
        Show(id, shown);
    }
}

}  // namespace quorrel
